// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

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

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
