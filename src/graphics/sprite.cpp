// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer sprite: copies prepared per display mode, drawn with the
// background under it saved and put back.
#include "graphics/sprite.h"

#include <array>

#include "graphics/display_mode.h"
#include "graphics/graphics_state.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

namespace {

// These names are references into graphicsState, so every change here is a change to the shared
// state. The background array has one slot for each display mode, indexed by the mode number.
PreparedSprite& prepared = graphicsState.prepared;
int16_t& currentSprite = graphicsState.currentSprite;
SavedBackground (&background)[4] = graphicsState.background;

// Reads the 2-bit, 4-bit or 8-bit nibble values of one shape row.
uint8_t MaskNibble(const SpriteShape& s, int row, int pixel) {
  const uint8_t b = s.mask[row * s.widthBytes + pixel / 2];
  return pixel & 1 ? b & 0x0F : b >> 4;
}
uint8_t ImageNibble(const SpriteShape& s, int row, int pixel) {
  const uint8_t b = s.image[row * s.widthBytes + pixel / 2];
  return pixel & 1 ? b & 0x0F : b >> 4;
}

// Builds one copy for each position a sprite can start at within a byte, four in CGA4 and two in
// TANDY16, so that drawing works on whole bytes without shifting.
void PreparePacked(const SpriteShape& shape, uint8_t mode) {
  const int width = 2 * shape.widthBytes;
  const int copies = mode == CGA4 ? 4 : 2;
  const int bits = mode == CGA4 ? 2 : 4;
  const int perByte = 8 / bits;
  // The extra byte takes the pixels pushed out by the shift. With W = 13 in CGA4, 26 pixels
  // shifted by 3 span 29 pixels, which need 8 bytes: (13 + 1) / 2 + 1.
  prepared.rowBytes = mode == CGA4 ? (shape.widthBytes + 1) / 2 + 1 : shape.widthBytes + 1;
  for (int r = 0; r < shape.heightRows; ++r) {
    for (int c = 0; c < copies; ++c) {
      uint8_t* image = prepared.image[c] + r * prepared.rowBytes;
      uint8_t* mask = prepared.mask[c] + r * prepared.rowBytes;
      for (int j = 0; j < prepared.rowBytes; ++j) {
        image[j] = 0;
        mask[j] = 0xFF;  // everything outside the shape is transparent
      }
      for (int p = 0; p < width; ++p) {
        const bool drawn = MaskNibble(shape, r, p) == 0;
        if (!drawn) continue;
        uint8_t value = ImageNibble(shape, r, p);
        if (mode == CGA4) {
          // pixel k of the group of four takes pixel k of its colour's dither
          const int k = p & 3;
          // The parity is that of the shape's row, not the screen's, so the dither moves with the
          // pointer.
          value = uint8_t((kCgaDither[value][r & 1] >> (6 - 2 * k)) & 3);
        }
        // In CGA4, pixel 5 of copy 2 lands at 7: byte 1, shift 0, field 0x03.
        const int at = p + c;
        const int shift = 8 - bits - (at % perByte) * bits;
        const uint8_t field = uint8_t(((1 << bits) - 1) << shift);
        mask[at / perByte] = uint8_t(mask[at / perByte] & ~field);
        image[at / perByte] = uint8_t(image[at / perByte] | (value << shift));
      }
    }
  }
}

// The sprite's visible rectangle in the mode's byte columns (pixels for
// EGA16 and MCGA256), and where the prepared copy starts within it.
struct Placement {
  int copy, top, firstRow, rows, column, firstByte, bytes;
};

// Works out the copy to use and clips the sprite to the screen. In CGA4 a left edge of -3 gives
// column -1 and copy 1, since -1 * 4 + 1 = -3; masking and shifting round the same way for
// negative positions.
Placement Place(uint8_t mode, int16_t x, int16_t y) {
  const int left = x - prepared.hotX;
  Placement p{};
  p.top = y - prepared.hotY;
  switch (mode) {
    case CGA4:
      p.copy = left & 3;
      p.column = left >> 2;
      break;
    case TANDY16:
      p.copy = left & 1;
      p.column = left >> 1;
      break;
    default:
      p.copy = 0;
      p.column = left;
      break;
  }
  const int limit = mode == CGA4 ? 80 : mode == TANDY16 ? 160 : kScreenWidth;
  // Columns left of the screen are skipped in the prepared copy: column -2 starts at byte 2.
  p.firstByte = p.column < 0 ? -p.column : 0;
  int last = prepared.rowBytes - 1;
  if (p.column + last >= limit) last = limit - 1 - p.column;
  // Comes out zero or negative when the sprite lies wholly off one side, as rows does above or
  // below; DrawPointerSprite tests for both.
  p.bytes = last - p.firstByte + 1;
  p.firstRow = p.top < 0 ? -p.top : 0;
  int lastRow = prepared.rows - 1;
  if (p.top + lastRow >= kScreenHeight) lastRow = kScreenHeight - 1 - p.top;
  p.rows = lastRow - p.firstRow + 1;
  return p;
}

// Uses the rectangle kept with the saved bytes, not the prepared sprite, so it still works after
// another shape has been loaded. Clearing the flag keeps the same background from being put back
// twice.
void RestoreBackground(uint8_t mode) {
  SavedBackground& b = background[mode];
  if (!b.saved) return;
  const uint16_t seg = videoBase.segment;
  if (mode == EGA16) {
    SetGc(kGcMode, 0x01);
    // The store is read in the order SaveEgaBackground wrote it, row by row without gaps.
    uint16_t from = kEgaPointerStoreOffset;
    for (int r = 0; r < b.rows; ++r) {
      const uint16_t at = uint16_t(RowOffset(mode, b.top + r) + b.column);
      for (int j = 0; j < b.rowBytes; ++j) {
        PeekByte(seg, from++);
        PokeByte(seg, uint16_t(at + j), 0);
      }
    }
    SetGc(kGcMode, 0x00);
  } else {
    const uint8_t* from = b.bytes.data();
    for (int r = 0; r < b.rows; ++r) {
      const uint16_t at = uint16_t(RowOffset(mode, b.top + r) + b.column);
      for (int j = 0; j < b.rowBytes; ++j) PokeByte(seg, uint16_t(at + j), *from++);
    }
  }
  b.saved = false;
}

void SaveEgaBackground(const Placement& p) {
  // The byte columns that the visible pixels touch, all planes at once.
  SavedBackground& b = background[EGA16];
  // Pixels 13 to 22 touch byte columns 1 and 2, so two bytes a row are saved. The caller must have
  // set top and rows already.
  const int leftPixel = p.column + p.firstByte;
  const int rightPixel = leftPixel + p.bytes - 1;
  b.column = leftPixel / 8;
  b.rowBytes = rightPixel / 8 - leftPixel / 8 + 1;
  const uint16_t seg = videoBase.segment;
  SetGc(kGcMode, 0x01);
  uint16_t to = kEgaPointerStoreOffset;
  for (int r = 0; r < b.rows; ++r) {
    const uint16_t at = uint16_t(RowOffset(EGA16, b.top + r) + b.column);
    for (int j = 0; j < b.rowBytes; ++j) {
      PeekByte(seg, uint16_t(at + j));
      PokeByte(seg, to++, 0);
    }
  }
  SetGc(kGcMode, 0x00);
}

void DrawEga(const Placement& p) {
  const uint16_t seg = videoBase.segment;
  SetGc(kGcMode, 0x02);
  // The bit mask is selected last, so the PortOut calls in the loop reach it through the data port
  // alone. Another SetGc inside the loop would break that.
  SetGc(kGcBitMask, 0x00);
  for (int r = 0; r < p.rows; ++r) {
    const int sourceRow = p.firstRow + r;
    const int leftPixel = p.column + p.firstByte;
    uint16_t at = uint16_t(RowOffset(EGA16, p.top + sourceRow) + leftPixel / 8);
    uint8_t bit = uint8_t(0x80 >> (leftPixel & 7));
    const uint8_t* source = prepared.image[0] + sourceRow * prepared.rowBytes + p.firstByte;
    for (int j = 0; j < p.bytes; ++j) {
      // A zero high nibble means drawn, and the byte is then just the colour index, which write
      // mode 2 spreads over the planes.
      if ((source[j] >> 4) == 0) {
        PortOut(kGcDataPort, bit);
        // The read fills the latches, from which the other seven pixels of the byte are written
        // back unchanged.
        PeekByte(seg, at);
        PokeByte(seg, at, source[j]);
      }
      // The mask moves one pixel right; once it runs out after 0x01, it starts again at 0x80 in
      // the next byte.
      bit = uint8_t(bit >> 1);
      if (!bit) {
        bit = 0x80;
        ++at;
      }
    }
  }
  SetGc(kGcBitMask, 0xFF);
  SetGc(kGcMode, 0x00);
}

// Saves and draws in one pass. Every visible byte is saved, even where the sprite is transparent,
// because RestoreBackground puts back the full rectangle.
void DrawPacked(uint8_t mode, const Placement& p) {
  SavedBackground& b = background[mode];
  const uint16_t seg = videoBase.segment;
  uint8_t* save = b.bytes.data();
  for (int r = 0; r < p.rows; ++r) {
    const int sourceRow = p.firstRow + r;
    const uint16_t at = uint16_t(RowOffset(mode, p.top + sourceRow) + p.column + p.firstByte);
    const int from = sourceRow * prepared.rowBytes + p.firstByte;
    const uint8_t* image = prepared.image[p.copy] + from;
    const uint8_t* mask = prepared.mask[p.copy] + from;
    for (int j = 0; j < p.bytes; ++j) {
      const uint16_t offset = uint16_t(at + j);
      const uint8_t screen = PeekByte(seg, offset);
      *save++ = screen;
      if (mode == MCGA256) {
        if (mask[j] == 0) PokeByte(seg, offset, image[j]);
      } else {
        // The mask keeps the screen's transparent pixels and clears the drawn ones; the image is
        // zero wherever the mask is set, so the OR only fills the cleared pixels.
        PokeByte(seg, offset, uint8_t((screen & mask[j]) | image[j]));
      }
    }
  }
}

}  // namespace

