// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the proportional screen font, in every display mode.
#include "graphics/text.h"

#include <bit>

#include "graphics/display_mode.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

void BuildBitDoublingTable() {
  for (int v = 0; v < 16; ++v) {
    uint8_t doubled = 0;
    for (int i = 0; i < 4; ++i) {
      if (v & (1 << i)) doubled = uint8_t(doubled | (3 << (2 * i)));
    }
    bitDoublingTable[v] = doubled;
  }
}

namespace {

struct FontMetrics {
  int cellWidth;
  int cellHeight;
  int rowBytes;    // R
  int glyphBytes;  // G
  int readBytes;   // R x height: what one glyph's rows read, G before it wraps
  int drawnBytes;  // R, but at most the 3 bytes of a 24-pixel cell
};

FontMetrics MetricsOf(const uint8_t* font) {
  FontMetrics m;
  m.cellWidth = (font[0] + 96) & 0xFF;
  m.cellHeight = font[1];
  m.rowBytes = (m.cellWidth + 7) / 8;
  m.readBytes = m.rowBytes * m.cellHeight;
  m.glyphBytes = m.readBytes & 0xFF;
  m.drawnBytes = m.rowBytes < 3 ? m.rowBytes : 3;
  return m;
}

// A glyph row (its first rowBytes bytes, then a zero byte) as one number,
// shifted right by s pixels: byte j of the result, counted from the top,
// is byte j of the shifted row.
uint32_t ShiftedRow(const uint8_t* glyphRow, int rowBytes, int s) {
  uint32_t bits = 0;
  for (int j = 0; j < rowBytes; ++j) bits = (bits << 8) | glyphRow[j];
  return (bits << 8) >> s;
}

// Byte k of the shifted row widened to the mode's bits per pixel: each pass
// doubles every bit through the doubling table, high nibble first.
uint8_t WidenedByte(uint32_t shifted, int shiftedBytes, int k, int passes) {
  uint8_t b = uint8_t(shifted >> (8 * (shiftedBytes - 1 - (k >> passes))));
  for (int pass = passes - 1; pass >= 0; --pass) {
    b = bitDoublingTable[(k >> pass) & 1 ? b & 0x0F : b >> 4];
  }
  return b;
}

}  // namespace

void DrawText(const char* text) {
  ModeDescriptor& d = *currentDescriptor;
  const ScreenFont font = d.font;
  if (!font.bytes || font.length < kFontHeaderBytes) return;
  HidePointer();
  const FontMetrics m = MetricsOf(font.bytes);
  const uint8_t mode = d.displayMode & 3;
  const uint16_t seg = videoBase.segment;
  if (mode == EGA16) {
    PortOut(kGcIndexPort, kGcSetReset);
    PortOut(kGcDataPort, 0xFF);
    PortOut(kGcIndexPort, kGcEnableSetReset);
    PortOut(kGcDataPort, 0x0F);
  }
  const int pixelsPerByte = kPixelsPerByte[mode];
  const int rowLimit = kRowBytes[mode];
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
    const uint8_t ch = *p;
    const int x = d.originX + d.penX;
    const int y = d.originY + d.penY;
    const uint32_t glyph = kFontHeaderBytes + uint32_t(ch) * uint32_t(m.glyphBytes);
    // Glyphs whose rows the file does not hold in full are not drawn (a
    // cut file, or a glyph size of 256 or more that wrapped); the width
    // table still advances the position.
    const bool held = glyph + uint32_t(m.readBytes) <= font.length;
    // floor division, so that cells left of the screen are clipped alike
    const int s = ((x % pixelsPerByte) + pixelsPerByte) % pixelsPerByte;
    const int column = (x - s) / pixelsPerByte;
    for (int i = 0; held && i < m.cellHeight; ++i) {
      const int row = y + i;
      if (row < 0 || row >= kScreenHeight) continue;
      const uint32_t shifted = ShiftedRow(font.bytes + glyph + i * m.rowBytes, m.drawnBytes, s);
      // A blank row changes nothing outside the EGA, whose latches each
      // byte's read still loads.
      if (!shifted && mode != EGA16) continue;
      const int shiftedBytes = m.drawnBytes + 1;
      const int shiftedBits = 8 * shiftedBytes;
      // Outside the EGA only the bytes from the first set pixel to the last,
      // and of those only the ones with a set pixel, change the screen.
      int first = 0, last = (shiftedBytes << mode) - 1;
      if (mode != EGA16) {
        first = (std::countl_zero(shifted) - (32 - shiftedBits)) / pixelsPerByte;
        last = (shiftedBits - 1 - std::countr_zero(shifted)) / pixelsPerByte;
      }
      const uint32_t pixelMask = (1u << pixelsPerByte) - 1;
      const uint16_t at = uint16_t(RowOffset(mode, row) + column);
      for (int j = first; j <= last; ++j) {
        if (column + j < 0 || column + j >= rowLimit) continue;
        if (mode != EGA16 && !((shifted >> (shiftedBits - (j + 1) * pixelsPerByte)) & pixelMask)) continue;
        const uint16_t offset = uint16_t(at + j);
        const uint8_t bits = WidenedByte(shifted, shiftedBytes, j, mode);
        switch (mode) {
          case EGA16:
            PortOut(kGcIndexPort, kGcBitMask);
            PortOut(kGcDataPort, bits);
            PeekByte(seg, offset);
            PokeByte(seg, offset, 0xFF);
            break;
          default:
            // Set bits only: a blank byte would write back what it read.
            if (!bits) break;
            if (mode == MCGA256) {
              PokeByte(seg, offset, 0xFF);
            } else {
              PokeByte(seg, offset, uint8_t(PeekByte(seg, offset) | bits));
            }
            break;
        }
      }
    }
    MoveBy(font.bytes[2 + ch], 0);
  }
  if (mode == EGA16) {
    SetGc(kGcBitMask, 0xFF);
    SetGc(kGcEnableSetReset, 0x00);
  }
  ShowPointer();
}

uint16_t TextWidth(const char* text) {
  const ScreenFont font = currentDescriptor->font;
  if (!font.bytes || font.length < kFontHeaderBytes) return 0;
  uint16_t width = 0;
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
    width = uint16_t(width + font.bytes[2 + *p]);
  }
  return width;
}

void SetLabelFont(const uint8_t* bytes, uint32_t length) {
  labelFont = ScreenFont{bytes, bytes ? length : 0};
}

bool HasLabelFont() { return labelFont.bytes && labelFont.length >= kFontHeaderBytes; }

void DrawLabelText(const char* text) {
  const ScreenFont screenFont = currentDescriptor->font;
  currentDescriptor->font = labelFont;
  DrawText(text);
  currentDescriptor->font = screenFont;
}

uint16_t LabelTextWidth(const char* text) {
  const ScreenFont screenFont = currentDescriptor->font;
  currentDescriptor->font = labelFont;
  const uint16_t width = TextWidth(text);
  currentDescriptor->font = screenFont;
  return width;
}
