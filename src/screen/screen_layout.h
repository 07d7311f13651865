// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "graphics/drawing_screen_geometry.h"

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

// Chooses the display mode, allocates the UndoArea, sets the mode and draws
// the empty drawing screen.
void SetUpDrawingDisplay();
// Draws the empty drawing screen (buttons, frames, palette, Mix) in the
// current mode; the picture and its title come afterwards.
void DrawDrawingScreen();