void PreparePointerSprite(const SpriteShape& shape, int shapeColoursAsBytes) {
  const uint8_t mode = currentDescriptor->displayMode & 3;
  prepared.hotX = shape.hotX;
  prepared.hotY = shape.hotY;
  // A shape larger than its record cannot be read; it is prepared empty
  // and so draws nothing.
  const bool fits = shape.widthBytes * shape.heightRows <= kSpriteMaxBytes;
  // With zero rows, Place gives no visible rows and nothing is drawn, so the copies left from the
  // earlier shape are not used.
  prepared.rows = fits ? shape.heightRows : 0;
  if (!fits) return;
  const int width = 2 * shape.widthBytes;
  switch (mode) {
    case EGA16:
      // One byte per pixel: the mask nibble above the colour nibble.
      prepared.rowBytes = width;
      for (int r = 0; r < shape.heightRows; ++r) {
        for (int p = 0; p < width; ++p) {
          // A transparent pixel of colour 0 becomes 0xF0 and a drawn pixel of colour 5 becomes
          // 0x05. DrawEga needs only this one copy, as its bit mask handles every pixel position.
          prepared.image[0][r * width + p] = uint8_t(MaskNibble(shape, r, p) << 4 | ImageNibble(shape, r, p));
        }
      }
      break;
    case MCGA256:
      prepared.rowBytes = width;
      for (int r = 0; r < shape.heightRows; ++r) {
        for (int p = 0; p < width; ++p) {
          const int source = r * shape.widthBytes + p / 2;
          // With whole-byte colours, both pixels of a shape byte share one mask test and one
          // colour; otherwise each pixel has its own nibble.
          const bool drawn = shapeColoursAsBytes ? shape.mask[source] == 0 : MaskNibble(shape, r, p) == 0;
          // Multiplying by 17 repeats the nibble, so index 0x0E becomes 0xEE.
          const uint8_t colour =
              shapeColoursAsBytes ? shape.image[source] : uint8_t(ImageNibble(shape, r, p) * 17);
          prepared.mask[0][r * width + p] = drawn ? 0x00 : 0xFF;
          prepared.image[0][r * width + p] = drawn ? colour : 0x00;
        }
      }
      break;
    default:
      PreparePacked(shape, mode);
      break;
  }
}

