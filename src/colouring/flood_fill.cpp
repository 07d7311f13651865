// SPDX-License-Identifier: GPL-3.0-or-later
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

constexpr int kPictureTopRow = kPictureArea.y1;  // viewport row of picture row 0

// Finding the run under a column. A fill's lookups in a row mostly find the
// run the last one in that row found, or move a run or two along, so each
// starts from there (a walk from the row's start made a fill quadratic in
// the runs of a busy row). Walks longer than kShortWalk runs are charged to
// the row; a row whose charges pass kLongWalks is indexed for the rest of
// the fill, so that no row costs more than linear: runAt then holds for
// each column the index of the row's first run that ends beyond it, up to
// its last run end.
constexpr int kShortWalk = 16;
constexpr int kLongWalks = 320;       // over two walks across the busiest row (140 runs)
constexpr int kIndexedColumns = 320;  // beyond the end of every run
uint16_t* lastLookup[kPictureRows];
int16_t longWalks[kPictureRows];
uint8_t runAt[kPictureRows][kIndexedColumns];
uint16_t indexedTo[kPictureRows];  // runAt covers the columns before it; none after holds a run
uint8_t rowRunCount[kPictureRows];
bool rowIndexed[kPictureRows];

void IndexRow(int row) {
  uint8_t* at = runAt[row];
  int column = 0;
  int i = 0;
  // End words stay as decoded while a fill marks the start words.
  for (const uint16_t* pair = rowRuns[row]; pair[0] != kRunEnd; pair += 2, ++i) {
    const int end = pair[1] < kIndexedColumns ? pair[1] : kIndexedColumns;
    if (end > column) std::memset(at + column, i, size_t(end - column));
    column = end;
  }
  indexedTo[row] = uint16_t(column);
  rowRunCount[row] = uint8_t(i);
  rowIndexed[row] = true;
}

// FirstRunEndingAfter when the run is not the one the row's last lookup
// found: a walk from there, or the index.
[[gnu::noinline]] uint16_t* WalkToRunEndingAfter(int row, uint16_t column) {
  uint16_t* pair = rowRuns[row];
  if (rowIndexed[row]) {
    if (column < indexedTo[row]) {
      pair += 2 * runAt[row][column];
    } else if (indexedTo[row] < kIndexedColumns) {
      pair += 2 * rowRunCount[row];
    } else {
      // Only a damaged stored seed lies this far out.
      while (pair[0] != kRunEnd && pair[1] <= column) pair += 2;
    }
    lastLookup[row] = pair;
    return pair;
  }
  uint16_t* const first = pair;
  uint16_t* const from = lastLookup[row];
  pair = from;
  if (pair != first && pair[-1] > column) {
    do pair -= 2;
    while (pair != first && pair[-1] > column);
  } else {
    while (pair[0] != kRunEnd && pair[1] <= column) pair += 2;
  }
  lastLookup[row] = pair;
  const int steps = int(pair > from ? pair - from : from - pair) / 2;
  if (steps > kShortWalk) {
    longWalks[row] = int16_t(longWalks[row] + steps);
    if (longWalks[row] > kLongWalks) IndexRow(row);
  }
  return pair;
}

// The first pair of `row` whose end lies beyond `column`, or the row's end
// word when there is none. pair[-1] is the end word of the pair before.
inline uint16_t* FirstRunEndingAfter(int row, uint16_t column) {
  uint16_t* const pair = lastLookup[row];
  if (pair[0] != kRunEnd && pair[1] > column && (pair == rowRuns[row] || pair[-1] <= column)) return pair;
  return WalkToRunEndingAfter(row, column);
}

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

// Paints the run start..end - 1 of picture row `row`. A ".4pa" row whose
// spare bits are paper runs on to picture column 144, screen column 307, as
// far as the picture itself is drawn; the span stays on the screen.
void PaintRun(uint16_t start, int row, uint16_t end) {
  int x0 = start;
  int x1 = end - 1;
  if (loadedPicture.kind == kQuarterPicture) {
    x0 = 2 * start;
    x1 = 2 * end - 1;
  }
  DrawSpan(int16_t(x0), int16_t(row + kPictureTopRow), int16_t(x1));
}

// PushOverlaps, inline in the fill's loop.
inline void PushRunsOverlapping(uint16_t start, int row, uint16_t end) {
  if (row < 0 || row >= kPictureRows) return;
  for (const uint16_t* pair = FirstRunEndingAfter(row, start); pair[0] != kRunEnd; pair += 2) {
    const uint16_t s = pair[0];
    const uint16_t e = pair[1];
    if (s < end) Push(uint16_t(e - 1), row);
    // Later runs begin beyond this one's end (a marked run keeps its end word).
    if (e >= end) return;
  }
}

// Finds, marks and paints the unpainted run of `row` that holds `column`.
void FillRunAt(uint16_t column, int row) {
  // The runs of a row are disjoint and ascending, so only the first run
  // that ends beyond the column can hold it.
  uint16_t* pair = FirstRunEndingAfter(row, column);
  const uint16_t start = pair[0];
  // The row's end word has no end after it: the last row's may end the buffer.
  if (start == kRunEnd || start == kPaintedRun || start > column) return;
  const uint16_t end = pair[1];
  pair[0] = kPaintedRun;
  PaintRun(start, row, end);
  if (row < anchorRow || (row == anchorRow && start < anchorX)) {
    anchorX = start;
    anchorRow = uint16_t(row);
  }
  PushRunsOverlapping(start, row - 1, end);
  PushRunsOverlapping(start, row + 1, end);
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
  // Called on its own, it walks from the row's start: the lookups of the
  // last fill may point into run lists decoded since.
  lastLookup[row] = rowRuns[row];
  longWalks[row] = 0;
  rowIndexed[row] = false;
  PushRunsOverlapping(start, row, end);
}

void FillFromSeed(uint16_t column, uint16_t row, uint8_t colourByte) {
  anchorX = kNoAnchor;
  anchorRow = kNoAnchor;
  SetMixPattern(FirstColour(colourByte), SecondColour(colourByte));
  // A damaged stored seed below the picture, or no picture decoded: nothing to paint.
  if (row >= kPictureRows || !runWorkBuffer || !pristineRuns) return;
  std::memcpy(runWorkBuffer, pristineRuns, runListSize);
  std::memcpy(lastLookup, rowRuns, sizeof lastLookup);
  std::memset(longWalks, 0, sizeof longWalks);
  std::memset(rowIndexed, 0, sizeof rowIndexed);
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
