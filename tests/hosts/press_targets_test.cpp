// SPDX-License-Identifier: GPL-3.0-or-later
// The targets a host helps a finger hit: the same rectangles as the
// program's own tables, a tap in a gap moved onto the nearest target within
// reach, and the drawing screen told apart from other screens by its frame.
#include "host/common/press_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/drawing_screen_geometry.h"
#include "screen/screen_layout.h"
#include "setup/setup_record.h"
#include "support/test_platform.h"

namespace {

// The palette cell the program picks for a press at a screen pixel, as
// its palette command computes it.
int ProgramCell(int x, int y) {
  const int dx = x - kDrawingScreenX - kPaletteArea.x1;
  const int dy = y - kDrawingScreenY - kPaletteArea.y1;
  const int column = std::min(dx / kPaletteCellPitchX, kPaletteColumns - 1);
  const int row = std::min(dy / kPaletteCellPitchY, kPaletteRows - 1);
  return 2 * column + row;
}

}  // namespace

TEST(PressTargets, AreTheProgramsButtonsMixAndPaletteCells) {
  const auto& targets = PressTargets();
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(targets[size_t(b)].kind, PressTarget::kButton);
    EXPECT_EQ(targets[size_t(b)].number, b + 1);
    EXPECT_EQ(targets[size_t(b)].rect, OnScreen(kBarButtons[b].rect)) << "bar button " << b + 1;
  }
  EXPECT_EQ(targets.back().kind, PressTarget::kMix);
  EXPECT_EQ(targets.back().rect, OnScreen(kMixButton));
  EXPECT_EQ(kPictureOnScreen, OnScreen(kPictureArea));
  EXPECT_EQ(kTitleBoxOnScreen, OnScreen(kTitleBox));
  // Every pixel of the palette lies in exactly the cell the program picks.
  const OverlayRect palette = OnScreen(kPaletteArea);
  for (int y = palette.y1; y <= palette.y2; ++y)
    for (int x = palette.x1; x <= palette.x2; ++x) {
      const PressTarget* t = TargetAt(x, y);
      ASSERT_NE(t, nullptr) << x << "," << y;
      ASSERT_EQ(t->kind, PressTarget::kPaletteCell) << x << "," << y;
      ASSERT_EQ(t->number, ProgramCell(x, y)) << x << "," << y;
    }
}

TEST(PressTargets, ATapInAGapMovesOntoTheNearestTargetWithinReach) {
  struct Case {
    const char* where;
    int x, y;
    bool moves;
    int toX, toY;
  };
  const Case cases[] = {
      {"on a palette cell", 185, 187, false, 0, 0},
      {"in the picture, by the palette", 185, 167, false, 0, 0},
      {"in the picture, under a button", 50, 24, false, 0, 0},
      {"on the title box's edge", 99, 180, false, 0, 0},
      {"below the lower palette row", 185, 198, true, 185, 195},
      {"in the gap under the bar, below a button", 50, 23, true, 50, 22},
      {"between the picture and the palette", 150, 168, true, 150, 169},
      {"between buttons 1 and 2, nearer 2", 45, 10, true, 46, 10},
      {"between buttons 1 and 2, nearer 1", 44, 10, true, 43, 10},
      {"above the bar", 100, 1, true, 100, 4},
      {"left of the previous button", 17, 12, true, 20, 12},
      {"beside the title box rather than the palette", 100, 180, false, 0, 0},
      {"beside the palette rather than the title box", 101, 180, true, 102, 180},
      {"between the colour box and Mix", 280, 180, true, 282, 180},
      {"the colour box's middle: too far from all", 265, 182, false, 0, 0},
      {"the left border, beyond reach", 10, 168, false, 0, 0},
      {"a corner below and right of Mix, beyond reach", 303, 199, false, 0, 0},
      {"a corner below and right of Mix, within reach", 302, 197, true, 299, 195},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const auto moved = NearMissPress(c.x, c.y);
    ASSERT_EQ(moved.has_value(), c.moves);
    if (!moved) continue;
    EXPECT_EQ(moved->x, c.toX);
    EXPECT_EQ(moved->y, c.toY);
    EXPECT_NE(TargetAt(moved->x, moved->y), nullptr);
  }
}

class DrawingScreenFrame : public PlatformTest {};

TEST_F(DrawingScreenFrame, IsToldFromOtherScreensInEveryDisplayMode) {
  std::vector<uint8_t> rgb(size_t(machine::kFramePixels) * 3);
  machine->video.RenderFrame(rgb.data());
  EXPECT_FALSE(ShowsDrawingScreen(rgb.data())) << "the blank screen before a mode is set";
  for (uint8_t choice = 1; choice <= 4; ++choice) {
    SCOPED_TRACE(int(choice));
    setupParams.displayChoice = choice;
    SetUpDrawingDisplay();
    machine->video.RenderFrame(rgb.data());
    EXPECT_TRUE(ShowsDrawingScreen(rgb.data()));
    // The pointer (16 x 16 at most) over buttons 1 and 2 and the gap
    // between them leaves it the drawing screen; the bar painted over in
    // the frames' colour does not.
    std::vector<uint8_t> covered = rgb;
    std::vector<uint8_t> painted = rgb;
    for (int y = 4; y < 23; ++y)
      for (int x = 0; x < 320; ++x) {
        const size_t at = (size_t(y) * 320 + size_t(x)) * 3;
        if (x >= 36 && x < 52 && y < 20) covered[at] ^= 0x80;
        for (int c = 0; c < 3; ++c) painted[at + size_t(c)] = rgb[(size_t(4) * 320 + 20) * 3 + size_t(c)];
      }
    EXPECT_TRUE(ShowsDrawingScreen(covered.data()));
    EXPECT_FALSE(ShowsDrawingScreen(painted.data()));
  }
}
