// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "input/pointer.h"
#include "screen/screen_layout.h"

// Every hit test looks at the hit position: the drawing position (penX,
// penY), which SetHitPosition sets from the pointer.
bool InRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
bool InRect(const ScreenRect& r);
// Screen coordinates minus the current viewport's origin.
void ToViewport(int16_t screenX, int16_t screenY, int16_t* x, int16_t* y);
void SetHitPosition();

// 1 to 7, 9 (the title box, with descriptions) or 0.
int16_t ButtonAt();
// 8 the button bar, 7 Mix, 9 the title box (with descriptions), else 0.
int16_t PointerShapeArea();
// Makes the pointer update ask the two above (input/pointer.h).
void ConnectPointerHitTests();
bool InPalette();
bool InPicture();

// Draws the press feedback of a button (exclusive-or, so a second call
// removes it); button 8 and unknown numbers draw nothing.
void ShowPress(int16_t button);
// Follows a press until its release; returns the button highlighted then, or 0.
int16_t TrackButtonPress();

// The feedback rectangle of a button, false when it has none.
bool PressRect(int16_t button, ScreenRect* rect);
// Exclusive-or fill with colour 15 of a rectangle, inside a hide/show pair.
void FlashRect(const ScreenRect& rect);
