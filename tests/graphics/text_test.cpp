// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the screen font: shifts, widening, clipping and faulty fonts.
#include "graphics/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/font_file.h"
#include "graphics/video_layout.h"
#include "graphics_fixture.h"

namespace {

// A small fixture font: cells 11 pixels wide (two bytes a row) and 3 rows
// high. Glyph 'A' spans both bytes, glyph 200 is a lone pixel at the right.
std::vector<uint8_t> FixtureFont(int cellWidth = 11, int cellHeight = 3) {
  FontGlyphs f;
  f.cellWidth = cellWidth;
  f.cellHeight = cellHeight;
  for (int code = 0; code < 256; ++code) {
    f.advance[code] = 7;
    f.ink[code].assign(size_t(cellWidth * cellHeight), false);
  }
  auto set = [&](int code, int x, int y) { f.ink[code][size_t(y * cellWidth + x)] = true; };
  for (int x = 0; x < cellWidth; x += 2) set('A', x, 0);
  for (int x = 1; x < cellWidth; x += 3) set('A', x, 1);
  set('A', 0, 2);
  set('A', cellWidth - 1, 2);
  set(200, cellWidth - 1, 1);
  f.advance[200] = 12;
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodeScreenFont(f, &bytes, &error)) << error;
  return bytes;
}

bool InkAt(const std::vector<uint8_t>& font, int code, int x, int y) {
  const int rowBytes = (((font[0] + 96) & 255) + 7) / 8;
  const int glyphBytes = rowBytes * font[1];
  return font[258 + code * glyphBytes + y * rowBytes + x / 8] & (0x80 >> (x % 8));
}

uint8_t TextColour(DisplayMode mode) { return mode == CGA4 ? 3 : mode == MCGA256 ? 255 : 15; }

class TextTest : public GraphicsTest, public testing::WithParamInterface<DisplayMode> {};

TEST_P(TextTest, GlyphAtEverySubByteOffsetOnlyAddsInk) {
  Enter(GetParam());
  std::vector<uint8_t> font = FixtureFont();
  SetScreenFont(font.data(), uint32_t(font.size()));
  SetViewport(kDrawingScreen);
  for (int s = 0; s < 8; ++s) {
    for (const char* text : {"A", "\xC8"}) {
      SCOPED_TRACE(testing::Message() << "offset " << s << " code " << int(uint8_t(text[0])));
      PaintNoise(uint32_t(s + 1));
      std::vector<uint8_t> expected = Screen();
      const int x = 40 + s, y = 11;  // screen (60 + s, 15): every sub-byte offset of EGA16
      for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 11; ++gx)
          if (InkAt(font, uint8_t(text[0]), gx, gy))
            expected[(y + 4 + gy) * 320 + 20 + x + gx] = TextColour(GetParam());
      MoveTo(int16_t(x), int16_t(y));
      DrawText(text);
      EXPECT_EQ(Differences(Screen(), expected), std::vector<std::string>{});
      int16_t px, py;
      GetPosition(&px, &py);
      EXPECT_EQ(px, x + TextWidth(text));
      EXPECT_EQ(py, y);
    }
  }
  if (GetParam() == EGA16) {
    EXPECT_EQ(machine->video.GraphicsRegister(kGcBitMask), 0xFF);
    EXPECT_EQ(machine->video.GraphicsRegister(kGcEnableSetReset), 0x00);
  }
}

