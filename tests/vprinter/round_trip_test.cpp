// Patterns dumped through each profile's stream and printed back must come
// out dot for dot at the family's pitch, scaled as the profile scales them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "profile_encoder.h"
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
  static const double kBandFeed[10] = {8.0 / 72, 24.0 / 180, 12.0 / 144, 12.0 / 144, 7.0 / 72,
                                       7.0 / 48, 7.0 / 72,   7.0 / 72,    12.0 / 144, 6.0 / 72};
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

class RoundTrip : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(RoundTrip, PatternComesBackDotForDot) {
  const auto [profile, sideways] = GetParam();
  constexpr int kWidth = 40, kHeight = 29;  // odd height: bands end part-filled
  const DumpArea area{0, kHeight - 1, 0, kWidth - 1, 2};
  auto black = [&](int c, int r) { return TestPattern(c, r, kWidth, kHeight); };
  const std::vector<uint8_t> stream = EncodeDump(profile, black, area, sideways);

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
        for (int k = 0; k < shape.sidewaysRepeat; ++k) expect((kHeight - 1 - r) * shape.sidewaysRepeat + k, c);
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

// Where a profile's band feed equals its band's height the picture comes
// out as one unbroken grid. The ImageWriter profiles feed 12/144 inch for an
// eight-pin band 16/144 inch tall (two dot rows overprint), and the Toshiba
// profile feeds 7/48 inch for a 24/180 inch band (a thin gap): the printers
// do that with these streams, so the virtual printer shows it too.
TEST(RoundTripBands, WhichProfilesPrintAnUnbrokenPicture) {
  for (int profile = 1; profile <= 10; ++profile) {
    const Motion motion = MotionOf(profile);
    const double bandHeight = ShapeOf(profile).pins * motion.pin;
    const bool abuts = std::fabs(motion.bandFeed - bandHeight) < 1e-9;
    const bool knownMismatch = profile == 3 || profile == 4 || profile == 6 || profile == 9;
    EXPECT_EQ(abuts, !knownMismatch) << "profile " << profile;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, RoundTrip,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Bool()),
                         [](const auto& info) {
                           return "Profile" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Sideways" : "Upright");
                         });

}  // namespace
