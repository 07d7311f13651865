// SPDX-License-Identifier: GPL-3.0-or-later
// The upright and sideways dumps of the picture area: stream layout, where
// each screen pixel lands, the result codes and Escape.
#include "print/graphics_dump.h"

#include "print_fixture.h"
// The virtual printer's reference sender, built into this test program too.
#include "vprinter/profile_encoder.cpp"

namespace {

struct DumpLayout {
  int profile;
  int orientation;
  int count;        // the count field of every band start
  int marginBytes;  // blank bytes after the band start
  int dataBytes;    // bytes of one band's columns
  int bands;
  uint8_t blankData;  // what a white column and a margin byte send
};

class DumpLayoutTest : public PrintTest, public ::testing::WithParamInterface<DumpLayout> {};

// A white picture: every band is band start, margin, blank columns, line
// end; the whole dump sits between initSequence and jobEnd.
TEST_P(DumpLayoutTest, BandsOfTheWhitePictureArea) {
  const DumpLayout& c = GetParam();
  ASSERT_EQ(Dump(int16_t(c.orientation), c.profile), kPrintDone);
  StreamReader r(Port(kPortLpt1));
  ASSERT_TRUE(r.Expect(Init(c.profile)));
  for (int band = 0; band < c.bands; ++band) {
    ASSERT_TRUE(r.Expect(BandStart(c.profile, c.count))) << "band " << band;
    ASSERT_TRUE(r.Expect(Repeat(c.blankData, size_t(c.marginBytes)))) << "band " << band;
    ASSERT_TRUE(r.Expect(Repeat(c.blankData, size_t(c.dataBytes)))) << "band " << band;
    ASSERT_TRUE(r.Expect(LineEnd(c.profile))) << "band " << band;
  }
  ASSERT_TRUE(r.Expect(JobEnd(c.profile)));
  EXPECT_TRUE(r.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Profiles, DumpLayoutTest,
                         ::testing::Values(
                             // 568 half-pixel columns, 292 dot rows (each row twice).
                             DumpLayout{1, 0, 764, 196, 568, 37, 0}, DumpLayout{3, 0, 668, 100, 568, 37, 0},
                             // Width doubled by the blank columns; 12 dots a band; 4 bytes a column.
                             DumpLayout{6, 0, 1288, 152 * 4, 568 * 8, 25, 0},
                             DumpLayout{2, 0, 644, 76 * 3, 568 * 3, 25, 0},
                             DumpLayout{5, 0, 0, 52, 568, 42, 0}, DumpLayout{10, 0, 0, 91, 568, 49, 0x40},
                             // Sideways: 146 rows, each column sent sidewaysRepeat times.
                             DumpLayout{1, 1, 772, 188, 146 * 4, 71, 0},
                             DumpLayout{3, 1, 603, 165, 146 * 3, 71, 0},
                             DumpLayout{6, 1, 1158, 282 * 4, 146 * 3 * 8, 48, 0}));

struct DotCase {
  const char* name;
  int profile;
  int orientation;
  int x, y;        // the black screen pixel
  int band;        // the band it lands in
  int dataOffset;  // where in that band's columns the bytes start
  Bytes expected;
};

class DotPlacementTest : public PrintTest, public ::testing::WithParamInterface<DotCase> {};

// One black pixel on white, found at its place in the stream: the pin
// order, the masks, the doubled byte and the band boundaries.
TEST_P(DotPlacementTest, BlackPixelLandsOnItsPins) {
  const DotCase& c = GetParam();
  Dot(c.x, c.y, 0);
  ASSERT_EQ(Dump(int16_t(c.orientation), c.profile), kPrintDone);
  // Every band before this one is all blank, so its length is fixed.
  const int16_t width = c.orientation == 0 ? 568 : 146 * printerTable[c.profile].sidewaysRepeat;
  const PrinterProfile& p = printerTable[c.profile];
  const int w = p.blankColumnAfter ? width * 2 : width;
  const int margin = (p.lineDots - w) / 2;
  const int columnBytes = c.profile == 2 ? 3 : c.profile == 6 ? 4 : 1;
  const int dataBytes = w * columnBytes;
  const size_t bandLength = BandStart(c.profile, margin + w).size() + size_t(margin * p.bytesPerColumn) +
                            size_t(dataBytes) + LineEnd(c.profile).size();
  const size_t at = Init(c.profile).size() + size_t(c.band) * bandLength +
                    BandStart(c.profile, margin + w).size() + size_t(margin * p.bytesPerColumn) +
                    size_t(c.dataOffset);
  const Bytes& out = Port(kPortLpt1);
  ASSERT_GE(out.size(), at + c.expected.size());
  EXPECT_EQ(Bytes(out.begin() + long(at), out.begin() + long(at + c.expected.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, DotPlacementTest,
    ::testing::Values(
        // Top-left pixel: two half-pixel columns, two dots at the top pins.
        DotCase{"HighBitTop", 1, 0, 18, 23, 0, 0, B({0xC0, 0xC0, 0x00})},
        DotCase{"LowBitTop", 3, 0, 18, 23, 0, 0, B({0x03, 0x03, 0x00})},
        DotCase{"TwentyFourPinsBlankPinAfter", 2, 0, 18, 23, 0, 0, B({0xA0, 0, 0, 0xA0, 0, 0, 0, 0, 0})},
        DotCase{"SixBitBytesAndBlankColumn", 6, 0, 18, 23, 0, 0,
                B({0x28, 0, 0, 0, 0, 0, 0, 0, 0x28, 0, 0, 0, 0, 0, 0, 0, 0})},
        DotCase{"SevenPinDoubledByte", 7, 0, 18, 23, 0, 0, B({0x03, 0x03, 0x03, 0x03, 0x00})},
        DotCase{"SixPinDataOr", 10, 0, 18, 23, 0, 0, B({0x70, 0x70, 0x40})},
        DotCase{"RightEdge", 1, 0, 301, 23, 0, 566, B({0xC0, 0xC0})},
        // Eight pins, rows twice: row 26 is the 7th and 8th dot of band 0,
        // row 27 the first two of band 1.
        DotCase{"EightPinBandEnd", 1, 0, 18, 26, 0, 0, B({0x03, 0x03})},
        DotCase{"EightPinNextBand", 1, 0, 18, 27, 1, 0, B({0xC0, 0xC0})},
        // Seven pins: row 26 gives the last dot of band 0 and the first of band 1.
        DotCase{"SevenPinRowSplitFirstHalf", 5, 0, 18, 26, 0, 0, B({0x40, 0x40, 0x00})},
        DotCase{"SevenPinRowSplitSecondHalf", 5, 0, 18, 26, 1, 0, B({0x01, 0x01, 0x00})},
        // Profile 2: six rows a band; the last band holds rows 167 and 168.
        DotCase{"SixRowsABand", 2, 0, 18, 29, 1, 0, B({0xA0, 0, 0})},
        DotCase{"LastBandTwoRows", 2, 0, 18, 168, 24, 0, B({0x0A, 0, 0})},
        // Sideways: the bottom row first, each column sent four times.
        DotCase{"SidewaysBottomLeft", 1, 1, 18, 168, 0, 0, B({0xC0, 0xC0, 0xC0, 0xC0, 0x00})},
        DotCase{"SidewaysTopLeft", 1, 1, 18, 23, 0, 580, B({0xC0, 0xC0, 0xC0, 0xC0})},
        DotCase{"SidewaysSecondPixelColumn", 1, 1, 19, 168, 0, 0, B({0x30, 0x30, 0x30, 0x30})},
        DotCase{"SidewaysTopRight", 1, 1, 301, 23, 70, 580, B({0x03, 0x03, 0x03, 0x03})},
        DotCase{"SidewaysLowBitTop", 3, 1, 18, 168, 0, 0, B({0x03, 0x03, 0x03, 0x00})}),
    [](const ::testing::TestParamInfo<DotCase>& info) { return std::string(info.param.name); });

struct RefusedCall {
  const char* name;
  int16_t orientation, top, bottom, left, right, profile, port;
  uint8_t mode;
  int16_t result;
};

class RefusedCallTest : public PrintTest, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(RefusedCallTest, ReturnsItsCodeAndSendsNothing) {
  const RefusedCall& c = GetParam();
  BiosSetVideoMode(c.mode);
  EXPECT_EQ(PrintGraphics(c.orientation, c.top, c.bottom, c.left, c.right, "A", 3, c.profile, c.port),
            c.result);
  EXPECT_TRUE(NothingSent());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedCallTest,
    ::testing::Values(
        RefusedCall{"ProfileZero", 0, 23, 168, 36, 603, 0, 0, 0x13, 24},
        RefusedCall{"ProfilePastTheLast", 0, 23, 168, 36, 603, kPrinterProfileCount + 1, 0, 0x13, 24},
        RefusedCall{"BannerProfileZero", -1, 0, 0, 0, 0, 0, 0, 0x13, 24},
        RefusedCall{"PortFive", 0, 23, 168, 36, 603, 1, 5, 0x13, 23},
        RefusedCall{"PortNegative", -1, 0, 0, 0, 0, 1, -1, 0x13, 23},
        RefusedCall{"BadProfileBeforeBadPort", 0, 23, 168, 36, 603, kPrinterProfileCount + 2, 9, 0x13, 24},
        RefusedCall{"TopIsBottom", 0, 100, 100, 36, 603, 1, 0, 0x13, 25},
        RefusedCall{"LeftRightOfRight", 1, 23, 168, 603, 36, 1, 0, 0x13, 25},
        RefusedCall{"TextMode", 0, 23, 168, 36, 603, 1, 0, 0x03, 35},
        RefusedCall{"SidewaysTextMode", 1, 23, 168, 36, 603, 3, 4, 0x01, 33},
        RefusedCall{"MonochromeText", 0, 23, 168, 36, 603, 1, 0, 0x07, 39}),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

TEST_F(PrintTest, RecordWithoutItsOwnNumberIsRefused) {
  printerTable[4].number = 9;
  const int16_t result = Dump(0, 4);
  printerTable[4].number = 4;
  EXPECT_EQ(result, 4);
  EXPECT_TRUE(NothingSent());
}

// Content wider than the print line gets no left margin (never a negative
// one) and is sent whole, the count field telling its true width.
TEST_F(PrintTest, ContentWiderThanTheLineHasNoMargin) {
  const uint16_t saved = printerTable[1].lineDots;
  printerTable[1].lineDots = 500;
  const int16_t result = Dump(0, 1);
  printerTable[1].lineDots = saved;
  ASSERT_EQ(result, kPrintDone);
  StreamReader r(Port(kPortLpt1));
  ASSERT_TRUE(r.Expect(Init(1)));
  ASSERT_TRUE(r.Expect(BandStart(1, 568)));
  ASSERT_TRUE(r.Expect(Repeat(0, 568)));
  EXPECT_TRUE(r.Expect(LineEnd(1)));
}

TEST_F(PrintTest, BannerPrintsInTextMode) {
  BiosSetVideoMode(0x03);
  EXPECT_EQ(Banner("A", 1, 1), kPrintDone);
  EXPECT_FALSE(Port(kPortLpt1).empty());
}

TEST_F(PrintTest, VideoModeRules) {
  // mode: printable, halved, rows printed twice
  const struct {
    int mode;
    bool printable, halved;
    int rows;
  } table[] = {{0, false, false, 0},  {1, false, false, 0},  {2, false, false, 0},  {3, false, false, 0},
               {4, true, true, 2},    {5, true, true, 2},    {6, true, false, 2},   {7, false, false, 0},
               {8, false, false, 0},  {9, true, true, 2},    {10, false, false, 0}, {11, false, false, 0},
               {12, false, false, 0}, {13, true, true, 2},   {14, true, true, 2},   {15, true, true, 1},
               {16, true, false, 1},  {17, true, false, 1},  {18, true, false, 1},  {19, true, true, 2},
               {20, false, false, 0}, {255, false, false, 0}};
  for (const auto& row : table) {
    DumpGeometry g{};
    ASSERT_EQ(DumpGeometryForMode(uint8_t(row.mode), &g), row.printable) << "mode " << row.mode;
    if (!row.printable) continue;
    EXPECT_EQ(g.halveColumns, row.halved) << "mode " << row.mode;
    EXPECT_EQ(g.rowRepeat, row.rows) << "mode " << row.mode;
  }
}

// Escape stops after the band in progress; jobEnd still follows. A key
// other than Escape is read and dropped, and printing goes on.
TEST_F(PrintTest, EscapeStopsAfterTheCurrentBand) {
  for (const auto& [keys, bands] : {std::pair<std::string, int>{"\x1b", 1}, {"a\x1b", 2}, {"ab\x1b", 3}}) {
    host.printerBytes[kPortLpt1].clear();
    PressKeys(keys);
    ASSERT_EQ(Dump(0, 1), kPrintStopped) << keys.size();
    const size_t band = 4 + 196 + 568 + 2;
    EXPECT_EQ(Port(kPortLpt1).size(), Init(1).size() + bands * band + JobEnd(1).size()) << keys.size();
    StreamReader r(Port(kPortLpt1));
    r.Take(Port(kPortLpt1).size() - JobEnd(1).size());
    EXPECT_TRUE(r.Expect(JobEnd(1)));
  }
}

TEST_F(PrintTest, EachPortReachesItsOwnDevice) {
  for (int port = 0; port < 5; ++port) {
    for (auto& p : host.printerBytes) p.clear();
    ASSERT_EQ(Dump(1, 3, port), kPrintDone);
    for (int other = 0; other < 5; ++other) EXPECT_EQ(Port(other).empty(), other != port) << port;
  }
}

TEST_F(PrintTest, FailingSinkStopsTheDump) {
  host.failPrinter = true;
  EXPECT_EQ(Dump(0, 1), kPrintSinkFailed);
}

// The whole picture area of a busy drawing, every profile both ways, against
// the virtual printer's own reference sender written from the profile table:
// the two must agree byte for byte (band carries, pin orders, masks,
// doubled bytes and the last part-filled band included).
class ReferenceDumpTest : public PrintTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(ReferenceDumpTest, WholeAreaMatchesTheReferenceSender) {
  const auto [profile, sideways] = GetParam();
  // Lines at the area's edges, a diagonal, stripes whose rows fall on every
  // band boundary, and pixels outside the area that must not print.
  const auto black = [](int x, int y) {
    return x == 18 || x == 301 || y == 23 || y == 168 || (x - 18) == (y - 23) * 2 ||
           (y % 7 == 3 && x % 3 == 0) || x < 18 || x > 301 || y < 23 || y > 168;
  };
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) Dot(x, y, black(x, y) ? 0 : 9);
  ASSERT_EQ(Dump(sideways ? 1 : 0, profile), kPrintDone);
  const Bytes reference = EncodeDump(
      profile, [&](int column, int row) { return black(column / 2, row); },
      DumpArea{kPrintTop, kPrintBottom, kPrintLeft, kPrintRight, 2}, sideways);
  const Bytes& sent = Port(kPortLpt1);
  ASSERT_EQ(sent.size(), reference.size());
  const auto diff = std::mismatch(sent.begin(), sent.end(), reference.begin());
  EXPECT_TRUE(diff.first == sent.end()) << "first difference at byte " << (diff.first - sent.begin());
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, ReferenceDumpTest,
                         ::testing::Combine(::testing::Range(1, kPrinterProfileCount + 1), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                           return "Profile" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Sideways" : "Upright");
                         });

}  // namespace
