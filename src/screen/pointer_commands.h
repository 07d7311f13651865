// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// 0 while the program runs; the Stop command and a closing window set it.
extern uint16_t& quitRequested;

// 1 when a key started the command that runs, 0 for the pointer.
extern uint16_t& fromKeyboard;

// A press in CurrentInput: a button's command when the press ends on it,
// a palette cell, or a fill in the picture area.
void DispatchClick();
// A key that stands for a button: the button flashes, then its command runs.
void KeyCommand(int16_t command);
// The Erase command: asks, then draws the bare picture and empties the
// table; Oops! can take it back.
void EraseColours();
// Runs command 1 to 9 (the button numbers); other numbers do nothing.
void ExecuteCommand(int16_t command, uint16_t startedFromKeyboard);

// Binds the names above to the fields of the screen state.
#include "screen/screen_state.h"
