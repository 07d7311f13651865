// The picture of the current mode as a person would see it on the monitor.
#include <cstring>

#include "platform/machine/cp437_font.h"
#include "platform/machine/video_hardware.h"

namespace machine {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The sixteen RGBI colours; colour 6 is brown, not dark yellow.
constexpr Rgb kRgbi[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

void Put(uint8_t* rgb, int x, int y, Rgb c) {
  uint8_t* p = rgb + (y * VideoHardware::kFrameWidth + x) * 3;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

uint8_t DacTo8Bits(uint8_t v) { return uint8_t(((v & 0x3F) * 255 + 31) / 63); }

// The glyph row as the cell shows it: 8 dots, or 4 in an 80-column mode,
// where two neighbouring dots share one pixel of the 320-pixel frame.
uint8_t SqueezeRow(uint8_t bits) {
  uint8_t out = 0;
  for (int i = 0; i < 4; ++i)
    if (bits & (0xC0 >> (2 * i))) out |= uint8_t(0x80 >> i);
  return out;
}

}  // namespace

void VideoHardware::RenderFrame(uint8_t* rgb) const {
  switch (mode_) {
    case 0x04: case 0x05: {
      // Colour select: bits 0-3 the colour of value 0, bit 5 the set
      // (2, 4, 6 or 3, 5, 7), bit 4 brightens the set.
      Rgb colours[4];
      colours[0] = kRgbi[colourSelect_ & 0x0F];
      int base = (colourSelect_ & 0x20) ? 3 : 2;
      int bright = (colourSelect_ & 0x10) ? 8 : 0;
      for (int v = 1; v < 4; ++v) colours[v] = kRgbi[base + 2 * (v - 1) + bright];
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) Put(rgb, x, y, colours[PixelAt(x, y)]);
      return;
    }
    case 0x09: case 0x0D:
      // The Tandy palette and the EGA attribute palette both start as the
      // identity on the RGBI colours.
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) Put(rgb, x, y, kRgbi[PixelAt(x, y) & 0x0F]);
      return;
    case 0x13: {
      Rgb colours[256];
      for (int i = 0; i < 256; ++i) {
        auto e = dac_[i & dacMask_];
        colours[i] = {DacTo8Bits(e[0]), DacTo8Bits(e[1]), DacTo8Bits(e[2])};
      }
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) Put(rgb, x, y, colours[linear_[y * 320 + x]]);
      return;
    }
    default: break;
  }

  // Text modes: 25 rows of 8 x 8 cells; bit 7 of the attribute is blink,
  // shown steadily.
  const int columns = TextColumns();
  const int cellWidth = kFrameWidth / columns;
  const uint8_t* cells = TextMemory();
  const bool mono = mode_ == 7;
  const bool cursorShown = !(cursorStart & 0x20);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const uint8_t* cell = cells + (row * columns + column) * 2;
      uint8_t attr = cell[1];
      Rgb fg = kRgbi[attr & 0x0F], bg = kRgbi[(attr >> 4) & 0x07];
      if (mono) {
        // Monochrome: reverse video for 70h-style attributes, else grey or
        // bright on black.
        bool reverse = (attr & 0x77) == 0x70;
        bool invisible = (attr & 0x77) == 0x00;
        Rgb ink = (attr & 0x08) ? kRgbi[15] : kRgbi[7];
        fg = invisible ? kRgbi[0] : reverse ? kRgbi[0] : ink;
        bg = reverse ? kRgbi[7] : kRgbi[0];
      }
      const uint8_t* glyph = Cp437Glyph(cell[0]);
      const bool cursorHere = cursorShown && row == cursorRow && column == cursorColumn;
      for (int y = 0; y < 8; ++y) {
        uint8_t bits = glyph[y];
        if (cursorHere) {
          // Scan lines of an 8-line cell; a start above the end wraps round.
          int start = cursorStart & 0x1F, end = cursorEnd & 0x1F;
          if (mono) {
            start = start * 8 / 14;
            end = end * 8 / 14;
          }
          bool on = start <= end ? (y >= start && y <= end) : (y <= end || y >= start);
          if (on) bits = 0xFF;
        }
        if (cellWidth == 4) bits = SqueezeRow(bits);
        for (int x = 0; x < cellWidth; ++x)
          Put(rgb, column * cellWidth + x, row * 8 + y, (bits & (0x80 >> x)) ? fg : bg);
      }
    }
  }
}

}  // namespace machine
