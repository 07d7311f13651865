// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Draws the uncoloured line art of the loaded picture straight into video
// memory in the current display mode: picture row r on screen row 24 + r,
// the picture across columns 20 to 299. Line pixels get 0, paper 7 (EGA16),
// 3 (CGA4), 7 or 15 (TANDY16, ".4pa" or ".8pa") or 0x77 (MCGA256).
void RenderQuarterPicture();
void RenderFullPicture();

// The EGA writers: one strip byte of row y through Set/Reset and Bit Mask.
void EgaQuarterStrip(int strip, int y, uint8_t b);
void EgaFullStrip(int strip, int y, uint8_t b);

// Each bit of a 4-bit value doubled: 0x5 gives 0x33, 0xF gives 0xFF.
uint8_t BitDouble(uint8_t nibble);
