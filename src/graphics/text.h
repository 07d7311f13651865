// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "graphics/display_mode.h"

// Layout of the screen font file: cell width code (+96 mod 256), cell
// height, 256 advance widths, then 256 glyphs of G bytes each.
inline constexpr uint32_t kFontHeaderBytes = 2 + 256;
inline constexpr int kFontMaxCellWidth = 24;

// Built when a graphics mode is entered: entry v holds each bit of v doubled.
extern uint8_t (&bitDoublingTable)[16];
void BuildBitDoublingTable();

// Draws the NUL-terminated string at the drawing position, in the mode's
// text colour, and moves the position past it.
void DrawText(const char* text);
// Sum of the advance widths of the string's characters.
uint16_t TextWidth(const char* text);

// The bar's labels in a translated book, whose words are longer: a narrower
// font (zelvan7n.fnt) when the book has one. Start-up stores it here (null
// releases it).
extern ScreenFont& labelFont;
void SetLabelFont(const uint8_t* bytes, uint32_t length);
bool HasLabelFont();
// DrawText and TextWidth in the label font.
void DrawLabelText(const char* text);
uint16_t LabelTextWidth(const char* text);

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
