// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written streams, one command at a time, from the families' command
// descriptions: where each dot lands, how far the paper moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vprinter/virtual_printer.h"

namespace {

using vprinter::Family;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

vprinter::PrintedDocument Print(Family family, const std::string& stream) {
  vprinter::RenderOptions options;
  options.family = family;
  return vprinter::RenderStream(Bytes(stream), options);
}

// Dots of page 0 relative to the first one struck, in units of `dx` across
// and `dy` down, rounded; in stream order.
std::vector<std::pair<int, int>> Relative(const vprinter::PrintedDocument& doc, double dx, double dy) {
  std::vector<std::pair<int, int>> out;
  if (doc.pages.empty() || doc.pages[0].dots.empty()) return out;
  const auto& first = doc.pages[0].dots[0];
  for (const auto& d : doc.pages[0].dots)
    out.push_back({static_cast<int>(std::lround((d.xInches - first.xInches) / dx)),
                   static_cast<int>(std::lround((d.yInches - first.yInches) / dy))});
  return out;
}

using Dots = std::vector<std::pair<int, int>>;

struct Case {
  const char* name;
  Family family;
  std::string stream;
  double dx, dy;  // units of the expected positions, inches
  Dots dots;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Command : public ::testing::TestWithParam<Case> {};

TEST_P(Command, PlacesDotsWhereTheDocumentationSays) {
  const Case& c = GetParam();
  const auto doc = Print(c.family, c.stream);
  EXPECT_TRUE(doc.warnings.empty()) << doc.warnings.begin()->first;
  EXPECT_EQ(Relative(doc, c.dx, c.dy), c.dots);
}

const std::string kEsc = "\x1b";
std::string Two(int n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

const Case kCases[] = {
    // Epson 9-pin: MSB is the top pin; ESC K/L/Y/Z are 60/120/120/240 dots an inch.
    {"EscKSixtyDpiMsbTop",
     Family::kEpson9,
     kEsc + "K" + Two(2) + "\x80\x01",
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {1, 7}}},
    {"EscLDoubleDensity",
     Family::kEpson9,
     kEsc + "L" + Two(2) + "\x80\x80",
     1.0 / 120,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"EscZQuadrupleDensity",
     Family::kEpson9,
     kEsc + "Z" + Two(2) + "\x80\x80",
     1.0 / 240,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"EscStarFiveIs72Dpi",
     Family::kEpson9,
     kEsc + "*\x05" + Two(2) + "\x80\x80",
     1.0 / 72,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"EscStarSixIs90Dpi",
     Family::kEpson9,
     kEsc + "*\x06" + Two(2) + "\x80\x80",
     1.0 / 90,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"NinePinColumnsUseTwoBytes",
     Family::kEpson9,
     kEsc + std::string("^\x00", 2) + Two(1) + std::string("\x80\x80", 2),
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {0, 8}}},
    {"EscAEightThenLineFeed",
     Family::kEpson9,
     kEsc + "A\x08" + kEsc + "K" + Two(1) + "\x80\r\n" + kEsc + "K" + Two(1) + "\x80",
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {0, 8}}},
    {"EscThreeIsIn216ths",
     Family::kEpson9,
     kEsc + "3\x12" + kEsc + "K" + Two(1) + "\x80\r\n" + kEsc + "K" + Two(1) + "\x80",
     1.0 / 60,
     1.0 / 216,
     {{0, 0}, {0, 18}}},
    {"EscJFeedsOnceWithoutReturn",
     Family::kEpson9,
     kEsc + "K" + Two(1) + "\x80" + kEsc + "J\x06" + kEsc + "K" + Two(1) + "\x80",
     1.0 / 60,
     1.0 / 216,
     {{0, 0}, {1, 6}}},
    // Job end of profile 1: the 0C is ESC A's parameter, not a form feed.
    {"EscAParameterIsNotAFormFeed",
     Family::kEpson9,
     kEsc + "K" + Two(1) + "\x80" + kEsc + "2" + kEsc + "A\x0c" + kEsc + "2\r\n" + kEsc + "K" + Two(1) +
         "\x80",
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {0, 12}}},
    // Epson 24-pin: three bytes a column, 1/180-inch pins; ESC * 38 is 90 dots an inch.
    {"TwentyFourPinColumn",
     Family::kEpson24,
     kEsc + "*\x27" + Two(1) + std::string("\x80\x00\x01", 3),
     1.0 / 180,
     1.0 / 180,
     {{0, 0}, {0, 23}}},
    {"EscStar38Is90Dpi",
     Family::kEpson24,
     kEsc + "*\x26" + Two(2) + std::string("\x80\x00\x00\x80\x00\x00", 6),
     1.0 / 90,
     1.0 / 180,
     {{0, 0}, {1, 0}}},
    {"EightPinModeOn24PinHead",
     Family::kEpson24,
     kEsc + std::string("*\x00", 2) + Two(1) + "\x81",
     1.0 / 60,
     1.0 / 60,
     {{0, 0}, {0, 7}}},
    {"EscThreeIsIn180ths",
     Family::kEpson24,
     kEsc + "3\x18" + kEsc + "*\x27" + Two(1) + std::string("\x80\x00\x00", 3) + "\r\n" + kEsc + "*\x27" +
         Two(1) + std::string("\x80\x00\x00", 3),
     1.0 / 180,
     1.0 / 180,
     {{0, 0}, {0, 24}}},
    // ESC/P2 raster: rows of dots, high bit left, 3600/v and 3600/h dots an
    // inch; coding 1 runs (FF = the next byte twice, 00 = one literal byte);
    // the head ends after the last dot.
    {"RasterRows",
     Family::kEpson24,
     kEsc + std::string(".\x00\x14\x14\x02", 5) + Two(9) + std::string("\x80\x80\x40\x00", 4),
     1.0 / 180,
     1.0 / 180,
     {{0, 0}, {8, 0}, {1, 1}}},
    {"RasterRunsAndHeadAfter",
     Family::kEpson24,
     kEsc + ".\x01\x14\x14\x01" + Two(16) + "\xff\x81" + kEsc + ".\x01\x0a\x0a\x01" + Two(8) +
         std::string("\x00\x80", 2),
     1.0 / 360,
     1.0 / 360,
     {{0, 0}, {14, 0}, {16, 0}, {30, 0}, {32, 0}}},
    // ESC ( U sets the unit of ESC ( v (relative) and ESC ( V (from the top
    // of form, up as well as down).
    {"EscParenSmallVMoves",
     Family::kEpson24,
     kEsc + "(U" + Two(1) + "\x0a" + kEsc + "*\x27" + Two(1) + std::string("\x80\x00\x00", 3) + kEsc + "(v" +
         Two(2) + Two(36) + "\r" + kEsc + "*\x27" + Two(1) + std::string("\x80\x00\x00", 3),
     1.0 / 180,
     1.0 / 360,
     {{0, 0}, {0, 36}}},
    {"EscParenBigVIsAbsolute",
     Family::kEpson24,
     kEsc + "(U" + Two(1) + "\x0a" + kEsc + "(V" + Two(2) + Two(72) + kEsc + "*\x27" + Two(1) +
         std::string("\x80\x00\x00", 3) + kEsc + "(V" + Two(2) + Two(36) + "\r" + kEsc + "*\x27" + Two(1) +
         std::string("\x80\x00\x00", 3),
     1.0 / 180,
     1.0 / 360,
     {{0, 0}, {0, -36}}},
    // ImageWriter: bit 0 is the top pin; the pitch sets the density.
    {"EscGBitZeroTop", Family::kImageWriter, kEsc + "G0002\x01\x80", 1.0 / 80, 1.0 / 72, {{0, 0}, {1, 7}}},
    {"EliteGivesNinetySix",
     Family::kImageWriter,
     kEsc + "E" + kEsc + "S0002\x01\x01",
     1.0 / 96,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"ExtendedGivesSeventyTwo",
     Family::kImageWriter,
     kEsc + "n" + kEsc + "G0002\x01\x01",
     1.0 / 72,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    {"EscVRepeatsAColumn",
     Family::kImageWriter,
     kEsc + "V0003\x01",
     1.0 / 80,
     1.0 / 72,
     {{0, 0}, {1, 0}, {2, 0}}},
    {"EscTSetsFeedIn144ths",
     Family::kImageWriter,
     kEsc + "T16" + kEsc + "G0001\x01\r\n" + kEsc + "G0001\x01",
     1.0 / 80,
     1.0 / 144,
     {{0, 0}, {0, 16}}},
    // ESC [ and ESC ] (like ESC > and ESC <) choose the print direction and
    // take no parameter: the command behind them still prints.
    {"DirectionCommandsTakeNoParameter",
     Family::kImageWriter,
     kEsc + "[" + kEsc + "G0001\x01" + kEsc + "]" + kEsc + ">" + kEsc + "<" + kEsc + "G0001\x01",
     1.0 / 80,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    // Okidata: ETX enters graphics; seven pins, bit 0 top; ETX ETX is the
    // byte 03; ETX SO feeds 7/72 inch and returns; ETX STX leaves.
    {"OkidataColumnsBitZeroTop", Family::kOkidata, "\x03\x01\x40", 1.0 / 60, 1.0 / 72, {{0, 0}, {1, 6}}},
    {"EtxEtxIsAColumnOfThree", Family::kOkidata, "\x03\x03\x03", 1.0 / 60, 1.0 / 72, {{0, 0}, {0, 1}}},
    {"EtxSoFeedsSevenPins",
     Family::kOkidata,
     "\x03\x01\x01\x03\x0e\x01",
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {1, 0}, {0, 7}}},
    {"FsSelectsSeventyTwo", Family::kOkidata, "\x1c\x03\x01\x01", 1.0 / 72, 1.0 / 72, {{0, 0}, {1, 0}}},
    {"EtxStxReturnsToText",
     Family::kOkidata,
     "\x03\x01\x03\x02\x03\x01",
     1.0 / 60,
     1.0 / 72,
     {{0, 0}, {1, 0}}},
    // Toshiba: ESC ; dddd, four 6-bit bytes a column, 180 dots an inch.
    {"ToshibaColumn",
     Family::kToshiba24,
     kEsc + ";0002" + std::string("\x20\x00\x00\x01\x20\x00\x00\x00", 8),
     1.0 / 180,
     1.0 / 180,
     {{0, 0}, {0, 23}, {1, 0}}},
    {"EscRsNineIsSixLinesAnInch",
     Family::kToshiba24,
     kEsc + "\x1e\x09" + kEsc + ";0001" + std::string("\x20\x00\x00\x00", 4) + "\r\n" + kEsc + ";0001" +
         std::string("\x20\x00\x00\x00", 4),
     1.0 / 180,
     1.0 / 48,
     {{0, 0}, {0, 8}}},
    // The 6-pin family: FS enters graphics, 40h-7Fh columns with bit 5 on
    // top, ";ddd" the column pitch in 1/1440 inch, "6" a six-pin feed.
    {"SixPinColumns", Family::kSixPin, "\x1c;015\x60\x41", 15.0 / 1440, 1.0 / 72, {{0, 0}, {1, 5}}},
    {"SixPinFeed",
     Family::kSixPin,
     "\x1c\x60"
     "6\x60\x1d",
     15.0 / 1440,
     1.0 / 72,
     {{0, 0}, {0, 6}}},
};

