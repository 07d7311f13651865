// SPDX-License-Identifier: GPL-3.0-or-later
// Streams that break off, overrun or misbehave, and how they land on pages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/printing/page_png.h"
#include "print/printer_profiles.h"
#include "profile_encoder.h"
#include "vprinter/page_output.h"
#include "vprinter/virtual_printer.h"

namespace {

using vprinter::Family;

// Leaves every other render option, such as the line spacing, at its default. The byte count comes
// from the string, so NUL bytes reach the interpreter only if the caller's string already holds
// them.
vprinter::PrintedDocument Print(Family family, const std::string& stream,
                                vprinter::PaperSize paper = vprinter::PaperSize::kLetter) {
  vprinter::RenderOptions options;
  options.family = family;
  options.paper = paper;
  return vprinter::RenderStream(std::vector<uint8_t>(stream.begin(), stream.end()), options);
}

// A stream from a literal, NUL bytes included.
template <size_t N>
std::string S(const char (&bytes)[N]) {
  // N counts the terminating NUL that the compiler adds, hence N - 1. "\x1bK\x01\x00\x80" gives 5
  // bytes here, whereas a std::string made from the bare literal would stop at the 00 and keep 3.
  return std::string(bytes, N - 1);
}

// The warnings map text to the number of times it was given. A fragment is enough to match, so the
// fault table need not repeat whole messages.
bool Warned(const vprinter::PrintedDocument& doc, const std::string& part) {
  for (const auto& [text, count] : doc.warnings)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

size_t DotCount(const vprinter::PrintedDocument& doc) {
  size_t n = 0;
  for (const auto& page : doc.pages) n += page.dots.size();
  return n;
}

struct Fault {
  const char* name;
  Family family;
  // A plain literal is cut at its first NUL, so rows whose bytes include 00 go through S() or pass
  // an explicit length.
  std::string stream;
  const char* warning;
  size_t dots;  // dots that still print
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages
// instead of dumping the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class Faults : public ::testing::TestWithParam<Fault> {};

TEST_P(Faults, AreReportedAndPrintWhatArrived) {
  const Fault& f = GetParam();
  const auto doc = Print(f.family, f.stream);
  // The message is built only on failure, but it must still cope with an empty map, whose begin()
  // may not be dereferenced.
  EXPECT_TRUE(Warned(doc, f.warning)) << (doc.warnings.empty() ? "no warning" : doc.warnings.begin()->first);
  EXPECT_EQ(DotCount(doc), f.dots);
  // Holds for the rows with 0 dots too: a stream that prints nothing still yields one sheet.
  EXPECT_EQ(doc.pages.size(), 1u);
}

// How some of the dot counts come about: Toshiba takes 4 bytes a column, so a count of 2 promises
// 8 bytes, 4 arrive and the single bit of 20h prints. On the carriage, columns 0 to 960 fit, since
// 960 / 120 is exactly 8 inches, which makes 961 dots. The raster row is 16 dots, or 2 bytes,
// wide; only C0h arrives, and its two set bits print.
const Fault kFaults[] = {
    {"EscapeAtTheEnd", Family::kEpson9, "\x1b", "ended inside a command", 0},
    {"CountFieldCutOff", Family::kEpson9, "\x1bK\x05", "ended inside a command", 0},
    {"DecimalCountCutOff", Family::kImageWriter, "\x1bG00", "ended inside a command", 0},
    {"EtxAtTheEnd", Family::kOkidata, "\x03\x01\x03", "ended inside a command", 1},
    {"PitchDigitsCutOff", Family::kSixPin, "\x1c;01", "ended inside a command", 0},
    // The count promises ten columns; the three that follow print.
    {"CountPromisesMoreThanFollows", Family::kEpson9, std::string("\x1bK\x0a\x00\x80\x80\x80", 7),
     "7 more bytes", 3},
    {"DecimalCountPromisesMore", Family::kToshiba24, std::string("\x1b;0002\x20\x00\x00\x00", 10),
     "4 more bytes", 1},
    // 1000 columns at 120 dots an inch reach past the 8-inch carriage.
    {"GraphicsWiderThanTheCarriage", Family::kEpson9, "\x1bL\xe8\x03" + std::string(1000, '\x80'),
     "wider than the carriage", 961},
    {"RasterCutOff", Family::kEpson24, S("\x1b.\x00\x14\x14\x01\x10\x00\xc0"), "inside raster graphics", 2},
    {"UnknownCommandSkipped", Family::kEpson9, "\x1b\x7e\r", "unknown command ESC 7E", 0},
    {"DigitsThatAreNotDigits", Family::kImageWriter, "\x1bG00x1\x01", "not four digits", 0},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Control codes and decimal counts no command takes: the one warning each
// gives, word for word, or none for the codes a family passes over. The
// letter after each still prints.
struct Ignored {
  const char* name;
  Family family;
  std::string stream;
  const char* warning;  // "" = passed over without a word
};
void PrintTo(const Ignored& c, std::ostream* os) { *os << c.name; }

class IgnoredBytes : public ::testing::TestWithParam<Ignored> {};

TEST_P(IgnoredBytes, WarnOnceInTheirOwnWords) {
  const Ignored& c = GetParam();
  // The X shows that the interpreter is back in step: had the ignored code swallowed the byte
  // behind it, there would be no dots.
  const auto doc = Print(c.family, c.stream + "X");
  std::map<std::string, int> expected;
  if (*c.warning) expected[c.warning] = 1;
  // Comparing the whole map also catches a second warning or a repeated one, which a search for
  // the text would miss.
  EXPECT_EQ(doc.warnings, expected);
  EXPECT_GT(DotCount(doc), 0u);
}

// In most of the count rows an x stands in the place of a digit. SixPinZeroPitch differs: 000 is
// three digits, yet a pitch of zero draws the same warning.
const Ignored kIgnored[] = {
    {"EpsonSoh", Family::kEpson9, "\x01", "unknown control code 01 ignored"},
    {"EpsonCan", Family::kEpson24, "\x18", ""},
    {"ImageWriterTab", Family::kImageWriter, "\x09", ""},
    {"ImageWriterSub", Family::kImageWriter, "\x1a", "unknown control code 1A ignored"},
    {"OkidataDc3", Family::kOkidata, "\x13", ""},
    {"OkidataEot", Family::kOkidata, "\x04", "unknown control code 04 ignored"},
    {"ToshibaBackspace", Family::kToshiba24, "\x08", ""},
    {"ToshibaSo", Family::kToshiba24, "\x0e", "unknown control code 0E ignored"},
    // The 6-pin family passes over fewer codes than the escape families.
    {"SixPinCan", Family::kSixPin, "\x18", "unknown control code 18 ignored"},
    {"SixPinGsInText", Family::kSixPin, "\x1d", ""},
    {"ImageWriterLineFeedDigits", Family::kImageWriter, "\x1bT1x",
     "ESC T with a count that is not two digits ignored"},
    {"ImageWriterMarginDigits", Family::kImageWriter, "\x1bL0x1",
     "ESC L with a count that is not three digits ignored"},
    {"ImageWriterBlockDigits", Family::kImageWriter, "\x1bg0x1",
     "graphics count that is not three digits ignored"},
    {"ImageWriterRepeatDigits", Family::kImageWriter, "\x1bV00x1\x80",
     "repeat count that is not four digits ignored"},
    {"ToshibaSpacingDigits", Family::kToshiba24, "\x1bL1x",
     "ESC L with a count that is not two digits ignored"},
    {"ToshibaGraphicsDigits", Family::kToshiba24, "\x1b;00x1",
     "graphics count that is not four digits ignored"},
    {"SixPinZeroPitch", Family::kSixPin, "\x1c;000\x1d", "column pitch that is not three digits ignored"},
};

INSTANTIATE_TEST_SUITE_P(Streams, IgnoredBytes, ::testing::ValuesIn(kIgnored),
                         [](const auto& info) { return std::string(info.param.name); });

// The table-driven tests above run under the suite name Streams/Faults, so this plain TEST does
// not clash with their fixture.
TEST(Faults, UnknownCommandsAreCountedAndTextGoesOn) {
  // The literal is split because a hex escape takes every hex digit that follows: "\x7eA" would be
  // read as one escape, not as 7E and the letter A.
  const auto doc = Print(Family::kEpson9,
                         "\x1b\x7e"
                         "A\x1b\x7e"
                         "B");
  EXPECT_EQ(doc.warnings.at("unknown command ESC 7E skipped"), 2);
  EXPECT_GT(DotCount(doc), 0u);  // the letters after the commands print
}

TEST(Faults, HeadHeldAtTheTopOfThePage) {
  // Reverse feeds of 3 inches from a quarter inch below the top.
  const auto doc = Print(Family::kEpson9, S("\x1bj\xff\x1bj\xff\x1bj\xff\x1bK\x01\x00\x80"));
  EXPECT_TRUE(Warned(doc, "above the top of the page"));
  ASSERT_EQ(DotCount(doc), 1u);
  // The head stops at the edge instead of going negative, so the top pin, bit 80h, strikes at
  // exactly 0.
  EXPECT_NEAR(doc.pages[0].dots[0].yInches, 0, 1e-6);
}

TEST(Pages, FormFeedStartsANewSheetAndATrailingOneAddsNone) {
  const auto doc = Print(Family::kEpson9, "A\fB\f");
  // Fatal on purpose, since the next lines index both pages.
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_FALSE(doc.pages[0].dots.empty());
  EXPECT_FALSE(doc.pages[1].dots.empty());
  // Two form feeds in a row eject a blank sheet between.
  EXPECT_EQ(Print(Family::kEpson9, "A\f\fB").pages.size(), 3u);
}

TEST(Pages, TextPastTheBottomContinuesOnTheNextSheet) {
  // 66 lines of 1/6 inch fill an 11-inch sheet; the 67th line is on sheet 2.
  std::string text;
  for (int i = 0; i < 67; ++i) text += "X\r\n";
  const auto letter = Print(Family::kEpson9, text);
  ASSERT_EQ(letter.pages.size(), 2u);
  // The last dot belongs to the 67th X, so it must lie within the first lines of the second sheet.
  EXPECT_LT(letter.pages[1].dots.back().yInches, 0.5);
  // A4 is longer: the same text fits one sheet.
  EXPECT_EQ(Print(Family::kEpson9, text, vprinter::PaperSize::kA4).pages.size(), 1u);
}

// A character at line L and column C of a text page lies in its cell at
// 10 characters an inch and 6 lines an inch, the families' power-on pitch.
TEST(Pages, TextLandsOnItsLineAndColumn) {
  for (Family family : {Family::kEpson9, Family::kEpson24, Family::kImageWriter, Family::kOkidata,
                        Family::kToshiba24, Family::kSixPin}) {
    // The same glyph printed at the start of a page. Subtracting its first dot cancels the glyph's
    // offset within its cell, so only the movement is left: five spaces make 0.5 inch, three line
    // feeds 0.5 inch.
    const auto origin = Print(family, "|");
    const auto doc = Print(family, "\r\n\r\n\r\n     |");
    ASSERT_FALSE(origin.pages[0].dots.empty());
    ASSERT_FALSE(doc.pages[0].dots.empty());
    const double dx = doc.pages[0].dots[0].xInches - origin.pages[0].dots[0].xInches;
    const double dy = doc.pages[0].dots[0].yInches - origin.pages[0].dots[0].yInches;
    EXPECT_NEAR(dx, 5 * 0.1, 1e-4) << vprinter::FamilyName(family);
    EXPECT_NEAR(dy, 3 / 6.0, 1e-4) << vprinter::FamilyName(family);
  }
}

// Every profile of the program's table has its printer, and no other.
TEST(Detection, EachProfilesStreamNamesItsFamily) {
  ASSERT_EQ(vprinter::ProfileCount(), kPrinterProfileCount);
  auto black = [](int c, int r) { return ((c + r) % 5) == 0; };
  for (int profile = 1; profile <= kPrinterProfileCount; ++profile) {
    Family expected, detected;
    double line;
    ASSERT_TRUE(vprinter::PrinterForProfile(profile, &expected, &line));
    const auto stream = EncodeDump(profile, black, {0, 20, 0, 30, 2}, false);
    ASSERT_TRUE(vprinter::DetectFamily(stream.data(), stream.size(), &detected)) << profile;
    EXPECT_EQ(detected, expected) << "profile " << profile;
  }
  // An ESC/P2 raster stream (ESC @, ESC ( U, ESC .) of another program.
  Family detected;
  const std::string raster = S("\x1b@\x1b(U\x01\x00\x0a\x1b.\x01\x14\x14\x01\x08\x00\x00\x80\x0c");
  ASSERT_TRUE(
      vprinter::DetectFamily(reinterpret_cast<const uint8_t*>(raster.data()), raster.size(), &detected));
  EXPECT_EQ(detected, Family::kEpson24);
  Family any;
  const std::string plain = "just text\r\n";
  EXPECT_FALSE(vprinter::DetectFamily(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), &any));
}

class Output : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process run in turn and reuse the name.
    dir = std::filesystem::temp_directory_path() / ("vprinter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  // GoogleTest calls this even after a fatal assertion in the test body, so a failed test leaves
  // no directory behind.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(Output, PdfHasOnePageOfThePapersSizePerSheet) {
  const auto doc = Print(Family::kEpson9, "A\fB\fC");
  const std::string path = (dir / "job.pdf").string();
  std::string error;
  ASSERT_TRUE(vprinter::WritePdf(doc, path, 100, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  // PDF measures in points of 1/72 inch: 8.5 x 72 = 612 and 11 x 72 = 792. The resolution of 100
  // passed above must not change this.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

TEST_F(Output, PngPerPageNamedAfterTheOutput) {
  std::vector<std::string> written;
  std::string error;
  // With two pages, a number counted from 1 goes before the extension; the single page further
  // down keeps the given name as it is.
  ASSERT_TRUE(WritePagePngs(Print(Family::kEpson9, "A\fB"), (dir / "p.png").string(), 50, &written, &error));
  EXPECT_EQ(written, (std::vector<std::string>{(dir / "p-1.png").string(), (dir / "p-2.png").string()}));
  written.clear();
  ASSERT_TRUE(WritePagePngs(Print(Family::kEpson9, "A"), (dir / "one.png").string(), 50, &written, &error));
  EXPECT_EQ(written, (std::vector<std::string>{(dir / "one.png").string()}));
}

TEST_F(Output, UnwritablePlaceFailsWithAReason) {
  std::string error;
  const auto doc = Print(Family::kEpson9, "A");
  // The directory "missing" is never created, so the file cannot be opened. The reason has to name
  // the file.
  EXPECT_FALSE(vprinter::WritePdf(doc, (dir / "missing" / "x.pdf").string(), 50, &error));
  EXPECT_NE(error.find("x.pdf"), std::string::npos);
  error.clear();
  EXPECT_FALSE(
      WritePagePng(vprinter::RasterisePage(doc, 0, 50), (dir / "missing" / "x.png").string(), 50, &error));
  EXPECT_NE(error.find("x.png"), std::string::npos);
}

TEST(Raster, DotsAreInkedAtTheirPlaceAndSizedByResolution) {
  const auto doc = Print(Family::kEpson9, S("\x1bK\x01\x00\x80"));
  ASSERT_EQ(DotCount(doc), 1u);
  const auto& dot = doc.pages[0].dots[0];
  for (double dpi : {75.0, 300.0}) {
    const auto raster = vprinter::RasterisePage(doc, 0, dpi);
    // At 75 dots an inch the width is 637.5, which lround takes away from zero to 638; at 300 it
    // is 2550 exactly.
    EXPECT_EQ(raster.width, std::lround(8.5 * dpi));
    EXPECT_EQ(raster.height, 11 * static_cast<int>(dpi));
    // At() gives the amount of ink, 0 for bare paper, so a higher value is darker. The dot's place
    // in inches times the resolution is its pixel.
    EXPECT_GT(raster.At(static_cast<int>(dot.xInches * dpi), static_cast<int>(dot.yInches * dpi)), 100);
    int inked = 0;
    for (int y = 0; y < raster.height; ++y)
      for (int x = 0; x < raster.width; ++x) inked += raster.At(x, y) > 0;
    // The area of the round dot in pixels. Every pixel with a trace of ink is counted, so the
    // limit below is loose: three times the area for a soft edge, plus 9 for a tiny dot that
    // touches a 3 by 3 block.
    const double areaPixels = M_PI / 4 * std::pow(doc.dotDiameterInches * dpi, 2);
    EXPECT_LT(inked, areaPixels * 3 + 9);
  }
}

}  // namespace

namespace {

// Any bytes at all, in every language: the interpreters finish, whatever
// they make of them, and every dot lands on a sheet.
TEST(Faults, RandomStreamsEndCleanly) {
  // A fixed seed makes every run use the same bytes, so a failure can be repeated. It is not reset
  // between families and runs, so each of them gets a different stretch of the sequence.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after short periods;
    // the lowest one merely alternates.
    return uint8_t(seed >> 24);
  };
  for (Family family : {Family::kEpson9, Family::kEpson24, Family::kImageWriter, Family::kOkidata,
                        Family::kToshiba24, Family::kSixPin}) {
    for (int run = 0; run < 4; ++run) {
      std::string stream;
      for (int i = 0; i < 20000; ++i) {
        // Plenty of command bytes, so that parameters and counts get read.
        const uint8_t b = next();
        // Of 256 values, 40 become ESC, 10 ETX and 5 FS; the rest pass unchanged. No other byte
        // below 37h occurs, so the streams hold no plain CR, LF or form feed, and of the digits
        // only 7, 8 and 9.
        stream.push_back(char(b < 40 ? 0x1B : b < 50 ? 0x03 : b < 55 ? 0x1C : b));
      }
      const auto doc = Print(family, stream);
      ASSERT_FALSE(doc.pages.empty());
      for (const auto& page : doc.pages)
        for (const auto& d : page.dots) {
          ASSERT_GE(d.yInches, -0.1) << vprinter::FamilyName(family);
          // The slack is for columns that start near the bottom edge: the lowest pin of a 24-pin
          // head sits 23/180, about 0.13 inch, under the top one. Across the page there is no
          // slack.
          ASSERT_LE(d.yInches, doc.pageHeightInches + 0.5) << vprinter::FamilyName(family);
          ASSERT_GE(d.xInches, 0) << vprinter::FamilyName(family);
          ASSERT_LE(d.xInches, doc.pageWidthInches) << vprinter::FamilyName(family);
        }
    }
  }
}

}  // namespace

namespace {

// Double width on a 24-pin head is a cell of 36 dot columns at 1/180 inch:
// the glyph still fills the whole double cell and nothing beyond it.
TEST(Pages, DoubleWidthOn24PinFillsTheDoubleCell) {
  const auto doc = Print(Family::kEpson24, S("\x1bW\x01W"));
  ASSERT_FALSE(doc.pages[0].dots.empty());
  const auto single = Print(Family::kEpson24, "W");
  // Starting beyond any real position lets the first dot set both ends. They are floats because
  // std::min and std::max need both arguments of one type.
  float left = 1e9f, right = -1e9f, singleLeft = 1e9f, singleRight = -1e9f;
  for (const auto& d : doc.pages[0].dots)
    left = std::min(left, d.xInches), right = std::max(right, d.xInches);
  for (const auto& d : single.pages[0].dots)
    singleLeft = std::min(singleLeft, d.xInches), singleRight = std::max(singleRight, d.xInches);
  // Widths are compared rather than positions, so the glyph's left offset drops out. The tolerance
  // of 0.03 inch is a little over five dot columns.
  EXPECT_NEAR(right - left, 2 * (singleRight - singleLeft), 0.03);
  // 36 columns of 1/180 inch make exactly 0.2 inch, the width of the double cell.
  EXPECT_LT(right - left, 0.2);
}

}  // namespace
