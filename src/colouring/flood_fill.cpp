#include "colouring/flood_fill.h"

#include <cstring>

#include "colouring/palette.h"
#include "colouring/undo.h"
#include "graphics/drawing_screen_geometry.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "input/event_queue.h"
#include "input/key_codes.h"
#include "picture/colour_table.h"
#include "picture/run_lists.h"
#include "platform/bios_keyboard.h"
#include "resources/diagnostics.h"
#include "sound/speaker.h"

namespace {

constexpr int kPictureTopRow = kPictureArea.y1;      // viewport row of picture row 0
constexpr int kPictureAreaRightX = kPictureArea.x2;  // the picture's last viewport column

void Push(uint16_t column, int row) {
  // Unreachable for run lists that fit the work buffer (see kFillStackSlots);
  // should it happen all the same, the colouring made so far is saved first.
  if (FillStack.count >= kFillStackSlots) {
    SaveColouring();
    FatalFillStackOverflow();
  }
  FillStack.slots[FillStack.count++] = FillStackSlot{column, uint8_t(row)};
  if (FillStack.count > FillStack.highWater) FillStack.highWater = FillStack.count;
}

// Paints the run start..end - 1 of picture row `row`.
void PaintRun(uint16_t start, int row, uint16_t end) {
  int x0 = start;
  int x1 = end - 1;
  if (loadedPicture.kind == kQuarterPicture) {
    x0 = 2 * start;
    x1 = 2 * end - 1;
  }
  // Runs come from the picture's own width; the picture area bounds them all the same.
  if (x1 > kPictureAreaRightX) x1 = kPictureAreaRightX;
  if (x0 > x1) return;
  DrawSpan(int16_t(x0), int16_t(row + kPictureTopRow), int16_t(x1));
}

// Finds, marks and paints the unpainted run of `row` that holds `column`.
void FillRunAt(uint16_t column, int row) {
  for (uint16_t* pair = rowRuns[row]; pair[0] != kRunEnd; pair += 2) {
    const uint16_t start = pair[0];
    const uint16_t end = pair[1];
    if (end <= column) continue;
    // The runs of a row are disjoint and ascending, so no later run can hold
    // the column once one ends beyond it.
    if (start == kPaintedRun || start > column) return;
    pair[0] = kPaintedRun;
    PaintRun(start, row, end);
    if (row < anchorRow || (row == anchorRow && start < anchorX)) {
      anchorX = start;
      anchorRow = uint16_t(row);
    }
    PushOverlaps(start, row - 1, end);
    PushOverlaps(start, row + 1, end);
    return;
  }
}

// Drops the keys typed during a replay; true when one of them was Esc.
bool EscTyped() {
  while (BiosKeyWaiting()) {
    const uint8_t code = DosReadCharNoEcho();
    if (code == kEscKey) return true;
    // An extended key's scan code follows its 0; it is dropped with it, so
    // that it does not come back later as an ordinary key.
    if (code == 0) DosReadCharNoEcho();
  }
  return false;
}

}  // namespace

void PushOverlaps(uint16_t start, int row, uint16_t end) {
  if (row < 0 || row >= kPictureRows) return;
  for (const uint16_t* pair = rowRuns[row]; pair[0] != kRunEnd; pair += 2) {
    const uint16_t s = pair[0];
    const uint16_t e = pair[1];
    if (e <= start) continue;
    if (s < end) Push(uint16_t(e - 1), row);
    // Later runs begin beyond this one's end (a marked run keeps its end word).
    if (e >= end) return;
  }
}

void FillFromSeed(uint16_t column, uint16_t row, uint8_t colourByte) {
  anchorX = kNoAnchor;
  anchorRow = kNoAnchor;
  SetMixPattern(FirstColour(colourByte), SecondColour(colourByte));
  // A damaged stored seed below the picture, or no picture decoded: nothing to paint.
  if (row >= kPictureRows || !runWorkBuffer || !pristineRuns) return;
  std::memcpy(runWorkBuffer, pristineRuns, runListSize);
  FillStack.count = 0;
  FillStack.highWater = 0;
  Push(column, row);
  SetSpanAlignment(0);
  HidePointer();
  SetWriteMode(kWriteReplace);
  while (FillStack.count > 0) {
    // Field by field, as Push stored them (one wide load of a slot just
    // written in two parts stalls the processor).
    const FillStackSlot& slot = FillStack.slots[--FillStack.count];
    const uint16_t column = slot.column;
    const uint8_t row = slot.row;
    FillRunAt(column, row);
  }
  ShowPointer();
  SetSpanAlignment(1);
}

void FillAtPoint(int16_t x, int16_t y) {
  // A point outside the picture area names no picture pixel.
  if (x < 0 || y < kPictureTopRow) return;
  const int row = y - kPictureTopRow;
  const int column = loadedPicture.kind == kQuarterPicture ? x / 2 : x;
  FillFromSeed(uint16_t(column), uint16_t(row), currentColourByte);
  if (anchorX == kNoAnchor || anchorRow == kNoAnchor) return;
  for (int i = 0; i < fillCount; ++i) {
    if (fillX[i] == anchorX && fillY[i] == anchorRow) {
      fillColour[i] = currentColourByte;
      colouringModified = 1;
      return;
    }
  }
  if (fillCount >= kMaxFills) {
    // The table and its area in the file hold 85 fills. The new region is
    // taken back off the screen, so that what shows is what will be saved,
    // and the error tone tells that the choice was refused.
    ReportDiagnostic("\nnumofcolors of %d too large", fillCount + 1);
    RestorePictureAreaFromUndo();
    PlayErrorTone();
    return;
  }
  colouringModified = 1;
  fillColour[fillCount] = currentColourByte;
  fillX[fillCount] = anchorX;
  fillY[fillCount] = uint8_t(anchorRow);
  ++fillCount;
}

void ReplayColourTable() {
  HidePointer();
  ReadColourTable();
  for (int i = 0; i < fillCount; ++i) {
    if (EscTyped()) break;
    FillFromSeed(fillX[i], fillY[i], fillColour[i]);
  }
  DrainEvents();
  ShowPointer();
}