INSTANTIATE_TEST_SUITE_P(Families, Command, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands that other senders use for what the older commands do: the
// pages must come out dot for dot the same.
TEST(TextSettings, NewerFormsMatchTheirOlderOnes) {
  struct Same {
    const char* name;
    std::string stream, older;
  };
  const Same cases[] = {
      {"MasterSelectDoubleWidth", kEsc + "!\x20" + "A|", kEsc + "W\x01" + "A|"},
      {"MasterSelectElite", kEsc + "!\x01" + "A|", kEsc + "M" + "A|"},
      {"MasterSelectCondensed", kEsc + "!\x04" + "A|",
       "\x0f"
       "A|"},
      {"MasterSelectZeroUndoesAll", kEsc + "W\x01\x0f" + kEsc + "!" + std::string(1, '\0') + "A|", "A|"},
      {"LeftMarginAtReturn", kEsc + "l\x05" + "\r|\r\n|", "     |\r\n     |"},
      {"AbsolutePositionFromTheMargin", kEsc + "l\x05" + kEsc + "$" + Two(60) + "|",
       std::string(15, ' ') + "|"},
      {"DefaultTabsEveryEight", "A\t|", "A       |"},
      {"TabStopsSetByEscD", kEsc + "D\x03\x0a" + std::string(1, '\0') + "\t|\t|\t|", "   |      ||"},
      {"TabStopsClearedByEscDNul", kEsc + "D" + std::string(1, '\0') + "\t|", "|"},
      {"ImageWriterLeftMargin", kEsc + "L005\r|\r\n|", "     |\r\n     |"},
      {"ImageWriterResetUndoesPitchAndFeed", kEsc + "E" + kEsc + "T12" + kEsc + "c" + "A\r\n|", "A\r\n|"},
  };
  for (const Same& c : cases) {
    const Family family =
        std::string(c.name).rfind("ImageWriter", 0) == 0 ? Family::kImageWriter : Family::kEpson9;
    const auto a = Print(family, c.stream), b = Print(family, c.older);
    ASSERT_EQ(a.pages.size(), b.pages.size()) << c.name;
    ASSERT_EQ(a.pages[0].dots.size(), b.pages[0].dots.size()) << c.name;
    for (size_t i = 0; i < a.pages[0].dots.size(); ++i) {
      EXPECT_NEAR(a.pages[0].dots[i].xInches, b.pages[0].dots[i].xInches, 1e-5) << c.name << " dot " << i;
      EXPECT_NEAR(a.pages[0].dots[i].yInches, b.pages[0].dots[i].yInches, 1e-5) << c.name << " dot " << i;
    }
    EXPECT_TRUE(a.warnings.empty()) << c.name;
  }
}

}  // namespace

