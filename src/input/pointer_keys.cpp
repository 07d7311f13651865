// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/event_queue.h"
#include "input/input_devices.h"
#include "input/joystick.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "platform/bios_keyboard.h"
#include "platform/mouse_driver.h"

namespace {

// Shift flags of the BIOS data area: right Shift, left Shift, Ctrl.
constexpr uint8_t kShiftOrCtrlFlags = 0x07;

// Extended key codes that move the pointer. Each row: the code, the move
// without Shift or Ctrl, and the move with either held.
struct PointerKey {
  uint16_t code;
  int16_t dx, dy;
  int16_t fastDx, fastDy;
};
constexpr PointerKey kPointerKeys[] = {
    {72, 0, -1, 0, -12},    // up arrow
    {80, 0, 1, 0, 12},      // down arrow
    {75, -2, 0, -24, 0},    // left arrow
    {77, 2, 0, 24, 0},      // right arrow
    {73, 0, -12, 0, -12},   // PgUp
    {132, 0, -12, 0, -12},  // Ctrl+PgUp
    {141, 0, -12, 0, -12},  // Ctrl+up
    {144, 0, -12, 0, -12},  //
    {152, 0, -12, 0, -12},  // Alt+up
    {81, 0, 12, 0, 12},     // PgDn
    {118, 0, 12, 0, 12},    // Ctrl+PgDn
    {145, 0, 12, 0, 12},    // Ctrl+down
    {150, 0, 12, 0, 12},    //
    {160, 0, 12, 0, 12},    // Alt+down
    {115, -24, 0, -24, 0},  // Ctrl+left
    {155, -24, 0, -24, 0},  // Alt+left
    {116, 24, 0, 24, 0},    // Ctrl+right
    {157, 24, 0, 24, 0},    // Alt+right
};

void PlacePointer(int x, int y) {
  const int16_t cx = ClampPointerX(x);
  const int16_t cy = ClampPointerY(y);
  if (mouseStatus != 0) {
    // Later mouse movement goes on from the new place.
    MouseSetPosition(uint16_t(2 * cx), uint16_t(cy));
  } else {
    SetJoystickPosition(cx, cy);
  }
  Enqueue(kPointerEventKind, kPointerMoved, 0, uint16_t(cx), uint16_t(cy));
}

// Keys typed ahead are read while the moves of the keys before them still
// wait in the ring, so a move or a click starts from where those leave the
// pointer, not from where it is drawn now.
void PointerAfterWaitingMoves(int16_t* x, int16_t* y) {
  if (NewestWaitingPointerPosition(x, y)) return;
  *x = CurrentInput.pointerX;
  *y = CurrentInput.pointerY;
}

}  // namespace

bool HandlePointerKey() {
  if (CurrentInput.eventBits != kKeyEventBits) return false;
  if (CurrentInput.keyExtended == 0) {
    if (CurrentInput.keyCode != kEnterKey) return false;
    ClickAtPointer();
    return true;
  }
  for (const PointerKey& key : kPointerKeys) {
    if (key.code != CurrentInput.keyCode) continue;
    const bool fast = (BiosShiftFlags() & kShiftOrCtrlFlags) != 0;
    MovePointerBy(fast ? key.fastDx : key.dx, fast ? key.fastDy : key.dy);
    return true;
  }
  return false;
}

void MovePointerBy(int16_t dx, int16_t dy) {
  int16_t x, y;
  PointerAfterWaitingMoves(&x, &y);
  PlacePointer(x + dx, y + dy);
}

void MovePointerTo(int16_t x, int16_t y) { PlacePointer(x, y); }

void ClickAtPointer() {
  int16_t x, y;
  PointerAfterWaitingMoves(&x, &y);
  Enqueue(kPointerEventKind, kLeftPressed, 0, uint16_t(x), uint16_t(y));
  Enqueue(kPointerEventKind, kLeftReleased, 0, uint16_t(x), uint16_t(y));
}
