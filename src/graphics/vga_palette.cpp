// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/vga_palette.h"

#include <cmath>

// Blends every pairing of the sixteen colours into 6-bit DAC levels. BuildVgaPalette takes each
// component of this table through ToLinear, averages the two and returns through ToGamma, since
// averaging the gamma-coded bytes would come out too dark.
const uint8_t kRgbiColours[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double ToGamma(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
}  // namespace

void BuildVgaPalette(uint8_t table[768]) {
  for (int s = 0; s < 16; ++s) {
    for (int f = 0; f < 16; ++f) {
      uint8_t* entry = table + 3 * (16 * s + f);
      for (int k = 0; k < 3; ++k) {
        const double mean = (ToLinear(kRgbiColours[s][k] / 255.0) + ToLinear(kRgbiColours[f][k] / 255.0)) / 2;
        // Black with white: mean 0.5, about 0.735 after ToGamma, times 63 rounds to 46.
        entry[k] = uint8_t(std::lround(ToGamma(mean) * 63));
      }
    }
  }
}
