// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Connected parts of a line mask: the lines (8-connected, as a diagonal
// step of line still stops colour) or the paper (4-connected, as the
// program's fill spreads).
#include <cstdint>
#include <vector>

#include "bookmaker/grey_image.h"

struct Components {
  // Component number of each pixel, -1 where the pixel is not of the kind.
  std::vector<int32_t> label;
  // Pixels of each component.
  std::vector<int32_t> size;
};

// The components of the pixels whose value is `value` (1 line, 0 paper).
Components FindComponents(const LineMask& mask, uint8_t value, bool eightConnected);
// Components of at least `minPixels` pixels.
int CountComponents(const Components& components, int minPixels);
