// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the parts of the drawing screen lie, defined once for everything that
// draws there or looks where the pointer is. The drawing screen is a viewport
// of 280 x 192 pixels on the 320 x 200 screen; its rectangles are in
// viewport coordinates, both corners included.
#include <cstdint>

struct ScreenRect {
  int16_t x1, y1, x2, y2;
};

// The rectangle `dx` pixels in from its left and right sides and `dy` from
// its top and bottom.
constexpr ScreenRect Inset(const ScreenRect& r, int dx, int dy) {
  return {int16_t(r.x1 + dx), int16_t(r.y1 + dy), int16_t(r.x2 - dx), int16_t(r.y2 - dy)};
}

// The viewport's place and size on the screen.
inline constexpr int16_t kDrawingScreenX = 20;
inline constexpr int16_t kDrawingScreenY = 4;
inline constexpr int16_t kDrawingScreenWidth = 280;
inline constexpr int16_t kDrawingScreenHeight = 192;

inline constexpr ScreenRect kWholeDrawingScreen{0, 0, kDrawingScreenWidth - 1, kDrawingScreenHeight - 1};
inline constexpr ScreenRect kButtonBar{0, 0, 279, 18};
// The picture: the drawing screen's width, 144 rows under the button bar.
inline constexpr ScreenRect kPictureArea{0, 20, 279, 163};
inline constexpr ScreenRect kTitleBox{0, 165, 79, 191};
inline constexpr ScreenRect kPaletteArea{82, 165, 226, 191};
inline constexpr ScreenRect kCurrentColourBox{226, 165, 259, 191};
inline constexpr ScreenRect kMixButton{262, 165, 279, 191};

// The picture area's size, and its first row on the screen.
inline constexpr int kPictureAreaWidth = kPictureArea.x2 - kPictureArea.x1 + 1;
inline constexpr int kPictureAreaRows = kPictureArea.y2 - kPictureArea.y1 + 1;
inline constexpr int kPictureAreaTop = kDrawingScreenY + kPictureArea.y1;

// The palette: cell 2c + r lies in column c (0..7) and row r (0 upper, 1
// lower). Each cell's frame is 20 x 14 pixels; the next column's frame
// starts 18 pixels on, the lower row's 13 down, so neighbours share lines.
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 2;
inline constexpr int kPaletteCellPitchX = 18;
inline constexpr int kPaletteCellPitchY = 13;
constexpr ScreenRect PaletteFrame(int column, int row) {
  const int x = kPaletteArea.x1 + kPaletteCellPitchX * column;
  const int y = kPaletteArea.y1 + kPaletteCellPitchY * row;
  return {int16_t(x), int16_t(y), int16_t(x + 19), int16_t(y + 13)};
}
// The colour shows inside a palette frame and the current-colour box this
// far in from their sides (left and right, top and bottom).
inline constexpr int kColourInsetX = 4;
inline constexpr int kColourInsetY = 2;
