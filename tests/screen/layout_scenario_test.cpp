// SPDX-License-Identifier: GPL-3.0-or-later
// The empty drawing screen as DrawDrawingScreen leaves it, sampled where a
// misplaced rectangle shows: frames two pixels wide at their vertical edges
// (span alignment 1), button interiors, the gaps between the areas.
#include <string>

#include "screen/screen_fixture.h"

namespace {

// The values index the colours array in the test, so both must keep the same order.
enum Expect { kWhite, kBlue, kBlack, kPaper };

struct Sample {
  const char* what;
  int x, y;  // drawing-screen coordinates
  Expect colour;
};

}  // namespace

TEST_F(ScreenScenario, DrawingScreenLayout) {
  WriteBook();
  // The pointer is parked inside the picture, away from the sampled points, so that it doesn't
  // cover one of them. A failed run stops the test here, before its shot is read.
  ASSERT_EQ(Run(kStartWait + "move 250 140\nwait 1\nscreenshot start.png\n"), 0);
  const PngImage shot = Shot("start.png");
  // Paper has no fixed value: it is read from the shot itself, inside the top-left box, so the
  // paper samples check for the same colour as there.
  const Rgb colours[] = {
      {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0xAA}, {0x00, 0x00, 0x00}, PixelAt(shot, kTopLeftBoxX, kTopLeftBoxY)};
  // Neighbouring samples pin an edge to the pixel: button 1 has its frame at x 0-1 and 22-23, the
  // gap follows at 24-25, and button 2 starts at 26.
  const Sample samples[] = {
      {"button 1 left frame", 0, 9, kWhite},
      {"button 1 left frame, 2nd pixel", 1, 9, kWhite},
      {"button 1 inside", 2, 1, kBlue},
      {"button 1 right frame", 23, 9, kWhite},
      {"button 1 right frame, 2nd", 22, 9, kWhite},
      {"gap after button 1", 24, 9, kBlack},
      {"gap after button 1, 2nd", 25, 9, kBlack},
      {"button 2 left frame", 26, 9, kWhite},
      {"button 3 top", 80, 0, kWhite},
      {"button 3 bottom", 80, 18, kWhite},
      {"button 3 inside", 54, 1, kBlue},
      {"gap after button 3", 108, 9, kBlack},
      {"button 4 inside", 112, 1, kBlue},
      {"button 5 inside", 170, 1, kBlue},
      {"gap after button 5", 225, 9, kBlack},
      {"button 6 left frame", 228, 9, kWhite},
      {"button 6 inside", 230, 1, kBlue},
      {"button 6 right frame", 279, 1, kWhite},
      {"row above the picture", 100, 19, kBlack},
      {"the picture's top line", 100, 20, kBlack},
      {"paper under it", 100, 21, kPaper},
      {"row below the picture", 100, 164, kBlack},
      {"title box frame", 0, 170, kWhite},
      {"title box inside", 40, 167, kBlack},
      {"palette cell 0 frame", 82, 170, kWhite},
      {"palette cell 0 frame, 2nd", 83, 170, kWhite},
      {"between frame and cell", 84, 170, kBlack},
      {"shared frame of cells 0 and 1", 100, 170, kWhite},
      {"shared row line", 90, 178, kWhite},
      {"colour box frame", 226, 170, kWhite},
      {"colour box inside", 240, 180, kPaper},
      {"Mix frame", 262, 170, kWhite},
      {"Mix inside", 264, 166, kBlue},
      {"Mix right frame", 279, 170, kWhite},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.what);
    // Drawing-screen (0, 0) is screen (20, 4), so the picture's top line at (100, 20) is read at
    // (120, 24).
    EXPECT_EQ(PixelAt(shot, 20 + s.x, 4 + s.y), colours[s.colour]);
  }
}
