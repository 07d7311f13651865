#include "platform/machine/frame_conversion.h"

#include <cstring>

#include "platform/machine/text_font.h"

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

// The glyph row as the cell shows it in an 80-column mode: 4 dots, where
// two neighbouring dots share one pixel of the 320-pixel frame.
struct SqueezedRows {
  uint8_t of[256];
};
constexpr SqueezedRows MakeSqueezedRows() {
  SqueezedRows t{};
  for (int bits = 0; bits < 256; ++bits)
    for (int i = 0; i < 4; ++i)
      if (bits & (0xC0 >> (2 * i))) t.of[bits] |= uint8_t(0x80 >> i);
  return t;
}
constexpr SqueezedRows kSqueezedRows = MakeSqueezedRows();

// One row of a cell's dots as palette indices: `width` (8 or 4) pixels.
void PutDots(uint8_t* out, uint8_t bits, int width, uint64_t fg, uint64_t bg) {
  if (width == 8) {
    const uint64_t ink = kDotMasks.of[bits];
    const uint64_t dots = (fg & ink) | (bg & ~ink);
    std::memcpy(out, &dots, 8);
  } else {
    const uint32_t ink = uint32_t(kDotMasks.of[kSqueezedRows.of[bits]]);
    const uint32_t dots = (uint32_t(fg) & ink) | (uint32_t(bg) & ~ink);
    std::memcpy(out, &dots, 4);
  }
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

void DrawTextCells(const uint8_t* cells, int columns, bool mono, const TextCursor& cursor, uint16_t codePage,
                   uint8_t* indices) {
  const int cellWidth = kFrameWidth / columns;
  // The cell's colours: bit 7 of the attribute is blink, shown steadily.
  // Monochrome: reverse video for 70h-style attributes, else grey or bright
  // on black.
  auto colours = [mono](uint8_t attr, uint64_t* fg, uint64_t* bg) {
    uint8_t f = attr & 0x0F, b = (attr >> 4) & 0x07;
    if (mono) {
      const bool reverse = (attr & 0x77) == 0x70;
      const bool invisible = (attr & 0x77) == 0x00;
      f = invisible || reverse ? 0 : (attr & 0x08) ? 15 : 7;
      b = reverse ? 7 : 0;
    }
    *fg = f * kEveryByte;
    *bg = b * kEveryByte;
  };
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < columns; ++column) {
      const uint8_t* cell = cells + (row * columns + column) * 2;
      uint64_t fg, bg;
      colours(cell[1], &fg, &bg);
      const uint8_t* glyph = TextGlyph(codePage, cell[0]);
      uint8_t* out = indices + row * 8 * kFrameWidth + column * cellWidth;
      for (int y = 0; y < 8; ++y) PutDots(out + y * kFrameWidth, glyph[y], cellWidth, fg, bg);
    }
  }
  // The cursor: whole rows of its cell between its start and end lines (a
  // start below the end wraps round the cell); the monochrome cell has 14
  // lines to our 8.
  if ((cursor.start & 0x20) || cursor.row >= 25 || cursor.column >= columns) return;
  int start = cursor.start & 0x1F, end = cursor.end & 0x1F;
  if (mono) {
    start = start * 8 / 14;
    end = end * 8 / 14;
  }
  uint64_t fg, bg;
  colours(cells[(cursor.row * columns + cursor.column) * 2 + 1], &fg, &bg);
  uint8_t* out = indices + cursor.row * 8 * kFrameWidth + cursor.column * cellWidth;
  for (int y = 0; y < 8; ++y)
    if (start <= end ? (y >= start && y <= end) : (y <= end || y >= start))
      PutDots(out + y * kFrameWidth, 0xFF, cellWidth, fg, bg);
}

}  // namespace machine
