// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The sixteen RGBI colours as 8-bit RGB.
extern const uint8_t kRgbiColours[16][3];

// The 256 DAC entries of the 256-colour mode, 6-bit red, green, blue each:
// entry c x 17 is plain colour c, entry 16s + f the blend of colours s and f
// as the eye sees their fine checkerboard (mean in linear light).
void BuildVgaPalette(uint8_t table[768]);
