// SPDX-License-Identifier: GPL-3.0-or-later
// Opaque button icons in every display mode.
#include "graphics/icon.h"

#include "graphics/display_mode.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

namespace {

uint8_t PixelOf(const IconImage& icon, int row, int pixel) {
  const uint8_t b = icon.pixels[row * icon.widthBytes + pixel / 2];
  return pixel & 1 ? b & 0x0F : b >> 4;
}

// Relies on DrawIcon having set write mode 2 and left the bit mask register selected, so that each
// write to the data port changes the mask.
void DrawRowEga(const IconImage& icon, int r, int x, int y) {
  const uint16_t seg = videoBase.segment;
  for (int p = 0; p < 2 * icon.widthBytes; ++p) {
    const int column = x + p;
    if (column < 0 || column >= kScreenWidth) continue;
    const uint16_t at = uint16_t(RowOffset(EGA16, y) + column / 8);
    PortOut(kGcDataPort, uint8_t(0x80 >> (column & 7)));
    // The read fills the latches, from which the write puts back the seven pixels outside the
    // mask; without it they would take stale contents.
    PeekByte(seg, at);
    PokeByte(seg, at, PixelOf(icon, r, p));
  }
}

// CGA4, TANDY16 and MCGA256: the row's pixels are encoded for the mode and
// merged into the screen bytes they fall in, so that pixels of the first
// and last byte outside the icon stay as they were.
void DrawRowPacked(uint8_t mode, const IconImage& icon, int r, int x, int y) {
  const uint16_t seg = videoBase.segment;
  const int bits = mode == CGA4 ? 2 : mode == TANDY16 ? 4 : 8;
  const int perByte = 8 / bits;
  const uint16_t row = RowOffset(mode, y);
  for (int p = 0; p < 2 * icon.widthBytes; ++p) {
    const int column = x + p;
    if (column < 0 || column >= kScreenWidth) continue;
    uint8_t value = PixelOf(icon, r, p);
    switch (mode) {
      case CGA4:
        // The dither byte holds four 2-bit pixels, leftmost in the high bits. It is picked by
        // screen row parity but stepped by icon pixel, so p = 1 shifts by 4.
        value = uint8_t((kCgaDither[value][y & 1] >> (6 - 2 * (p & 3))) & 3);
        break;
      case MCGA256:
        // Repeats the nibble in both halves of the byte: 5 becomes 0x55.
        value = uint8_t(value * 17);
        break;
      default:
        break;
    }
    const uint16_t at = uint16_t(row + column / perByte);
    // In CGA4, column 5 falls in byte 1 with shift 8 - 2 - 2 = 4, so the field is 0x30.
    const int shift = 8 - bits - (column % perByte) * bits;
    const uint8_t field = uint8_t(((1 << bits) - 1) << shift);
    PokeByte(seg, at, uint8_t((PeekByte(seg, at) & ~field) | (value << shift)));
  }
}

}  // namespace

void DrawIcon(const IconImage& icon, int16_t x, int16_t y) {
  HidePointer();
  const ModeDescriptor& d = *currentDescriptor;
  const uint8_t mode = d.displayMode & 3;
  const int left = x + d.originX, top = y + d.originY;
  if (mode == EGA16) {
    SetGc(kGcMode, 0x02);
    // Must come after the mode register, because DrawRowEga writes the data port without selecting
    // a register again.
    SetGc(kGcBitMask, 0x00);
  }
  for (int r = 0; r < icon.heightRows; ++r) {
    const int row = top + r;
    // Rows are clipped to the screen, not to the viewport, as are columns in the row routines.
    if (row < 0 || row >= kScreenHeight) continue;
    if (mode == EGA16) {
      DrawRowEga(icon, r, left, row);
    } else {
      DrawRowPacked(mode, icon, r, left, row);
    }
  }
  if (mode == EGA16) {
    // Full mask and write mode 0 are put back before the pointer is shown again.
    SetGc(kGcBitMask, 0xFF);
    SetGc(kGcMode, 0x00);
  }
  ShowPointer();
}
