// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing state: viewport, write mode, pattern, span alignment, position.
#include "graphics/primitives.h"

// Each byte holds four pixels, the leftmost in the top two bits. Index 2 is 0x11 on even rows and
// 0x44 on odd rows, so its lit pixels form a checkerboard.
const uint8_t kCgaDither[16][2] = {
    {0x00, 0x00}, {0x55, 0x55}, {0x11, 0x44}, {0x66, 0x99}, {0xAA, 0xAA}, {0x22, 0x88},
    {0x08, 0x80}, {0x33, 0xCC}, {0x0C, 0xC0}, {0xED, 0x7B}, {0x04, 0x40}, {0xDD, 0x77},
    {0xEE, 0xBB}, {0xF7, 0x7F}, {0xFB, 0xBF}, {0xFF, 0xFF},
};

void SetViewport(Viewport viewport) {
  currentDescriptor->originX = viewport.x;
  currentDescriptor->originY = viewport.y;
}

void SetWriteMode(uint8_t mode) { currentDescriptor->writeMode = mode; }

void SetColour(uint8_t colour) {
  uint16_t rows[8];
  // Repeats the index in all four nibbles, so colour 0x0E gives 0xEEEE; higher bits of the
  // argument are dropped.
  for (uint16_t& row : rows) row = uint16_t((colour & 0x0F) * 0x1111);
  SetPattern(rows);
}

// The rows as given are always kept in the descriptor, while the derived rows are worked out for
// the mode in force at this call.
void SetPattern(const uint16_t rows[8]) {
  ModeDescriptor& d = *currentDescriptor;
  for (int r = 0; r < 8; ++r) d.pattern.rows[r] = rows[r];
  if (d.displayMode != CGA4) {
    for (int r = 0; r < 8; ++r) derivedPatternRows[r] = rows[r];
    return;
  }
  // Pixel k of the CGA byte is pixel k of the dither of the k-th index
  // (A first) on this row's parity.
  for (int r = 0; r < 8; ++r) {
    // For row 0x2222 on an even line the dither byte is 0x11, and taking its pixels one by one
    // gives b = 0x11, stored as 0x1111.
    uint8_t b = 0;
    for (int k = 0; k < 4; ++k) {
      const int index = (rows[r] >> (12 - 4 * k)) & 0x0F;
      const int shift = 6 - 2 * k;
      b = uint8_t(b | (kCgaDither[index][r & 1] & (3 << shift)));
    }
    derivedPatternRows[r] = uint16_t(b * 0x0101);
  }
}

// With n = 3 the masks are 0x0007 and 0xFFF8, so FillSpan widens a span from 13 to 13 into 8 to
// 15. With n = 0 spans keep their exact ends.
void SetSpanAlignment(int n) {
  currentDescriptor->spanRoundMask = uint16_t((1u << n) - 1);
  currentDescriptor->spanKeepMask = uint16_t(~currentDescriptor->spanRoundMask);
}

void MoveTo(int16_t x, int16_t y) {
  currentDescriptor->penX = x;
  currentDescriptor->penY = y;
}

void MoveBy(int16_t dx, int16_t dy) {
  currentDescriptor->penX = int16_t(currentDescriptor->penX + dx);
  currentDescriptor->penY = int16_t(currentDescriptor->penY + dy);
}

void GetPosition(int16_t* x, int16_t* y) {
  *x = currentDescriptor->penX;
  *y = currentDescriptor->penY;
}