// Remembers the choice even when nothing is prepared, so that ReloadPointerSprite can repeat it.
void LoadPointerSprite(int16_t which) {
  if (which == 0) PreparePointerSprite(arrowPointer, 0);
  if (which == 1) PreparePointerSprite(useThickCrayon ? thickCrayonPointer : crayonPointer, 1);
  currentSprite = which;
}

// The prepared copies do not follow later changes to the shape's bytes, the display mode or
// useThickCrayon; loading again rebuilds them.
void ReloadPointerSprite() { LoadPointerSprite(currentSprite); }

int16_t CurrentPointerSprite() { return currentSprite; }

void DrawPointerSprite(int16_t x, int16_t y, bool show) {
  const uint8_t mode = currentDescriptor->displayMode & 3;
  const Placement p = Place(mode, x, y);
  // The old background goes back before the new one is saved; otherwise an overlapping move would
  // save part of the old pointer as background.
  RestoreBackground(mode);
  // Nothing is saved or drawn where no part of the sprite is on the screen.
  if (!show || p.rows <= 0 || p.bytes <= 0) return;
  SavedBackground& b = background[mode];
  // The rectangle is recorded before drawing because SaveEgaBackground reads top and rows from it.
  // Only the clipped part is kept, so restoring never writes outside the screen.
  b.saved = true;
  b.top = p.top + p.firstRow;
  b.rows = p.rows;
  if (mode == EGA16) {
    SaveEgaBackground(p);
    DrawEga(p);
  } else {
    b.column = p.column + p.firstByte;
    b.rowBytes = p.bytes;
    DrawPacked(mode, p);
  }
}

void MarkPointerNotDrawn() {
  for (SavedBackground& b : background) b.saved = false;
}
