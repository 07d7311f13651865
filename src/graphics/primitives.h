// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "graphics/display_mode.h"
#include "graphics/drawing_screen_geometry.h"

// A coordinate origin: every drawing operation adds it to its coordinates.
struct Viewport {
  int16_t x;
  int16_t y;
};
inline constexpr Viewport kWholeScreen{0, 0};
// The drawing screen, centred on the screen.
inline constexpr Viewport kDrawingScreen{kDrawingScreenX, kDrawingScreenY};

// For each 16-colour index, the CGA4 byte of four 2-bit pixels standing in
// for it: [index][0] on even screen rows, [index][1] on odd rows.
extern const uint8_t kCgaDither[16][2];

// The current pattern in the form the span routines of the current mode read.
extern uint16_t (&derivedPatternRows)[8];

void SetViewport(Viewport viewport);
// How drawing combines with the screen: the colour replaces the pixels, or
// is exclusive-ored into them (drawn twice, the screen is as before).
inline constexpr uint8_t kWriteReplace = 0;
inline constexpr uint8_t kWriteXor = 3;
void SetWriteMode(uint8_t mode);
void SetColour(uint8_t colour);
void SetPattern(const uint16_t rows[8]);
void SetSpanAlignment(int n);

// Viewport coordinates, both corners included.
void FillRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void FrameRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void DrawSpan(int16_t x0, int16_t y, int16_t x1);
// Screen coordinates; the per-mode span under FillRect and DrawSpan.
void FillSpan(int16_t x0, int16_t y, int16_t x1);

void MoveTo(int16_t x, int16_t y);
void MoveBy(int16_t dx, int16_t dy);
void GetPosition(int16_t* x, int16_t* y);

// The picture area's screen rows to and from the undo store (in EGA16 the
// copy stays in off-screen video memory and the store is not touched).
void SavePictureArea(uint8_t* store);
void RestorePictureArea(uint8_t* store);

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
