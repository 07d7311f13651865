// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the drawing screen's bar buttons, palette cells and areas lie on the
// 320 x 200 screen, taken from the program's own geometry: the one place
// the hosts read them from (switch scanning, a finger's near misses).
#include "graphics/drawing_screen_geometry.h"
#include "host/common/frame_overlay.h"
#include "screen/screen_layout.h"

// A drawing-screen rectangle (viewport coordinates) on the screen.
constexpr OverlayRect OnScreen(const ScreenRect& r) {
  return {kDrawingScreenX + r.x1, kDrawingScreenY + r.y1, kDrawingScreenX + r.x2, kDrawingScreenY + r.y2};
}

// Bar button `button` (kPreviousButton .. kOopsButton).
OverlayRect BarButtonOnScreen(int button);

// The share of the palette where a press picks cell `cell` (2c + r in
// column c, row r), as the program divides it: every palette pixel lies in
// one cell's share, each the pitch wide and high, the last column and the
// lower row taking what is left.
constexpr OverlayRect PaletteCellOnScreen(int cell) {
  const int column = cell / 2, row = cell % 2;
  const OverlayRect palette = OnScreen(kPaletteArea);
  const int x1 = palette.x1 + kPaletteCellPitchX * column;
  const int y1 = palette.y1 + kPaletteCellPitchY * row;
  return {x1, y1, column == kPaletteColumns - 1 ? palette.x2 : x1 + kPaletteCellPitchX - 1,
          row == kPaletteRows - 1 ? palette.y2 : y1 + kPaletteCellPitchY - 1};
}

inline constexpr OverlayRect kMixOnScreen = OnScreen(kMixButton);
// The keeping areas, where a press stays where it lands although no target
// is there: the picture (a fill) and the title box (its description, where
// the book has them).
inline constexpr OverlayRect kPictureOnScreen = OnScreen(kPictureArea);
inline constexpr OverlayRect kTitleBoxOnScreen = OnScreen(kTitleBox);
