// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "graphics/drawing_screen_geometry.h"
#include "graphics/pointer_display.h"

// Event bits: the mouse driver's condition mask, used by every pointer device.
inline constexpr uint16_t kPointerMoved = 0x01;
inline constexpr uint16_t kLeftPressed = 0x02;
inline constexpr uint16_t kLeftReleased = 0x04;
inline constexpr uint16_t kRightPressed = 0x08;
inline constexpr uint16_t kRightReleased = 0x10;
inline constexpr uint16_t kMiddlePressed = 0x20;
inline constexpr uint16_t kMiddleReleased = 0x40;
inline constexpr uint16_t kPressBits = 0x2A;
inline constexpr uint16_t kReleaseBits = 0x54;
inline constexpr uint16_t kPointerBits = 0x7F;
// eventBits of a key event.
inline constexpr uint16_t kKeyEventBits = 0x100;

// The pointer never leaves the drawing screen's rectangle on the screen.
inline constexpr int16_t kPointerMinX = kDrawingScreenX;
inline constexpr int16_t kPointerMaxX = kDrawingScreenX + kDrawingScreenWidth - 1;
inline constexpr int16_t kPointerMinY = kDrawingScreenY;
inline constexpr int16_t kPointerMaxY = kDrawingScreenY + kDrawingScreenHeight - 1;

// The consumer's result, read by every part of the program that handles input.
struct InputResult {
  // 0 when the last consume found nothing, the event bits of a pointer
  // event, or kKeyEventBits for a key.
  uint16_t eventBits;
  // Button state of the last pointer event: bit 0 left, 1 right, 2 middle.
  uint16_t buttons;
  // The pointer's screen position; kept across key events and empty polls.
  int16_t pointerX;
  int16_t pointerY;
  // Code and extended flag (0 or 1) of the last key event.
  uint16_t keyCode;
  uint16_t keyExtended;

  bool operator==(const InputResult&) const = default;
};
extern InputResult& CurrentInput;

// Set while a press on a button or an answer is tracked and while a box is
// open: the pointer shows the arrow then.
extern uint16_t& buttonTracking;

// What lies under the pointer, asked by UpdatePointer: the drawing screen
// installs its hit tests (screen/hit_areas.h), a test its own. Unset, the
// pointer moves no hit position and stands over no area.
struct PointerHitTests {
  void (*setHitPosition)();  // the drawing position follows the pointer
  int16_t (*shapeArea)();    // non-zero where the pointer shows the arrow
};
extern PointerHitTests pointerHitTests;

// The poll step of every input loop. On return CurrentInput.eventBits is 0
// (nothing pending), kKeyEventBits, or pointer bits with a press or release.
void PollInput();
// True when the current key event was taken as a pointer action.
bool HandlePointerKey();
void MovePointerBy(int16_t dx, int16_t dy);
void MovePointerTo(int16_t x, int16_t y);
// Queues a left press and a left release at the pointer's position.
void ClickAtPointer();
// Draws the pointer; with redrawOnly false also sets the hit position and
// chooses the shape for what lies under the pointer.
void UpdatePointer(bool redrawOnly);

// Clamps a position to the pointer's limits.
int16_t ClampPointerX(int x);
int16_t ClampPointerY(int y);

// Binds the names above to the fields of the input state.
#include "input/input_state.h"
