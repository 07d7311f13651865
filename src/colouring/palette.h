// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The colour byte: high nibble the first colour, low nibble the second;
// equal nibbles are a plain colour. Every fill uses the current one.
extern uint8_t& currentColourByte;
// The Mix switch: 0 off, 1 on.
extern uint16_t& mixSwitch;

inline constexpr uint8_t FirstColour(uint8_t colourByte) { return uint8_t(colourByte >> 4); }
inline constexpr uint8_t SecondColour(uint8_t colourByte) { return uint8_t(colourByte & 0x0F); }

// Makes the pattern of the mix of `first` and `second` current: a 2 x 1
// checkerboard in the 16- and 4-colour modes, the blended palette index
// 16 x second + first in MCGA256.
void SetMixPattern(uint8_t first, uint8_t second);
// Builds the eight pattern rows SetMixPattern uses, for a display mode.
void MixPatternRows(uint8_t displayMode, uint8_t first, uint8_t second, uint16_t rows[8]);
// Paints the sixteen palette cells and the current colour.
void DrawPalette(uint8_t colourByte);
// Paints the current-colour box and recolours the crayon pointer.
void DrawCurrentColour(uint8_t colourByte);
void RecolourCrayon(uint8_t first, uint8_t second);
// A click on palette cell i (2 x column + row).
void SelectPaletteCell(uint8_t cell);
// The Mix command.
void ToggleMix();

// Binds the names above to the fields of the colouring state.
#include "colouring/colouring_state.h"