TEST_P(TextTest, TextAtTheScreenEdgesIsCutThere) {
  Enter(GetParam());
  std::vector<uint8_t> font = FixtureFont();
  SetScreenFont(font.data(), uint32_t(font.size()));
  PaintNoise(9);
  std::vector<uint8_t> expected = Screen();
  const std::vector<uint8_t> memoryBefore(machine->video.CgaMemory(), machine->video.CgaMemory() + 0x8000);
  std::vector<uint8_t> planes;
  for (int p = 0; p < 4; ++p)
    planes.insert(planes.end(), machine->video.Plane(p) + 8000, machine->video.Plane(p) + 16384);
  // Right edge of the last row, below the last row, left of column 0.
  const struct { int x, y; } places[] = {{314, 198}, {100, 199}, {-5, 50}, {310, -2}};
  for (const auto& p : places) {
    for (int gy = 0; gy < 3; ++gy)
      for (int gx = 0; gx < 11; ++gx) {
        const int x = p.x + gx, y = p.y + gy;
        if (x >= 0 && x < 320 && y >= 0 && y < 200 && InkAt(font, 'A', gx, gy))
          expected[y * 320 + x] = TextColour(GetParam());
      }
    MoveTo(int16_t(p.x), int16_t(p.y));
    DrawText("A");
  }
  EXPECT_EQ(Differences(Screen(), expected), std::vector<std::string>{});
  if (GetParam() == EGA16) {
    std::vector<uint8_t> after;
    for (int q = 0; q < 4; ++q)
      after.insert(after.end(), machine->video.Plane(q) + 8000, machine->video.Plane(q) + 16384);
    EXPECT_EQ(after, planes) << "off-screen EGA memory untouched";
  } else if (GetParam() == CGA4) {
    // The bytes between and after the two banks' rows are not screen.
    for (int i : {8000, 8100, 8191, 16192, 16383, 16384, 30000})
      EXPECT_EQ(machine->video.CgaMemory()[i], memoryBefore[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextTest, testing::ValuesIn(kAllModes), ModeName);

TEST_F(GraphicsTest, WidthAndPositionFollowTheAdvanceTable) {
  Enter(EGA16);
  std::vector<uint8_t> font = FixtureFont();
  SetScreenFont(font.data(), uint32_t(font.size()));
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("AA\xC8"), 7 + 7 + 12);
  MoveTo(10, 20);
  const std::vector<uint8_t> before = Screen();
  DrawText("");
  int16_t x, y;
  GetPosition(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(Screen(), before);
}

// EGA text paints colour 15 through set/reset: one bit-mask write per byte
// and never a plane switch.
TEST_F(GraphicsTest, EgaTextWritesOneBitMaskPerByteAndNoMapMask) {
  Enter(EGA16);
  std::vector<uint8_t> font = FixtureFont();
  SetScreenFont(font.data(), uint32_t(font.size()));
  MoveTo(13, 20);
  machine->tracePorts = true;
  DrawText("AA");
  machine->tracePorts = false;
  int bitMaskWrites = 0, mapMaskWrites = 0;
  for (size_t i = 1; i < machine->portTrace.size(); ++i) {
    const auto& a = machine->portTrace[i - 1];
    bitMaskWrites += a.out && a.port == 0x3CE && a.value == 8 && machine->portTrace[i].port == 0x3CF;
    mapMaskWrites += a.out && a.port == 0x3C4;
  }
  // Two glyphs of 3 rows, each row R + 1 = 3 bytes, and the final reset.
  EXPECT_EQ(bitMaskWrites, 2 * 3 * 3 + 1);
  EXPECT_EQ(mapMaskWrites, 0);
}

TEST_F(GraphicsTest, CgaInkIsValueThreeOnAnyBackground) {
  Enter(CGA4);
  std::vector<uint8_t> font = FixtureFont();
  SetScreenFont(font.data(), uint32_t(font.size()));
  for (uint8_t colour : {1, 4, 6, 9}) {
    SetColour(colour);
    FillRect(0, 0, 40, 5);
    MoveTo(3, 1);
    DrawText("A");
    EXPECT_EQ(Pixel(3, 1), 3);
    EXPECT_EQ(Pixel(5, 1), 3);
  }
}

// A font file cut short or with too wide a cell is kept memory-safe: only
// glyphs it holds in full are drawn, and at most 24 pixels of each row.
TEST_F(GraphicsTest, FaultyFontsDrawOnlyWhatTheyHold) {
  Enter(MCGA256);
  std::vector<uint8_t> font = FixtureFont();
  const uint32_t glyphBytes = 2 * 3;
  // Holds the glyphs up to 'A' (65) but not 200.
  std::vector<uint8_t> cut(font.begin(), font.begin() + 258 + 66 * glyphBytes);
  SetScreenFont(cut.data(), uint32_t(cut.size()));
  MoveTo(0, 0);
  DrawText(
      "\xC8"
      "A");
  EXPECT_EQ(Pixel(10, 1), 0) << "glyph 200 lies beyond the file";
  EXPECT_EQ(Pixel(12, 0), 255) << "A after it is drawn at its advanced place";
  std::vector<uint8_t> header(font.begin(), font.begin() + 100);
  SetScreenFont(header.data(), uint32_t(header.size()));
  EXPECT_EQ(TextWidth("AA"), 0);
  DrawText("A");

  // A 40-pixel cell: the rows are five bytes, of which three are drawn.
  std::vector<uint8_t> wide(258 + 256 * 5, 0);
  wide[0] = uint8_t(40 - 96);
  wide[1] = 1;
  wide[2 + 'W'] = 40;
  std::memset(&wide[258 + 'W' * 5], 0xFF, 5);
  SetScreenFont(wide.data(), uint32_t(wide.size()));
  MoveTo(100, 50);
  DrawText("W");
  EXPECT_EQ(Pixel(123, 50), 255);
  EXPECT_EQ(Pixel(124, 50), 0);

  // 24 x 90 cells make a glyph size of 270, which wraps to 14: the glyphs
  // overlap, and those near the end would read 270 bytes past their start.
  std::vector<uint8_t> wrapped(258 + 256 * 14, 0xFF);
  wrapped[0] = uint8_t(24 - 96);
  wrapped[1] = 90;
  SetScreenFont(wrapped.data(), uint32_t(wrapped.size()));
  MoveTo(200, 100);
  DrawText("\xFF");
  EXPECT_EQ(Pixel(200, 100), 0) << "glyph 255 runs past the file";
  MoveTo(200, 100);
  DrawText("\x01");
  EXPECT_EQ(Pixel(200, 100), 255) << "glyph 1 lies inside it";
}

TEST_F(GraphicsTest, BookFontFitsTheScreenTexts) {
  LoadBuiltFont();
  FontGlyphs f;
  std::string error;
  ASSERT_TRUE(DecodeScreenFont(fontBytes, &f, &error)) << error;
  EXPECT_LE(f.cellWidth, 24);
  EXPECT_LE(f.cellHeight, 10) << "dialog lines are 10 rows apart";
  // Line 1 of the erase question starts at x 24 and must end before the
  // Yes button's outline at x 196.
  EXPECT_LE(TextWidth("Do you want to erase the colors"), 196 - 24);
  EXPECT_GT(TextWidth("i"), 0);
  EXPECT_GT(TextWidth("M"), TextWidth("i"));
}

}  // namespace
