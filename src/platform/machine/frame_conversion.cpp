#include "platform/machine/frame_conversion.h"

#include <cstring>

#include "platform/machine/cp437_font.h"

namespace machine {

namespace {

// Eight copies of an 8-bit value, one per byte.
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

// For each row of 8 dots, a byte of FFh for each dot that is set, the
// leftmost dot in the lowest byte (the first pixel in memory).
struct DotMasks {
  uint64_t of[256];
};
constexpr DotMasks MakeDotMasks() {
  DotMasks m{};
  for (int bits = 0; bits < 256; ++bits)
    for (int i = 0; i < 8; ++i)
      if (bits & (0x80 >> i)) m.of[bits] |= uint64_t(0xFF) << (8 * i);
  return m;
}
constexpr DotMasks kDotMasks = MakeDotMasks();

// The glyph row as the cell shows it: 8 dots, or 4 in an 80-column mode,
// where two neighbouring dots share one pixel of the 320-pixel frame.
uint8_t SqueezeRow(uint8_t bits) {
  uint8_t out = 0;
  for (int i = 0; i < 4; ++i)
    if (bits & (0xC0 >> (2 * i))) out |= uint8_t(0x80 >> i);
  return out;
}

}  // namespace

void IndicesToRgb(const uint8_t* indices, const FrameColour* palette, uint8_t* rgb) {
  // Four pixels make three 32-bit words: RGBR GBRG BRGB.
  for (int i = 0; i < kFramePixels; i += 4) {
    const uint32_t a = palette[indices[i]], b = palette[indices[i + 1]], c = palette[indices[i + 2]],
                   d = palette[indices[i + 3]];
    const uint32_t w0 = a | b << 24, w1 = b >> 8 | c << 16, w2 = c >> 16 | d << 8;
    std::memcpy(rgb, &w0, 4);
    std::memcpy(rgb + 4, &w1, 4);
    std::memcpy(rgb + 8, &w2, 4);
    rgb += 12;
  }
}

void DrawTextCells(const uint8_t* cells, int columns, bool mono, const TextCursor& cursor, uint8_t* indices) {
  const int cellWidth = kFrameWidth / columns;
  const bool cursorShown = !(cursor.start & 0x20);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < columns; ++column) {
      const uint8_t* cell = cells + (row * columns + column) * 2;
      const uint8_t attr = cell[1];
      // Bit 7 of the attribute is blink, shown steadily.
      uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
      if (mono) {
        // Monochrome: reverse video for 70h-style attributes, else grey or
        // bright on black.
        const bool reverse = (attr & 0x77) == 0x70;
        const bool invisible = (attr & 0x77) == 0x00;
        const uint8_t ink = (attr & 0x08) ? 15 : 7;
        fg = invisible || reverse ? 0 : ink;
        bg = reverse ? 7 : 0;
      }
      const uint8_t* glyph = Cp437Glyph(cell[0]);
      const bool cursorHere = cursorShown && row == cursor.row && column == cursor.column;
      int start = cursor.start & 0x1F, end = cursor.end & 0x1F;
      if (mono) {
        // The monochrome cell has 14 scan lines; ours has 8.
        start = start * 8 / 14;
        end = end * 8 / 14;
      }
      for (int y = 0; y < 8; ++y) {
        uint8_t bits = glyph[y];
        // A cursor start below its end wraps round the cell.
        if (cursorHere && (start <= end ? (y >= start && y <= end) : (y <= end || y >= start))) bits = 0xFF;
        if (cellWidth == 4) bits = SqueezeRow(bits);
        const uint64_t ink = kDotMasks.of[bits];
        const uint64_t dots = (fg * kEveryByte & ink) | (bg * kEveryByte & ~ink);
        uint8_t* out = indices + (row * 8 + y) * kFrameWidth + column * cellWidth;
        if (cellWidth == 8) {
          std::memcpy(out, &dots, 8);
        } else {
          const uint32_t four = uint32_t(dots);
          std::memcpy(out, &four, 4);
        }
      }
    }
  }
}

}  // namespace machine
