// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of the picture area (screen rows 24 to 167) kept for undo.
#include <cstring>

#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/video_layout.h"
#include "platform/memory.h"

namespace {

// One EGA row is 40 bytes in each plane, so row 24 starts at offset 960.
constexpr uint16_t kEgaAreaOffset = kPictureAreaTop * 40;
constexpr int kEgaAreaBytes = kPictureAreaRows * 40;

// In EGA16 each byte copy moves all four planes through the latches.
void CopyEgaBlock(uint16_t from, uint16_t to) {
  const uint16_t seg = videoBase.segment;
  // Write mode 1 stores the latches and ignores the byte written, so the read before each write is
  // what carries the data.
  SetGc(kGcMode, 0x01);
  for (int i = 0; i < kEgaAreaBytes; ++i) {
    PeekByte(seg, uint16_t(from + i));
    PokeByte(seg, uint16_t(to + i), 0);
  }
  SetGc(kGcMode, 0x00);
}

// The store holds the rows one after another, while RowOffset finds each row in the mode's own
// screen layout.
void CopyRows(uint8_t* store, bool toScreen) {
  const uint8_t mode = currentDescriptor->displayMode;
  const uint16_t seg = videoBase.segment;
  const int rowBytes = kRowBytes[mode];
  for (int r = 0; r < kPictureAreaRows; ++r) {
    const uint16_t row = RowOffset(mode, kPictureAreaTop + r);
    uint8_t* line = store + r * rowBytes;
    if (toScreen)
      PokeCopyBytes(seg, row, line, uint16_t(rowBytes));
    else
      PeekCopyBytes(seg, row, line, uint16_t(rowBytes));
  }
}

}  // namespace

void SavePictureArea(uint8_t* store) {
  // The pointer must be off the screen first, or its image would be saved as part of the picture.
  HidePointer();
  if (currentDescriptor->displayMode == EGA16) {
    CopyEgaBlock(kEgaAreaOffset, kEgaUndoOffset);
  } else if (store) {
    CopyRows(store, false);
  }
  ShowPointer();
}

void RestorePictureArea(uint8_t* store) {
  // Hiding first puts back the old background before the rows change; showing afterwards saves the
  // restored picture under the pointer. A null store outside EGA16 leaves the picture as it is.
  HidePointer();
  if (currentDescriptor->displayMode == EGA16) {
    CopyEgaBlock(kEgaUndoOffset, kEgaAreaOffset);
  } else if (store) {
    CopyRows(store, true);
  }
  ShowPointer();
}
