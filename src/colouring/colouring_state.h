// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "colouring/flood_fill.h"
#include "colouring/undo.h"

// The colouring part's state; each field starts as in a fresh process. The
// headers of the colouring folder name the fields the program uses.
struct ColouringState {
  FillStackState fillStack = {};
  uint16_t anchorX = kNoAnchor;
  uint16_t anchorRow = kNoAnchor;
  uint8_t currentColourByte = 0x77;
  uint16_t mixSwitch = 0;
  uint8_t* undoArea = nullptr;
  uint16_t undoState = kNothingToUndo;

  bool operator==(const ColouringState&) const = default;
};
extern ColouringState colouringState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline FillStackState& FillStack = colouringState.fillStack;
inline uint16_t& anchorX = colouringState.anchorX;
inline uint16_t& anchorRow = colouringState.anchorRow;
inline uint8_t& currentColourByte = colouringState.currentColourByte;
inline uint16_t& mixSwitch = colouringState.mixSwitch;
inline uint8_t*& UndoArea = colouringState.undoArea;
inline uint16_t& undoState = colouringState.undoState;
