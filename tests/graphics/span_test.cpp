// SPDX-License-Identifier: GPL-3.0-or-later
// Spans, rectangles and the picture-area copy, in every display mode.
#include <gtest/gtest.h>

#include "graphics/video_layout.h"
#include "graphics_fixture.h"

namespace {

// A pattern whose four indices differ on every row, so that any slip of the
// phase or the row shows.
constexpr uint16_t kMixedRows[8] = {0x1234, 0x5678, 0x9ABC, 0xDEF1, 0x2468, 0xACE0, 0x1357, 0x9BDF};

// Colour the pattern gives pixel (x, y), worked out from the documented
// layout of a pattern row in each mode.
uint8_t PatternPixel(DisplayMode mode, const uint16_t rows[8], int x, int y) {
  const uint16_t row = rows[mode == MCGA256 ? 0 : y % 8];
  auto nibble = [&](int k) { return (row >> (12 - 4 * k)) & 15; };  // k = 0 for A .. 3 for D
  switch (mode) {
    case MCGA256:
      return x % 2 ? uint8_t(row >> 8) : uint8_t(row);
    case CGA4: {
      // The dither table as documented, pixels left to right.
      static constexpr uint8_t kEven[16][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}, {1, 2, 1, 2},
                                               {2, 2, 2, 2}, {0, 2, 0, 2}, {0, 0, 2, 0}, {0, 3, 0, 3},
                                               {0, 0, 3, 0}, {3, 2, 3, 1}, {0, 0, 1, 0}, {3, 1, 3, 1},
                                               {3, 2, 3, 2}, {3, 3, 1, 3}, {3, 3, 2, 3}, {3, 3, 3, 3}};
      static constexpr uint8_t kOdd[16][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {2, 1, 2, 1},
                                              {2, 2, 2, 2}, {2, 0, 2, 0}, {2, 0, 0, 0}, {3, 0, 3, 0},
                                              {3, 0, 0, 0}, {1, 3, 2, 3}, {1, 0, 0, 0}, {1, 3, 1, 3},
                                              {2, 3, 2, 3}, {1, 3, 3, 3}, {2, 3, 3, 3}, {3, 3, 3, 3}};
      const int k = x % 4;
      return y % 2 ? kOdd[nibble(k)][k] : kEven[nibble(k)][k];
    }
    default: {
      static constexpr int kIndexOf[4] = {2, 3, 0, 1};  // x mod 4 -> C, D, A, B
      return uint8_t(nibble(kIndexOf[x % 4]));
    }
  }
}

void ExpectEgaResting(const machine::VideoHardware& v) {
  EXPECT_EQ(v.SequencerRegister(kSeqMapMask), 0x0F);
  EXPECT_EQ(v.GraphicsRegister(kGcMode), 0x00);
  EXPECT_EQ(v.GraphicsRegister(kGcDataRotate), 0x00);
  EXPECT_EQ(v.GraphicsRegister(kGcReadMapSelect), 0x00);
  EXPECT_EQ(v.GraphicsRegister(kGcBitMask), 0xFF);
  EXPECT_EQ(v.GraphicsRegister(kGcEnableSetReset), 0x00);
}

class SpanTest : public GraphicsTest, public testing::WithParamInterface<DisplayMode> {};

struct SpanCase {
  int x0, x1, alignment;
  int paintedFrom, paintedTo;  // after alignment
};

TEST_P(SpanTest, ReplacePaintsExactlyTheAlignedPixels) {
  const SpanCase cases[] = {
      {5, 5, 0, 5, 5},         {3, 6, 0, 3, 6},       {0, 319, 0, 0, 319}, {9, 14, 0, 9, 14},
      {7, 8, 0, 7, 8},         {13, 250, 0, 13, 250}, {16, 31, 0, 16, 31}, {5, 5, 1, 4, 5},
      {6, 6, 1, 6, 7},         {3, 10, 1, 2, 11},     {1, 318, 1, 0, 319}, {9, 9, 3, 8, 15},
      {317, 319, 0, 317, 319},
  };
  Enter(GetParam());
  SetPattern(kMixedRows);
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "span " << c.x0 << ".." << c.x1 << " alignment " << c.alignment);
    for (int y : {0, 1, 6, 199}) {
      PaintNoise(uint32_t(c.x0 * 7 + y));
      std::vector<uint8_t> expected = Screen();
      for (int x = c.paintedFrom; x <= c.paintedTo; ++x)
        expected[y * 320 + x] = PatternPixel(GetParam(), kMixedRows, x, y);
      SetSpanAlignment(c.alignment);
      FillSpan(int16_t(c.x0), int16_t(y), int16_t(c.x1));
      EXPECT_EQ(Differences(Screen(), expected), std::vector<std::string>{}) << "row " << y;
    }
  }
  if (GetParam() == EGA16) ExpectEgaResting(machine->video);
}

