// SPDX-License-Identifier: GPL-3.0-or-later
// The hit tests of the drawing screen on the hit position, at the edges of
// the areas, with and without the description switch.
#include "screen/hit_areas.h"

#include <gtest/gtest.h>

#include "graphics/primitives.h"
#include "input/pointer.h"
#include "resources/program_options.h"
#include "support/test_platform.h"

namespace {

struct HitCase {
  int16_t x, y;
  int16_t button;  // ButtonAt
  int16_t shape;   // PointerShapeArea
  bool palette, picture;
};

class HitAreasTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    SetViewport(kDrawingScreen);
  }
  void Check(const HitCase& c) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
    MoveTo(c.x, c.y);
    EXPECT_EQ(ButtonAt(), c.button);
    EXPECT_EQ(PointerShapeArea(), c.shape);
    EXPECT_EQ(InPalette(), c.palette);
    EXPECT_EQ(InPicture(), c.picture);
  }
};

}  // namespace

TEST_F(HitAreasTest, EachSpotBelongsToItsArea) {
  const HitCase cases[] = {
      {23, 18, 1, 8, false, false},  // button 1's far corner
      {24, 10, 0, 8, false, false},  // the bar between buttons 1 and 2
      {26, 0, 2, 8, false, false},
      {107, 9, 3, 8, false, false},
      {110, 18, 4, 8, false, false},
      {223, 9, 5, 8, false, false},
      {226, 9, 0, 8, false, false},  // between Stop and Oops!
      {279, 0, 6, 8, false, false},
      {0, 19, 0, 0, false, false},  // the gap above the picture
      {0, 20, 0, 0, false, true},
      {279, 163, 0, 0, false, true},
      {100, 164, 0, 0, false, false},  // the gap below it
      {0, 170, 0, 0, false, false},    // title box, no description switch
      {82, 165, 0, 0, true, false},
      {226, 191, 0, 0, true, false},  // the palette reaches into the colour box
      {227, 180, 0, 0, false, false},
      {262, 165, 7, 7, false, false},
      {279, 191, 7, 7, false, false},
      {-1, 10, 0, 0, false, false},
  };
  for (const HitCase& c : cases) Check(c);
}

TEST_F(HitAreasTest, TitleBoxIsAButtonOnlyWithDescriptions) {
  programOptions.descriptions = 1;
  Check({0, 170, 9, 9, false, false});
  Check({79, 191, 9, 9, false, false});
  Check({80, 191, 0, 0, false, false});
}

TEST_F(HitAreasTest, HitPositionIsThePointerInViewportCoordinates) {
  CurrentInput.pointerX = 20 + 23;
  CurrentInput.pointerY = 4 + 18;
  SetHitPosition();
  EXPECT_EQ(ButtonAt(), 1);
  CurrentInput.pointerX = 20 + 24;
  SetHitPosition();
  EXPECT_EQ(ButtonAt(), 0);
  EXPECT_EQ(PointerShapeArea(), 8);
}
