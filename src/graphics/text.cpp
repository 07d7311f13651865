// Text in the proportional screen font, in every display mode.
#include "graphics/text.h"

#include "graphics/display_mode.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

uint8_t bitDoublingTable[16];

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

// Shifts a glyph row right by s pixels and widens it to the mode's bits per
// pixel; returns the number of work bytes.
int PrepareRow(uint8_t work[32], const uint8_t* glyphRow, int rowBytes, int s, int passes) {
  work[0] = 0;
  for (int j = 0; j < rowBytes; ++j) work[j + 1] = glyphRow[j];
  work[rowBytes + 1] = 0;
  for (int j = 0; j <= rowBytes; ++j) {
    work[j] = uint8_t((work[j] << (8 - s)) | (work[j + 1] >> s));
  }
  int count = rowBytes + 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int j = count - 1; j >= 0; --j) {
      const uint8_t b = work[j];
      work[2 * j + 1] = bitDoublingTable[b & 0x0F];
      work[2 * j] = bitDoublingTable[b >> 4];
    }
    count *= 2;
  }
  return count;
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
      uint8_t work[32];
      const int count = PrepareRow(work, font.bytes + glyph + i * m.rowBytes, m.drawnBytes, s, mode);
      const uint16_t at = uint16_t(RowOffset(mode, row) + column);
      for (int j = 0; j < count; ++j) {
        if (column + j < 0 || column + j >= rowLimit) continue;
        const uint16_t offset = uint16_t(at + j);
        switch (mode) {
          case EGA16:
            PortOut(kGcIndexPort, kGcBitMask);
            PortOut(kGcDataPort, work[j]);
            PeekByte(seg, offset);
            PokeByte(seg, offset, 0xFF);
            break;
          case MCGA256:
            if (work[j]) PokeByte(seg, offset, 0xFF);
            break;
          default:
            PokeByte(seg, offset, uint8_t(PeekByte(seg, offset) | work[j]));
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