TEST_P(SpanTest, ExclusiveOrTwiceRestoresAndColour15Inverts) {
  Enter(GetParam());
  PaintNoise(3);
  const std::vector<uint8_t> before = Screen();
  const uint8_t top = GetParam() == CGA4 ? 3 : GetParam() == MCGA256 ? 255 : 15;
  SetWriteMode(3);
  SetColour(15);
  FillRect(3, 2, 250, 9);
  const std::vector<uint8_t> inverted = Screen();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 3 && x <= 250 && y >= 2 && y <= 9;
      ASSERT_EQ(inverted[y * 320 + x], inside ? top - before[y * 320 + x] : before[y * 320 + x])
          << x << "," << y;
    }
  }
  SetPattern(kMixedRows);
  FillRect(1, 20, 200, 40);
  FillRect(1, 20, 200, 40);
  SetColour(15);
  FillRect(3, 2, 250, 9);
  EXPECT_EQ(Differences(Screen(), before), std::vector<std::string>{});
  if (GetParam() == EGA16) ExpectEgaResting(machine->video);
}

TEST_P(SpanTest, ReversedAndOffScreenSpansWriteNothing) {
  Enter(GetParam());
  PaintNoise(5);
  const std::vector<uint8_t> before = Screen();
  SetColour(9);
  FillSpan(40, 10, 39);
  FillSpan(100, 200, 120);
  FillSpan(100, -1, 120);
  FillRect(10, 30, 5, 40);   // x1 < x0
  FillRect(10, 40, 20, 30);  // y1 < y0
  EXPECT_EQ(Differences(Screen(), before), std::vector<std::string>{});
  if (GetParam() == EGA16) {
    // The pattern scratch byte is the only off-screen byte a span may touch.
    for (int p = 0; p < 4; ++p)
      for (int i = 8001; i < 16384; ++i) ASSERT_EQ(machine->video.Plane(p)[i], 0) << p << ":" << i;
  }
}

TEST_P(SpanTest, FrameOnTheDrawingScreenHasDoubleVerticalEdges) {
  Enter(GetParam());
  SetViewport(kDrawingScreen);
  SetSpanAlignment(1);
  SetColour(0);
  FillRect(0, 0, 279, 191);
  SetColour(15);
  FrameRect(82, 165, 101, 178);  // a palette frame; screen x 102..121
  const uint8_t white = GetParam() == CGA4 ? 3 : GetParam() == MCGA256 ? 255 : 15;
  const int y0 = 169, y1 = 182;
  for (int x = 100; x <= 124; ++x) {
    const bool edge = x >= 102 && x <= 121;
    EXPECT_EQ(Pixel(x, y0) == white, edge) << x;
    EXPECT_EQ(Pixel(x, y0 - 1) == white, false) << x;
    EXPECT_EQ(Pixel(x, 175) == white, x == 102 || x == 103 || x == 120 || x == 121) << x;
  }
  EXPECT_EQ(Pixel(110, y1), white);
  EXPECT_NE(Pixel(110, y1 + 1), white);
}

TEST_P(SpanTest, PictureAreaComesBackAfterDrawing) {
  Enter(GetParam());
  PaintNoise(11);
  std::vector<uint8_t> store(46080, 0xEE);
  const std::vector<uint8_t> saved = Screen();
  SavePictureArea(store.data());
  SetColour(12);
  FillRect(0, 0, 319, 199);
  std::vector<uint8_t> expected = Screen();
  for (int y = 24; y < 168; ++y)
    for (int x = 0; x < 320; ++x) expected[y * 320 + x] = saved[y * 320 + x];
  RestorePictureArea(store.data());
  EXPECT_EQ(Differences(Screen(), expected), std::vector<std::string>{});
  if (GetParam() == EGA16) {
    EXPECT_EQ(store, std::vector<uint8_t>(46080, 0xEE)) << "EGA16 keeps the copy in video memory";
    ExpectEgaResting(machine->video);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SpanTest, testing::ValuesIn(kAllModes), ModeName);

TEST_F(GraphicsTest, McgaUsesOnlyPatternRowZero) {
  Enter(MCGA256);
  uint16_t rows[8] = {0x5207, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777};
  SetPattern(rows);
  FillRect(0, 0, 9, 9);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(Pixel(0, y), 0x07);
    EXPECT_EQ(Pixel(1, y), 0x52);
  }
}

