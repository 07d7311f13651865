// SPDX-License-Identifier: GPL-3.0-or-later
// A mixed fill and its Oops! in each display mode, read back through the
// video BIOS so that every mode's memory layout is seen the same way.
#include "colouring_fixture.h"
#include "platform/bios_video.h"

namespace {

class ColouringModeTest : public ColouringInModeTest {
 protected:
  // The picture area as the video BIOS reads it.
  static std::vector<uint8_t> Area() {
    std::vector<uint8_t> out;
    for (int y = 24; y < 24 + kPictureRows; ++y)
      for (int x = 20; x < 300; ++x) out.push_back(BiosReadDot(uint16_t(x), uint16_t(y)));
    return out;
  }
  // What the mix of f and s shows at screen (x, y): 2 x 1 cells of f and s
  // alternating along the row and from row to row. CGA4 takes the pattern
  // row's nibbles left to right (f f s s on even rows) and shows each colour
  // through its dither; EGA16 and TANDY16 take the row's low byte first, so
  // their even rows start with s s. MCGA256 shows the blended index 16s + f.
  static uint8_t MixPixel(DisplayMode mode, uint8_t f, uint8_t s, int x, int y) {
    if (mode == MCGA256) return uint8_t(16 * s + f);
    const bool firstPair = (x % 4 < 2) == (y % 2 == 0);
    if (mode != CGA4) return firstPair ? s : f;
    const uint8_t colour = firstPair ? f : s;
    return uint8_t((kCgaDither[colour][y & 1] >> (6 - 2 * (x % 4))) & 3);
  }
};

// A box of paper 9 rows high and 17 columns wide, inside a line frame, next
// to a second box that must stay bare.
TEST_P(ColouringModeTest, MixedFillPaintsTheCheckerboardAndOopsTakesItBack) {
  const std::string frame(40, '#');
  const std::string inside = "#" + std::string(17, '.') + "#" + std::string(17, '.') + "####";
  std::vector<std::string> art{frame};
  for (int r = 0; r < 9; ++r) art.push_back(inside);
  art.push_back(frame);
  Open(kFullPicture, art);
  const std::vector<uint8_t> bare = Area();

  currentColourByte = 0x25;
  Click(5, 4);
  const DisplayMode mode = GetParam().mode;
  const uint8_t paper = BiosReadDot(20 + 20, 24 + 1);
  for (int row = 0; row < 11; ++row) {
    for (int x = 0; x < 40; ++x) {
      const int sx = 20 + x, sy = 24 + row;
      const bool inFirstBox = row >= 1 && row <= 9 && x >= 1 && x <= 17;
      const bool inSecondBox = row >= 1 && row <= 9 && x >= 19 && x <= 35;
      const uint8_t got = BiosReadDot(uint16_t(sx), uint16_t(sy));
      if (inFirstBox) {
        ASSERT_EQ(got, MixPixel(mode, 2, 5, sx, sy)) << x << "," << row;
      } else if (inSecondBox) {
        ASSERT_EQ(got, paper) << x << "," << row;
      } else {
        ASSERT_EQ(got, 0) << "line at " << x << "," << row;
      }
    }
  }
  EXPECT_EQ(fillCount, 1);

  UndoLastChange();
  EXPECT_TRUE(Area() == bare) << "Oops! brings back the bare picture";
  EXPECT_EQ(fillCount, 0);
}

TEST_P(ColouringModeTest, PlainCellsAndTheirMixesOnThePalette) {
  SetViewport(kDrawingScreen);
  currentColourByte = 0x33;
  DrawPalette(currentColourByte);
  ToggleMix();
  const DisplayMode mode = GetParam().mode;
  // Every pixel of every cell shows the cell's colour mixed with 3.
  for (int cell = 0; cell < 16; ++cell) {
    const int x0 = 20 + 86 + 18 * (cell / 2), y0 = 4 + 167 + 13 * (cell % 2);
    for (int y = y0; y <= y0 + 9; ++y)
      for (int x = x0; x <= x0 + 11; ++x)
        ASSERT_EQ(BiosReadDot(uint16_t(x), uint16_t(y)), MixPixel(mode, uint8_t(cell), 3, x, y))
            << "cell " << cell << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ColouringModeTest, testing::ValuesIn(kModeCases),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
