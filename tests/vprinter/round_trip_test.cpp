// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns dumped through each profile's stream and printed back must come
// out dot for dot at the family's pitch, scaled as the profile scales them.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"
#include "profile_encoder.h"
#include "support/test_platform.h"
#include "vprinter/virtual_printer.h"

namespace {

using Grid = std::set<std::pair<int, int>>;

// A frame with a diagonal, a notch and a checkered patch: asymmetric, so a
// flip, a shift or a lost row shows; the frame puts a dot in each corner.
bool TestPattern(int c, int r, int width, int height) {
  if (c == 0 || r == 0 || c == width - 1 || r == height - 1) return true;
  if (c == r * width / height) return true;
  if (r >= 3 && r < 7 && c >= 3 && c < 11) return ((c + r) & 1) != 0;
  if (r == height / 2 && c > width / 2) return true;
  return false;
}

// How the paper moves for each profile: the column pitch of its graphics
// density, the pin pitch of its head, and the paper feed its line-end
// sequence makes (from the family's commands: ESC A 8 = 8/72 inch, ESC 3 24
// = 24/180, ESC T 12 = 12/144, ETX SO = 7/72, ESC RS 8 = 7/48, "6" = 6/72).
struct Motion {
  double column, pin, bandFeed;
};

Motion MotionOf(int profile) {
  vprinter::Family family;
  double lineInches;
  EXPECT_TRUE(vprinter::PrinterForProfile(profile, &family, &lineInches));
  static constexpr double kBandFeed[] = {8.0 / 72, 24.0 / 180, 12.0 / 144, 12.0 / 144, 7.0 / 72,
                                         7.0 / 48, 7.0 / 72,   7.0 / 72,   12.0 / 144, 6.0 / 72};
  static_assert(std::size(kBandFeed) == kPrinterProfileCount, "a band feed for every profile");
  return {lineInches / ShapeOf(profile).lineDots, vprinter::GeometryOf(family).pinPitchInches,
          kBandFeed[profile - 1]};
}

// Positions in 1/2880 inch from the top-left dot.
using Points = std::set<std::pair<long, long>>;
std::pair<long, long> Snap(double x, double y) { return {std::lround(x * 2880), std::lround(y * 2880)}; }

Points Printed(const vprinter::PrintedDocument& doc) {
  Points points;
  if (doc.pages.empty() || doc.pages[0].dots.empty()) return points;
  double x0 = 1e9, y0 = 1e9;
  for (const auto& d : doc.pages[0].dots) {
    x0 = std::min<double>(x0, d.xInches);
    y0 = std::min<double>(y0, d.yInches);
  }
  for (const auto& d : doc.pages[0].dots) points.insert(Snap(d.xInches - x0, d.yInches - y0));
  return points;
}

// The stream comes from the reference sender, or from the program's own
// printer driver dumping the pattern drawn on the mode 13h screen.
enum class Sender { kReference, kDriver };

class RoundTrip : public PlatformTest, public ::testing::WithParamInterface<std::tuple<Sender, int, bool>> {};

TEST_P(RoundTrip, PatternComesBackDotForDot) {
  const auto [sender, profile, sideways] = GetParam();
  // Print columns; the driver's are half pixels, two to a screen pixel.
  constexpr int kWidth = 80, kHeight = 29;  // odd height: bands end part-filled
  auto black = [&](int c, int r) { return TestPattern(c / 2, r, kWidth / 2, kHeight); };
  std::vector<uint8_t> stream;
  if (sender == Sender::kReference) {
    stream = EncodeDump(profile, black, DumpArea{0, kHeight - 1, 0, kWidth - 1, 2}, sideways);
  } else {
    constexpr int kTop = 40, kLeftPixel = 30;
    BiosSetVideoMode(0x13);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const int c = (x - kLeftPixel) * 2, r = y - kTop;
        const bool inside = c >= 0 && c < kWidth && r >= 0 && r < kHeight;
        PokeByte(0xA000, uint16_t(y * 320 + x), inside && black(c, r) ? 0 : 15);
      }
    ASSERT_EQ(PrintGraphics(sideways ? 1 : 0, kTop, kTop + kHeight - 1, kLeftPixel * 2,
                            kLeftPixel * 2 + kWidth - 1, "", 1, int16_t(profile), kPortLpt1),
              kPrintDone);
    stream = host.printerBytes[kPortLpt1];
  }

  vprinter::RenderOptions options;
  ASSERT_TRUE(vprinter::PrinterForProfile(profile, &options.family, &options.lineInches));
  const vprinter::PrintedDocument doc = vprinter::RenderStream(stream, options);
  EXPECT_TRUE(doc.warnings.empty()) << doc.warnings.begin()->first;
  ASSERT_EQ(doc.pages.size(), 1u);

