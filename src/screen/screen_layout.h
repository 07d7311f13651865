#pragma once
#include <cstdint>

// A rectangle of the drawing screen in its viewport coordinates (x 0..279,
// y 0..191), both corners included.
struct ScreenRect {
  int16_t x1, y1, x2, y2;
};

inline constexpr ScreenRect kWholeDrawingScreen{0, 0, 279, 191};
inline constexpr ScreenRect kPictureArea{0, 20, 279, 163};
inline constexpr ScreenRect kButtonBar{0, 0, 279, 18};
inline constexpr ScreenRect kTitleBox{0, 165, 79, 191};
inline constexpr ScreenRect kPaletteArea{82, 165, 226, 191};
inline constexpr ScreenRect kCurrentColourBox{226, 165, 259, 191};
inline constexpr ScreenRect kMixButton{262, 165, 279, 191};

// Button numbers; they are also the command numbers of the pointer commands.
enum ButtonNumber : int16_t {
  kNoButton = 0,
  kPreviousButton = 1,
  kNextButton = 2,
  kPrintButton = 3,
  kEraseButton = 4,
  kStopButton = 5,
  kOopsButton = 6,
  kMixCommand = 7,
  kButtonBarArea = 8,
  kDescriptionButton = 9,
};

// The six buttons of the bar, in number order: rectangle, icon position,
// and the text with its position (no text on the two arrows).
struct BarButton {
  ScreenRect rect;
  int16_t iconX, iconY;
  const char* text;
  int16_t textX, textY;
};
extern const BarButton kBarButtons[6];

// Palette cell c (column 0..7), r (row 0..1): its frame; cell number 2c + r.
ScreenRect PaletteFrame(int column, int row);

// Chooses the display mode, allocates the UndoArea, sets the mode and draws
// the empty drawing screen.
void SetUpDrawingDisplay();
// Draws the empty drawing screen (buttons, frames, palette, Mix) in the
// current mode; the picture and its title come afterwards.
void DrawDrawingScreen();