namespace {

// Every command an interpreter takes without a mark of its own, written with
// its documented parameters: the column printed after it is the only dot,
// and nothing is warned about. A parameter count that is too short leaves
// bytes that print as letters; one too long swallows the graphics command.
TEST(Commands, TakeExactlyTheirDocumentedParameters) {
  struct Family1 {
    Family family;
    std::vector<std::string> commands;
    std::string column;  // one dot
  };
  const std::string A = "A", AA = "AA", z(1, '\0');
  std::vector<std::string> epson;
  for (char c : std::string("@EFGH45MPgO89T<#=>6")) epson.push_back(kEsc + c);
  for (char c : std::string("\x0f\x0e\x12\x14")) epson.push_back(kEsc + c);
  for (char c : std::string("W-SxkpURt!NQIs arq/riwm\x19lC%")) epson.push_back(kEsc + c + A);
  for (char c : std::string("?ef")) epson.push_back(kEsc + c + AA);
  epson.push_back(kEsc + ":" + z + "A" + z);
  epson.push_back(kEsc + "DAB" + z);
  epson.push_back(kEsc + "BAB" + z);
  epson.push_back(kEsc + "C" + z + "\x0b");
  epson.push_back(kEsc + "(C" + Two(2) + Two(1000));
  epson.push_back(kEsc + "(G" + Two(1) + "\x01");
  for (const char* control : {"\x0f", "\x12", "\x0e", "\x14", "\x18", "\x11", "\x13"})
    epson.push_back(control);

  std::vector<std::string> imageWriter;
  for (char c : std::string("nNEeqQpPfAB><[]XY!\"cwWxymM?$&'Oo0123456r")) imageWriter.push_back(kEsc + c);
  for (char c : std::string("Ksal")) imageWriter.push_back(kEsc + c + A);
  for (char c : std::string("ZD")) imageWriter.push_back(kEsc + c + AA);
  imageWriter.push_back(kEsc + "T12");
  imageWriter.push_back(kEsc + "L005");
  imageWriter.push_back(kEsc + "H0066");
  imageWriter.push_back("\x0e");
  imageWriter.push_back("\x0f");

  std::vector<std::string> okidata;
  for (char c : std::string("68RCHTN0134DEFLMQS")) okidata.push_back(kEsc + c);
  for (char c : std::string("%*YX")) okidata.push_back(kEsc + c + AA);
  for (const char* control : {"\x1e", "\x1c", "\x1d", "\x1f"}) okidata.push_back(control);

  std::vector<std::string> toshiba;
  for (char c : std::string("EN*&!\"IJKM[]")) toshiba.push_back(kEsc + c);
  toshiba.push_back(kEsc + "L12");
  toshiba.push_back(kEsc + "\x1e\x09");

  const Family1 families[] = {
      {Family::kEpson9, epson, kEsc + "K" + Two(1) + "\x80"},
      {Family::kEpson24, epson, kEsc + "*\x27" + Two(1) + std::string("\x80\x00\x00", 3)},
      {Family::kImageWriter, imageWriter, kEsc + "G0001\x01"},
      {Family::kOkidata, okidata, "\x03\x01\x03\x02"},
      {Family::kToshiba24, toshiba, kEsc + ";0001" + std::string("\x20\x00\x00\x00", 4)},
  };
  for (const Family1& f : families) {
    for (const std::string& command : f.commands) {
      const auto doc = Print(f.family, command + f.column);
      std::string shown;
      for (unsigned char ch : command)
        shown += ch >= 0x21 && ch < 0x7F ? std::string(1, char(ch)) : "<" + std::to_string(ch) + ">";
      EXPECT_TRUE(doc.warnings.empty()) << vprinter::FamilyName(f.family) << " " << shown << ": "
                                        << (doc.warnings.empty() ? "" : doc.warnings.begin()->first);
      EXPECT_EQ(doc.pages.size() == 1 ? doc.pages[0].dots.size() : 0, 1u)
          << vprinter::FamilyName(f.family) << " " << shown;
    }
  }
}

}  // namespace