  // Dot (across, along) of the pattern as the profile scales it: upright,
  // each row twice down the paper; sideways, the bottom row at the left and
  // each row `repeat` dots across. Across steps one column (two with a
  // blank column after each); along fills the band's pins (every other pin
  // with a blank pin after each dot), band after band.
  const ProfileShape shape = ShapeOf(profile);
  const Motion motion = MotionOf(profile);
  const int pinStep = shape.blankPinAfter ? 2 : 1;
  const int dotsPerBand = shape.pins / pinStep;
  Points expected;
  auto expect = [&](int across, int along) {
    const double x = across * motion.column * (shape.blankColumnAfter ? 2 : 1);
    const double y = (along / dotsPerBand) * motion.bandFeed + (along % dotsPerBand) * pinStep * motion.pin;
    expected.insert(Snap(x, y));
  };
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      if (!black(c, r)) continue;
      if (sideways) {
        for (int k = 0; k < shape.sidewaysRepeat; ++k)
          expect((kHeight - 1 - r) * shape.sidewaysRepeat + k, c);
      } else {
        expect(c, 2 * r);
        expect(c, 2 * r + 1);
      }
    }
  }
  const Points printed = Printed(doc);
  int missing = 0, extra = 0;
  for (const auto& p : expected) missing += printed.count(p) == 0;
  for (const auto& p : printed) extra += expected.count(p) == 0;
  EXPECT_EQ(missing, 0) << "of " << expected.size();
  EXPECT_EQ(extra, 0) << "of " << printed.size();
}

// A solid block of 10 x 12 pixels printed upright: 24 dot rows down the
// paper. What the paper shows follows from each printer's own motion, not
// from what the stream may have meant: the ImageWriter profiles feed ESC T 12
// = 12/144 inch after an eight-pin band 16/144 inch tall, so the last two dot
// rows of each band are struck again by the next band and the block comes
// out shorter; the Toshiba profile feeds ESC RS 8 = 7/48 inch after a 24-pin
// band of 24/180 inch, leaving a white line of 1/80 inch between bands.
// Distances in 1/2880 inch.
struct BandCase {
  int profile;
  size_t dotRows;      // distinct dot rows
  long height;         // first to last dot row
  long widestStep;     // largest distance between neighbouring dot rows
  size_t struckTwice;  // dot rows struck by two bands
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "profile " << c.profile; }

class BandJoins : public PlatformTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandJoins, AsThePrinterFeedsThePaper) {
  const BandCase& c = GetParam();
  BiosSetVideoMode(0x13);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      PokeByte(0xA000, uint16_t(y * 320 + x), x >= 40 && x < 50 && y >= 60 && y < 72 ? 0 : 15);
  ASSERT_EQ(PrintGraphics(0, 60, 71, 80, 99, "", 1, int16_t(c.profile), kPortLpt1), kPrintDone);
  vprinter::RenderOptions options;
  ASSERT_TRUE(vprinter::PrinterForProfile(c.profile, &options.family, &options.lineInches));
  const vprinter::PrintedDocument doc = vprinter::RenderStream(host.printerBytes[kPortLpt1], options);
  ASSERT_EQ(doc.pages.size(), 1u);
  std::map<long, std::set<long>> rows;  // y -> x of the dots, and repeats
  std::set<long> twice;
  for (const auto& d : doc.pages[0].dots) {
    const auto [x, y] = Snap(d.xInches, d.yInches);
    if (!rows[y].insert(x).second) twice.insert(y);
  }
  ASSERT_FALSE(rows.empty());
  long widest = 0, previous = rows.begin()->first;
  for (const auto& [y, xs] : rows) {
    widest = std::max(widest, y - previous);
    previous = y;
  }
  EXPECT_EQ(rows.size(), c.dotRows);
  EXPECT_EQ(rows.rbegin()->first - rows.begin()->first, c.height);
  EXPECT_EQ(widest, c.widestStep);
  EXPECT_EQ(twice.size(), c.struckTwice);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, BandJoins,
    ::testing::Values(BandCase{1, 24, 23 * 40, 40, 0},  // 8 pins, 8/72 feed: bands abut
                      BandCase{2, 24, 46 * 16, 32, 0},  // every other of 24 pins at 1/180
                      BandCase{3, 20, 19 * 40, 40, 4},  // 6/72 feed: two rows overprinted
                      BandCase{4, 20, 19 * 40, 40, 4}, BandCase{5, 24, 23 * 40, 40, 0},  // 7 pins, 7/72 feed
                      BandCase{6, 24, 772, 68, 0},  // 22/180 + gap to 26.25/180
                      BandCase{9, 20, 19 * 40, 40, 4},
                      BandCase{10, 24, 23 * 40, 40, 0}));  // 6 pins, 6/72 feed

INSTANTIATE_TEST_SUITE_P(EveryProfile, RoundTrip,
                         ::testing::Combine(::testing::Values(Sender::kReference, Sender::kDriver),
                                            ::testing::Range(1, kPrinterProfileCount + 1), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Sender::kDriver ? "Driver"
                                                                                         : "Reference") +
                                  "Profile" + std::to_string(std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "Sideways" : "Upright");
                         });

}  // namespace
