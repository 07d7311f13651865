// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/undo.h"

#include "graphics/primitives.h"
#include "picture/colour_table.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "sound/speaker.h"

namespace {

// Size asked for per display mode (EGA16, CGA4, TANDY16, MCGA256); never
// less than kMinUndoAreaBytes.
constexpr uint32_t kUndoAreaBytes[4] = {5760, 11520, 1, 46080};

}  // namespace

void AllocateUndoArea(uint8_t displayMode) {
  ReleaseUndoArea();
  uint32_t bytes = kUndoAreaBytes[displayMode & 3];
  // Of the four sizes only the MCGA256 one, 46080, exceeds the minimum; the other three are raised
  // to 28800.
  if (bytes < kMinUndoAreaBytes) bytes = kMinUndoAreaBytes;
  UndoArea = static_cast<uint8_t*>(AllocateFarBlock(bytes));
  if (!UndoArea) FatalUndoAreaMemory();
}

void ReleaseUndoArea() {
  ReleaseFarBlock(UndoArea);
  // Cleared so that the next AllocateUndoArea does not release the same block again.
  UndoArea = nullptr;
}

void ForgetUndo() { undoState = kNothingToUndo; }

void SaveUndo() {
  undoState = kUndoHoldsPicture;
  SavePictureArea(UndoArea);
}

void RestoreUndo() {
  if (undoState != kUndoHoldsPicture) return;
  RestorePictureArea(UndoArea);
  // One copy serves one undo: a second call does nothing until SaveUndo has run again.
  undoState = kNothingToUndo;
}

void RestorePictureAreaFromUndo() {
  if (undoState == kUndoHoldsPicture) RestorePictureArea(UndoArea);
}

void UndoLastChange() {
  PlayClick();
  RestoreUndo();
  // The table is reread even when there was no picture area to restore.
  ReadColourTable();
}
