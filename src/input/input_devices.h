// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// inputChoice values of the setup record.
enum InputChoice : int16_t { kInputAutomatic = 0, kInputMouse = 1, kInputJoystick = 2, kInputKeyboard = 3 };

// -1 when a mouse was accepted at set-up, else 0.
extern int16_t& mouseStatus;
// The button count the driver's reset reported.
extern uint16_t& mouseButtonCount;
// Which devices the last set-up started, for the shut-down.
extern uint16_t& mouseSetUp;
extern uint16_t& joystickSetUp;

// Empties the queue, puts the pointer at (20, 4) and starts the mouse or
// the joystick as the choice allows; the keyboard always works.
void SetupInputDevice(int16_t choice);
// Before setup and at exit: resets the mouse driver and gives the timer
// tick back, for whichever device the set-up started.
void ShutdownInputDevices();
// True when interrupt vector 33h leads somewhere other than 0000:0000 or an IRET.
bool MouseDriverPresent();

// Binds the names above to the fields of the input state.
#include "input/input_state.h"
