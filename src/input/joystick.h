// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/far_pointer.h"

// Game-port bits of joystick A (x, y, buttons 1 and 2) and of joystick B.
inline constexpr uint8_t kJoystickAMask = 0x33;
inline constexpr uint8_t kJoystickBMask = 0xCC;
inline constexpr int kTransitionRecords = 16;
// The tick routine measures only while the loop limit is 1 to this.
inline constexpr uint16_t kMaxLoopLimit = 4096;

// One change of the masked port value during a measurement: the loop count
// still remaining and the port value before and after.
struct PortTransition {
  uint16_t remaining;
  uint8_t before;
  uint8_t after;

  bool operator==(const PortTransition&) const = default;
};

// Axis order: A x, A y, B x, B y. Positions are in eighths of a pixel.
struct JoystickState {
  uint8_t activeMask;
  uint16_t loopLimit;
  PortTransition records[kTransitionRecords];
  uint16_t recordCount;
  int16_t position[4];
  int16_t velocity[4];
  int16_t minX, minY, maxX, maxY;
  int16_t lastSentX, lastSentY;
  uint16_t lastSentButtons;
  // While set, the tick routine does nothing.
  uint16_t busy;
  FarPtr previousTickRoutine;

  bool operator==(const JoystickState&) const = default;
};
extern JoystickState& Joystick;

// Detects, calibrates and hooks the timer tick; returns the active mask.
uint8_t StartJoystick();
// Gives the timer tick back.
void StopJoystick();
void SetJoystickPosition(int16_t x, int16_t y);
void SetJoystickLimits(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY);
// Bit 0 joystick A, bit 1 joystick B.
uint8_t DetectJoysticks();

// The steps of one measurement and its use, run on every timer tick.
void ReadGamePort();
uint8_t AxisReading(uint8_t axisBit);
int16_t AxisVelocity(uint8_t reading);
void UpdateJoystickPositions();
void JoystickEvents();
void TickRoutine();
void InstallTickHook();
void RemoveTickHook();

// Binds the names above to the fields of the input state.
#include "input/input_state.h"
