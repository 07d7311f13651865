// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The box of a label from the pointer's press and release positions (screen
// coordinates), in viewport coordinates: 2 pixels inside the two pointer
// positions. A box dragged up or to the left is the same as one dragged
// down and to the right; a box smaller than its inset is one pixel wide or high.
struct LabelBox {
  int16_t x1, y1, x2, y2;
};
LabelBox LabelBoxFor(int16_t pressX, int16_t pressY, int16_t releaseX, int16_t releaseY);

// F7 while a demonstration plays or records: a box marked with the pointer
// and a caption typed into it (Enter a new line, Esc the end); the box goes
// at the next release of a pointer button. A caption that a playback opened
// goes at once when real input stops that playback.
void TextLabelTool();
