// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// An opaque image of 2W x H pixels, two per byte, high nibble first.
inline constexpr int kIconMaxBytes = 10 * 13;
struct IconImage {
  uint8_t widthBytes;  // W
  uint8_t heightRows;  // H
  uint8_t pixels[kIconMaxBytes];
};

// The button icons; their background is colour 1, the buttons' colour.
extern const IconImage previousIcon;  // arrow pointing left, 16 x 13
extern const IconImage nextIcon;      // arrow pointing right, 16 x 13
extern const IconImage printIcon;     // printer, 20 x 13
extern const IconImage eraseIcon;     // eraser, 18 x 12
extern const IconImage stopIcon;      // stop sign, 16 x 13
extern const IconImage oopsIcon;      // surprised face, 16 x 13
extern const IconImage yesIcon;       // smiling face, 14 x 12
extern const IconImage noIcon;        // frowning face, 14 x 12

// Top-left pixel at viewport position (x, y).
void DrawIcon(const IconImage& icon, int16_t x, int16_t y);
