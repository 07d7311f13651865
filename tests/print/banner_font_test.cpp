// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in banner font: its byte encoding and the shapes it must keep.
#include "print/banner_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lowest and highest inked row of a glyph, and its width in columns
// (gap included).
struct Extent {
  int low = 99, high = -1;
  size_t columns = 0;
};

Extent ExtentOf(char c) {
  int startRow = 0;
  const auto columns = DecodeBannerGlyph(FindBannerGlyph(uint8_t(c)), &startRow);
  Extent e;
  e.columns = columns.size();
  for (const auto& column : columns) {
    for (int row = 0; row < kBannerRows; ++row) {
      if (!column[size_t(row)]) continue;
      e.low = std::min(e.low, row);
      e.high = std::max(e.high, row);
    }
  }
  return e;
}

// Steps over one glyph string by the encoding's rules; false on a byte the
// encoding does not have.
bool SkipGlyph(const uint8_t** p, const uint8_t* end) {
  while (*p < end) {
    const uint8_t b = *(*p)++;
    if (b == kGlyphEnd) return true;
    if (b == 0xF0) return false;
    if (b == kGlyphStartRow || b == kGlyphRepeatLong) {
      if (*p >= end || **p == 0) return false;  // an operand of 0 would end the glyph early
      ++*p;
    }
  }
  return false;
}

TEST(BannerFont, ThreeGroupsOfThirtyTwoGlyphs) {
  for (int g = 0; g < 3; ++g) {
    const std::vector<uint8_t>& group = BannerFontGroup(g);
    const uint8_t* p = group.data();
    const uint8_t* end = p + group.size();
    for (int k = 0; k < 32; ++k) {
      ASSERT_EQ(FindBannerGlyph(uint8_t(32 * (g + 1) + k)), p) << "code " << 32 * (g + 1) + k;
      ASSERT_TRUE(SkipGlyph(&p, end)) << "code " << 32 * (g + 1) + k;
    }
    EXPECT_EQ(p, end) << "group " << g;
  }
}

TEST(BannerFont, GivenGlyphs) {
  const uint8_t dash[] = {0xFD, 0x26, 0x42, 0x44, 0x46, 0xFE, 0x0D, 0x82, 0x44, 0x84, 0x42, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(FindBannerGlyph('-'), FindBannerGlyph('-') + sizeof dash),
            std::vector<uint8_t>(dash, dash + sizeof dash));
  std::vector<uint8_t> space(20, 0xFF);
  space.push_back(0);
  EXPECT_EQ(std::vector<uint8_t>(FindBannerGlyph(' '), FindBannerGlyph(' ') + 21), space);
  // "A" is 52 columns wide, the gap included, as in the font it stands in for.
  int startRow = 0;
  EXPECT_EQ(DecodeBannerGlyph(FindBannerGlyph('A'), &startRow).size(), 52u);
}

// Bits 5 and 6 choose the group and bits 0 to 4 the glyph, bit 7 aside:
// 0xC1 prints as "A", 0xFF as 127; a code with bits 5 and 6 clear, below
// 32 or from 128 to 159, selects nothing.
TEST(BannerFont, GlyphChosenByBitsFiveAndSix) {
  for (int code : {0, 1, 31, 128, 0x85, 0x9F}) EXPECT_EQ(FindBannerGlyph(uint8_t(code)), nullptr) << code;
  const struct {
    int code;
    char same;
  } cases[] = {{32, ' '},   {64, '@'},   {96, '`'},   {127, 127},
               {0xA0, ' '}, {0xC1, 'A'}, {0xE1, 'a'}, {0xFF, 127}};
  for (const auto& c : cases) {
    EXPECT_NE(FindBannerGlyph(uint8_t(c.code)), nullptr) << c.code;
    EXPECT_EQ(FindBannerGlyph(uint8_t(c.code)), FindBannerGlyph(uint8_t(c.same))) << c.code;
  }
}

// Capitals and digits stand on row 20 and are 57 rows tall; small letters
// stand on row 20; descenders reach row 1; nothing leaves rows 1 to 80.
TEST(BannerFont, GlyphsKeepToTheirRows) {
  for (int code = 33; code < 128; ++code) {
    if (code == '-') continue;
    const Extent e = ExtentOf(char(code));
    EXPECT_GE(e.low, 1) << char(code);
    EXPECT_LE(e.high, 80) << char(code);
    EXPECT_GT(e.columns, 5u) << char(code);
  }
  for (char c : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789")) {
    const Extent e = ExtentOf(c);
    EXPECT_EQ(e.low, kBannerBaseRow) << c;
    EXPECT_EQ(e.high, kBannerCapTopRow) << c;
  }
  EXPECT_LT(ExtentOf('Q').low, kBannerBaseRow);
  for (char c : std::string("acemnorsuvwxz")) EXPECT_EQ(ExtentOf(c).low, kBannerBaseRow) << c;
  for (char c : std::string("gjpqy")) EXPECT_EQ(ExtentOf(c).low, 1) << c;
  EXPECT_EQ(ExtentOf(' ').columns, 25u);
  EXPECT_EQ(ExtentOf('-').columns, 23u);
}

}  // namespace
