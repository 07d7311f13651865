// SPDX-License-Identifier: GPL-3.0-or-later
// Banners through the printer driver: widths and margins per profile and
// size, the bands of glyph columns, Escape, and the codes that are skipped.
#include "print/banner_font.h"
#include "print_fixture.h"

namespace {

// The bands of a banner stream on profile 1 (one byte a column, high bit
// the earliest glyph column): for each band, the byte of each glyph row.
struct BannerBands {
  bool ok = false;
  std::vector<std::array<uint8_t, kBannerRows>> rows;
};

BannerBands ReadProfile1Banner(const Bytes& stream, int across, int count, int margin) {
  BannerBands out;
  StreamReader r(stream);
  if (!r.Expect(Init(1))) return out;
  while (r.StartsWith(BandStart(1, count))) {
    r.Expect(BandStart(1, count));
    if (!r.Expect(Repeat(0, size_t(margin)))) return out;
    std::array<uint8_t, kBannerRows> band{};
    for (int row = 0; row < kBannerRows; ++row) {
      const Bytes copies = r.Take(size_t(across));
      if (copies != Repeat(copies.empty() ? 0 : copies[0], size_t(across)) || copies.empty()) return out;
      band[row] = copies[0];
    }
    out.rows.push_back(band);
    if (!r.Expect(LineEnd(1))) return out;
  }
  out.ok = r.Expect(JobEnd(1)) && r.AtEnd();
  return out;
}

std::array<uint8_t, kBannerRows> BandOfRows(int low, int high) {
  std::array<uint8_t, kBannerRows> band{};
  for (int row = low; row <= high; ++row) band[row] = 0xFF;
  return band;
}

// The dash, Large on profile 1: every glyph column printed 8 times, so each
// band holds one glyph column: 18 columns (the third 14 times), 5 gap
// bands, one closing band.
TEST_F(PrintTest, LargeDashOnProfile1) {
  ASSERT_EQ(Banner("-", 3, 1), kPrintDone);
  const BannerBands bands = ReadProfile1Banner(Port(kPortLpt1), 10, 955, 5);
  ASSERT_TRUE(bands.ok);
  ASSERT_EQ(bands.rows.size(), 24u);
  EXPECT_EQ(bands.rows[0], BandOfRows(38, 39));
  EXPECT_EQ(bands.rows[1], BandOfRows(38, 41));
  for (int b = 2; b < 16; ++b) EXPECT_EQ(bands.rows[size_t(b)], BandOfRows(38, 43)) << b;
  EXPECT_EQ(bands.rows[16], BandOfRows(40, 43));
  EXPECT_EQ(bands.rows[17], BandOfRows(42, 43));
  for (int b = 18; b < 24; ++b) EXPECT_EQ(bands.rows[size_t(b)], BandOfRows(0, -1)) << b;
}

TEST_F(PrintTest, SmallBannerOnProfile1) {
  ASSERT_EQ(Banner("-", 1, 1), kPrintDone);
  // across 2: width 190, margin 385, count 575; along 2: four glyph columns a band.
  const BannerBands bands = ReadProfile1Banner(Port(kPortLpt1), 2, 575, 385);
  ASSERT_TRUE(bands.ok);
  // (18 + 5) x 2 = 46 columns; the 8 closing blank columns complete the 6th band.
  ASSERT_EQ(bands.rows.size(), 6u);
  EXPECT_EQ(bands.rows[0][38], 0xFF);
  EXPECT_EQ(bands.rows[0][40], 0x3F);
  EXPECT_EQ(bands.rows[0][42], 0x0F);
  EXPECT_EQ(bands.rows[0][44], 0x00);
}

TEST_F(PrintTest, OneSpaceIsTwentyBlankColumnsAndTheGap) {
  ASSERT_EQ(Banner(" ", 3, 1), kPrintDone);
  const BannerBands bands = ReadProfile1Banner(Port(kPortLpt1), 10, 955, 5);
  ASSERT_TRUE(bands.ok);
  EXPECT_EQ(bands.rows.size(), 26u);  // (20 + 5) x 8 / 8, and the closing band
  for (const auto& band : bands.rows) EXPECT_EQ(band, BandOfRows(0, -1));
}

// Profile 2 leaves a blank column after every printed column, so its 24
// pins take twelve glyph columns a band.
TEST_F(PrintTest, BlankColumnAfterEveryColumnOnProfile2) {
  ASSERT_EQ(Banner("-", 1, 2), kPrintDone);  // across 2, along 3
  StreamReader r(Port(kPortLpt1));
  ASSERT_TRUE(r.Expect(Init(2)));
  ASSERT_TRUE(r.Expect(BandStart(2, 455)));  // width 190, margin 265
  ASSERT_TRUE(r.Expect(Repeat(0, 265 * 3)));
  const Bytes data = r.Take(95 * 2 * 3);
  auto row = [&data](int n) { return Bytes(data.begin() + n * 6, data.begin() + n * 6 + 6); };
  EXPECT_EQ(row(37), Repeat(0, 6));
  EXPECT_EQ(row(38), B({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(row(40), B({0x02, 0xAA, 0xAA, 0x02, 0xAA, 0xAA}));
  EXPECT_EQ(row(42), B({0x00, 0x0A, 0xAA, 0x00, 0x0A, 0xAA}));
  EXPECT_TRUE(r.Expect(LineEnd(2)));
}

struct EmptyBanner {
  int profile;
  int count;        // ignored where the profile has no count field
  int marginBytes;  // margin columns x bytesPerColumn
  int dataBytes;    // 95 rows x across x bytes of a column (and its blank column)
};

class EmptyBannerTest : public PrintTest, public ::testing::WithParamInterface<EmptyBanner> {};

// An empty Large banner: initSequence, one blank band, jobEnd; this pins
// every profile's sequences, count field, margin and column width.
TEST_P(EmptyBannerTest, OneBlankBandBetweenInitAndJobEnd) {
  const EmptyBanner& c = GetParam();
  ASSERT_EQ(Banner("", 3, c.profile), kPrintDone);
  const uint8_t blank = c.profile == 10 ? 0x40 : 0x00;
  Bytes expected = Init(c.profile);
  for (const Bytes& part : {BandStart(c.profile, c.count), Repeat(blank, size_t(c.marginBytes)),
                            Repeat(blank, size_t(c.dataBytes)), LineEnd(c.profile), JobEnd(c.profile)}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(Port(kPortLpt1), expected);
}

INSTANTIATE_TEST_SUITE_P(Profiles, EmptyBannerTest,
                         ::testing::Values(EmptyBanner{1, 955, 5, 950}, EmptyBanner{2, 692, 27 * 3, 665 * 3},
                                           EmptyBanner{3, 764, 4, 760}, EmptyBanner{4, 764, 4, 760},
                                           EmptyBanner{5, 0, 3, 665},
                                           // width 665 doubled to 1330, margin 55, count 1385
                                           EmptyBanner{6, 1385, 55 * 4, 665 * 8}, EmptyBanner{7, 0, 5, 950},
                                           EmptyBanner{8, 0, 5, 950}, EmptyBanner{9, 764, 4, 760},
                                           EmptyBanner{10, 0, 42, 665}));

// Escape is looked for after every glyph byte; the band in progress is not
// printed, jobEnd is. Other keys are dropped.
TEST_F(PrintTest, EscapeStopsTheBannerAtOnce) {
  for (const auto& [keys, bands] : {std::pair<std::string, size_t>{"\x1b", 0}, {"xx\x1b", 2}}) {
    host.printerBytes[kPortLpt1].clear();
    PressKeys(keys);
    ASSERT_EQ(Banner("--", 3, 1), kPrintStopped);
    const size_t band = 4 + 5 + 950 + 2;
    EXPECT_EQ(Port(kPortLpt1).size(), Init(1).size() + bands * band + JobEnd(1).size()) << keys;
    StreamReader r(Port(kPortLpt1));
    r.Take(Port(kPortLpt1).size() - JobEnd(1).size());
    EXPECT_TRUE(r.Expect(JobEnd(1)));
  }
}

// Control codes and the codes 128 to 159 select no glyph; the codes 160 to
// 255 print the glyph of the same code without bit 7.
TEST_F(PrintTest, CodesAbove127PrintThroughBitsFiveAndSix) {
  ASSERT_EQ(Banner("-A\x7f", 2, 3), kPrintDone);
  const Bytes plain = Port(kPortLpt1);
  host.printerBytes[kPortLpt1].clear();
  ASSERT_EQ(Banner("\x01\x1f\xad\x85\x9f\xc1\xff", 2, 3), kPrintDone);
  EXPECT_EQ(Port(kPortLpt1), plain);
}

TEST_F(PrintTest, BannerScaleOutsideTheSizesTakesTheNearest) {
  for (const auto& [odd, size] : {std::pair<int, int>{0, 1}, {-4, 1}, {4, 3}, {9, 3}}) {
    host.printerBytes[kPortLpt1].clear();
    ASSERT_EQ(Banner("-", size, 5), kPrintDone);
    const Bytes expected = Port(kPortLpt1);
    host.printerBytes[kPortLpt1].clear();
    ASSERT_EQ(Banner("-", odd, 5), kPrintDone);
    EXPECT_EQ(Port(kPortLpt1), expected) << odd;
  }
}

// The whole character set printed Small on profile 1 and read back from
// the stream dot by dot matches the font read by its decoder, each column
// twice: the interpreter and the decoder agree on every glyph command.
TEST_F(PrintTest, PrintedFontMatchesTheDecodedFont) {
  std::string all;
  for (int c = 32; c < 128; ++c) all += char(c);
  ASSERT_EQ(Banner(all.c_str(), 1, 1), kPrintDone);
  const BannerBands bands = ReadProfile1Banner(Port(kPortLpt1), 2, 575, 385);
  ASSERT_TRUE(bands.ok);
  std::vector<BannerColumn> expected;
  int startRow = 0;
  for (char c : all) {
    for (const BannerColumn& column : DecodeBannerGlyph(FindBannerGlyph(uint8_t(c)), &startRow)) {
      expected.push_back(column);
      expected.push_back(column);
    }
  }
  ASSERT_GE(bands.rows.size() * 8, expected.size());
  for (size_t i = 0; i < bands.rows.size() * 8; ++i) {
    for (int row = 0; row < kBannerRows; ++row) {
      const bool printed = (bands.rows[i / 8][size_t(row)] >> (7 - i % 8)) & 1;
      const bool wanted = i < expected.size() && expected[i][size_t(row)];
      ASSERT_EQ(printed, wanted) << "column " << i << " row " << row;
    }
  }
}

}  // namespace
