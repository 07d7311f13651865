#include "colouring/undo.h"

#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "screen/dialogs.h"
#include "sound/speaker.h"

uint8_t* UndoArea = nullptr;
uint16_t undoState = kNothingToUndo;

namespace {

// Size asked for per display mode (EGA16, CGA4, TANDY16, MCGA256); the
// decoder's scratch of 144 rows of 200 bytes makes 28800 the least.
constexpr uint32_t kUndoAreaBytes[4] = {5760, 11520, 1, 46080};

}  // namespace

void AllocateUndoArea(uint8_t displayMode) {
  ReleaseUndoArea();
  uint32_t bytes = kUndoAreaBytes[displayMode & 3];
  if (bytes < kMinUndoAreaBytes) bytes = kMinUndoAreaBytes;
  UndoArea = static_cast<uint8_t*>(AllocateFarBlock(bytes));
  if (!UndoArea) FatalUndoAreaMemory();
}

void ReleaseUndoArea() {
  ReleaseFarBlock(UndoArea);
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
  undoState = kNothingToUndo;
}

void RestorePictureAreaFromUndo() {
  if (undoState == kUndoHoldsPicture) RestorePictureArea(UndoArea);
}

void EraseColours() {
  PlayClick();
  if (!AskErase()) return;
  SaveUndo();
  WriteColourTable();
  HidePointer();
  if (loadedPicture.kind == kFullPicture) {
    RenderFullPicture();
  } else {
    RenderQuarterPicture();
  }
  ShowPointer();
  fillCount = 0;
  colouringModified = 1;
}

void UndoLastChange() {
  PlayClick();
  RestoreUndo();
  ReadColourTable();
}