// Every colour of a plain fill in CGA4, on an even and an odd screen row,
// as the bytes of the documented dither table.
TEST_F(GraphicsTest, CgaPlainColoursFillWithTheirDitherBytes) {
  static constexpr uint8_t kEvenOdd[16][2] = {{0x00, 0x00}, {0x55, 0x55}, {0x11, 0x44}, {0x66, 0x99},
                                              {0xAA, 0xAA}, {0x22, 0x88}, {0x08, 0x80}, {0x33, 0xCC},
                                              {0x0C, 0xC0}, {0xED, 0x7B}, {0x04, 0x40}, {0xDD, 0x77},
                                              {0xEE, 0xBB}, {0xF7, 0x7F}, {0xFB, 0xBF}, {0xFF, 0xFF}};
  Enter(CGA4);
  for (int c = 0; c < 16; ++c) {
    SetColour(uint8_t(c));
    for (int y : {6, 13}) {
      FillSpan(0, int16_t(y), 319);
      const uint8_t* row = machine->video.CgaMemory() + (y % 2) * 8192 + (y / 2) * 80;
      for (int i : {0, 1, 40, 79}) EXPECT_EQ(row[i], kEvenOdd[c][y % 2]) << "colour " << c << " row " << y;
    }
  }
}

TEST_F(GraphicsTest, CgaColourSixIsASparseDither) {
  Enter(CGA4);
  SetColour(6);
  FillRect(0, 0, 319, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(x, y), x % 4 == (y % 2 ? 0 : 2) ? 2 : 0) << x << "," << y;
}

}  // namespace

namespace {

// The port writes of one EGA span, as (port, value) pairs.
std::vector<std::pair<uint16_t, uint8_t>> EgaSpanWrites(machine::Machine& m, int x0, int x1) {
  m.portTrace.clear();
  m.tracePorts = true;
  FillSpan(int16_t(x0), 10, int16_t(x1));
  m.tracePorts = false;
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  for (const auto& a : m.portTrace)
    if (a.out) writes.push_back({a.port, a.value});
  return writes;
}

// Replace: the scratch byte takes the pattern's four colours through bit
// masks 88h, 44h, 22h, 11h on the data port alone, and the middle of a span
// costs no register writes at all (write mode 1 copies the latches).
TEST_F(GraphicsTest, EgaReplaceLoadsTheScratchAndCopiesLatchesInTheMiddle) {
  Enter(EGA16);
  const uint16_t rows[8] = {0x5A3C, 0x5A3C, 0x5A3C, 0x5A3C, 0x5A3C, 0x5A3C, 0x5A3C, 0x5A3C};
  SetPattern(rows);
  const auto wide = EgaSpanWrites(*machine, 3, 316);
  const auto narrow = EgaSpanWrites(*machine, 3, 12);
  EXPECT_EQ(wide.size(), narrow.size()) << "38 middle bytes, no extra register writes";
  std::vector<uint8_t> dataPortAlone;
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i].first == 0x3CF && (i == 0 || wide[i - 1].first != 0x3CE))
      dataPortAlone.push_back(wide[i].second);
  }
  EXPECT_EQ(dataPortAlone, (std::vector<uint8_t>{0x88, 0x44, 0x22, 0x11}));
  // Mode 1 is set once, for the middle bytes.
  int modeOne = 0;
  for (size_t i = 1; i < wide.size(); ++i)
    modeOne += wide[i - 1] == std::pair<uint16_t, uint8_t>{0x3CE, 5} && wide[i].second == 1;
  EXPECT_EQ(modeOne, 1);
}

// Exclusive-or: only the planes of the colour's bits are enabled, and Data
// Rotate selects the XOR function (18h) for the span.
TEST_F(GraphicsTest, EgaExclusiveOrUsesMapMaskAndDataRotate) {
  Enter(EGA16);
  SetWriteMode(3);
  SetColour(9);
  const auto writes = EgaSpanWrites(*machine, 0, 319);
  const std::vector<std::pair<uint16_t, uint8_t>> head(writes.begin(), writes.begin() + 4);
  EXPECT_EQ(head,
            (std::vector<std::pair<uint16_t, uint8_t>>{{0x3C4, 2}, {0x3C5, 9}, {0x3CE, 3}, {0x3CF, 0x18}}));
  const auto narrow = EgaSpanWrites(*machine, 0, 15);
  EXPECT_EQ(writes.size(), narrow.size()) << "middle bytes need no register writes";
  ExpectEgaResting(machine->video);
}

}  // namespace
