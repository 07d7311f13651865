// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "picture/packed_picture.h"
#include "picture/run_lists.h"

// The fill's explicit stack: each slot a point (column, row) that lies in a
// run still to be painted. A painted run pushes the runs that overlap it in
// the rows above and below; two rows of a and b runs overlap in at most
// a + b - 1 pairs, each pushed at most once from either side, so a fill
// pushes at most four times per run plus the seed. A run takes 4 bytes of
// the run lists, whose size bounds the runs of any picture.
inline constexpr int kFillStackSlots = 4 * (kMaxRunListBytes / 4) + 1;
struct FillStackSlot {
  uint16_t column;
  uint8_t row;

  bool operator==(const FillStackSlot&) const = default;
};
struct FillStackState {
  FillStackSlot slots[kFillStackSlots];
  uint16_t count;
  // The deepest the stack has been since the last fill began (tests, tuning).
  uint16_t highWater;

  bool operator==(const FillStackState&) const = default;
};
extern FillStackState& FillStack;

// The start column and row of the topmost, then leftmost, painted run; 9999
// when the fill painted nothing.
inline constexpr uint16_t kNoAnchor = 9999;
extern uint16_t& anchorX;
extern uint16_t& anchorRow;

// A start word that marks a run painted during the current fill.
inline constexpr uint16_t kPaintedRun = 0xFFFE;

// Fills the region of the click at viewport (x, y) with the current colour
// byte and records it in the live colour table under its anchor.
void FillAtPoint(int16_t x, int16_t y);
// Fills the region containing the picture point (column, row).
void FillFromSeed(uint16_t column, uint16_t row, uint8_t colourByte);
// Pushes the runs of `row` that share a column with start..end - 1.
void PushOverlaps(uint16_t start, int row, uint16_t end);
// Repeats the recorded fills of the loaded picture; Esc stops it.
void ReplayColourTable();

// Binds the names above to the fields of the colouring state.
#include "colouring/colouring_state.h"
