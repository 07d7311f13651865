// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The block that holds the copy of the picture area for Oops!. It is never
// smaller than the picture decoder's scratch, so the far memory the program
// asks for is the same in every display mode as it always was.
extern uint8_t*& UndoArea;
inline constexpr uint32_t kMinUndoAreaBytes = 28800;

// 0 nothing to undo; 2 the UndoArea holds a copy of the picture area. (1
// marked the decoder's scratch in the block, when the decoder borrowed it.)
enum UndoState : uint16_t { kNothingToUndo = 0, kUndoHoldsPicture = 2 };
extern uint16_t& undoState;

// A new picture or a new drawing screen: the copy in the UndoArea, if any,
// is of what was there before, and Oops! must not put it back.
void ForgetUndo();

// Frees the old block and allocates one for the display mode; ends the
// program when far memory runs out.
void AllocateUndoArea(uint8_t displayMode);
void ReleaseUndoArea();
void SaveUndo();
void RestoreUndo();
// Puts the saved picture area back and keeps it for a later Oops!.
void RestorePictureAreaFromUndo();
// The Oops! command: the picture area and the colour table as they were.
void UndoLastChange();

// Binds the names above to the fields of the colouring state.
#include "colouring/colouring_state.h"
