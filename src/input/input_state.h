// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "input/event_queue.h"
#include "input/joystick.h"
#include "input/pointer.h"

// The input part's state; each field starts as in a fresh process. The
// headers of the input folder name the fields the program uses.
struct InputState {
  EventQueueState eventQueue = {};
  InputResult currentInput = {};
  uint16_t buttonTracking = 0;
  JoystickState joystick = {};
  int16_t mouseStatus = 0;
  uint16_t mouseButtonCount = 0;
  uint16_t mouseSetUp = 0;
  uint16_t joystickSetUp = 0;

  bool operator==(const InputState&) const = default;
};
extern InputState inputState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline EventQueueState& EventQueue = inputState.eventQueue;
inline int16_t& mouseStatus = inputState.mouseStatus;
inline uint16_t& mouseButtonCount = inputState.mouseButtonCount;
inline uint16_t& mouseSetUp = inputState.mouseSetUp;
inline uint16_t& joystickSetUp = inputState.joystickSetUp;
inline JoystickState& Joystick = inputState.joystick;
inline InputResult& CurrentInput = inputState.currentInput;
inline uint16_t& buttonTracking = inputState.buttonTracking;
