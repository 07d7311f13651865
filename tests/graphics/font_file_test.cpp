// SPDX-License-Identifier: GPL-3.0-or-later
// The screen font file: encoding and decoding in pairs, and the files the
// decoder refuses.
#include "graphics/font_file.h"

#include <gtest/gtest.h>

namespace {

// Sizes are not checked here, so the tests can also build cells that the encoder must refuse.
// Advances run from 0 to 24 and repeat.
FontGlyphs Sample(int cellWidth, int cellHeight) {
  FontGlyphs f;
  f.cellWidth = cellWidth;
  f.cellHeight = cellHeight;
  for (int code = 0; code < 256; ++code) {
    f.advance[code] = uint8_t(code % 25);
    f.ink[code].assign(size_t(cellWidth * cellHeight), false);
    // A different scatter of ink in every glyph, reaching the last column.
    for (size_t i = 0; i < f.ink[code].size(); ++i) f.ink[code][i] = (i * 7 + size_t(code)) % 5 == 0;
    // This is the last pixel of the top row. In a cell 9 wide it falls in the second byte of the
    // row, so a codec that drops the partly used byte is caught.
    f.ink[code][size_t(cellWidth - 1)] = true;
  }
  return f;
}

TEST(FontFile, RoundTripKeepsEveryPixelAndWidth) {
  // The widths lie on both sides of the byte limits: 8 takes one byte a row, 9 takes two, and 17
  // and 24 take three.
  for (const auto& [w, h] : {std::pair{1, 1}, {7, 9}, {8, 10}, {9, 10}, {17, 12}, {24, 10}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const FontGlyphs f = Sample(w, h);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodeScreenFont(f, &bytes, &error)) << error;
    const int rowBytes = (w + 7) / 8;
    // Two size bytes and 256 advances make the 258. A 9 x 10 cell adds 256 x 2 x 10, which gives
    // 5378 bytes.
    ASSERT_EQ(bytes.size(), 258u + 256u * rowBytes * h);
    // The code wraps in a byte: width 7 is stored as 167, and 167 + 96 = 263 comes back to 7.
    EXPECT_EQ((bytes[0] + 96) & 0xFF, w) << "width code is the width less 96";
    FontGlyphs back;
    ASSERT_TRUE(DecodeScreenFont(bytes, &back, &error)) << error;
    EXPECT_EQ(back.cellWidth, w);
    EXPECT_EQ(back.cellHeight, h);
    for (int code = 0; code < 256; ++code) {
      ASSERT_EQ(back.advance[code], f.advance[code]) << code;
      ASSERT_EQ(back.ink[code], f.ink[code]) << code;
    }
  }
}

TEST(FontFile, LayoutsThatDoNotFitAreRefused) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeScreenFont(Sample(25, 4), &bytes, &error)) << "wider than 24";
  EXPECT_FALSE(EncodeScreenFont(Sample(24, 86), &bytes, &error)) << "3 x 86 = 258 bytes a glyph";
  EXPECT_TRUE(EncodeScreenFont(Sample(24, 85), &bytes, &error)) << "3 x 85 = 255 still fits";
}

TEST(FontFile, FaultyFilesAreRefusedWithAReason) {
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(EncodeScreenFont(Sample(9, 10), &good, &error));
  // Builds an otherwise zero file of a chosen size, so that its length can agree with the header
  // and only the cell size is at fault. For 24 x 90 a glyph needs 270 bytes, which wraps to 14 in
  // a byte, and the file is sized for that 14.
  auto header = [](int width, int height, size_t size) {
    std::vector<uint8_t> b(size, 0);
    b[0] = uint8_t(width - 96);
    b[1] = uint8_t(height);
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 257)},
      {"one glyph byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"cell 25 wide", header(25, 1, 258 + 256 * 4)},
      {"glyph size wraps past 255", header(24, 90, 258 + 256 * 14)},
  };
  for (const auto& c : cases) {
    FontGlyphs f;
    // A message left by the previous case would otherwise satisfy the check for a reason.
    error.clear();
    EXPECT_FALSE(DecodeScreenFont(c.bytes, &f, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
