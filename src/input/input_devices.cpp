// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/input_devices.h"

#include "input/event_queue.h"
#include "input/joystick.h"
#include "input/pointer.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/mouse_driver.h"

namespace {

// Picks the pointing device at set-up and undoes that choice at shut-down. SetupInputDevice tries
// the mouse first where the choice allows it and otherwise falls through to the joystick, unless
// only the keyboard is wanted. The mouseSetUp and joystickSetUp flags carry what was started over
// to ShutdownInputDevices.
constexpr uint8_t kMouseVector = 0x33;
constexpr uint8_t kIretInstruction = 0xCF;
constexpr uint16_t kAllConditions = 0x7F;

bool ResetMouseAccepted() {
  uint16_t status = 0;
  uint16_t buttons = 0;
  MouseReset(&status, &buttons);
  mouseButtonCount = buttons;
  return status == 0xFFFF && buttons >= 1 && buttons <= 4;
}

}  // namespace

bool MouseDriverPresent() {
  const FarPtr entry = DosGetVector(kMouseVector);
  if (entry.IsNull()) return false;
  return PeekByte(entry.segment, entry.offset) != kIretInstruction;
}

void SetupInputDevice(int16_t choice) {
  ResetEventQueue();
  CurrentInput.pointerX = kPointerMinX;
  CurrentInput.pointerY = kPointerMinY;
  mouseStatus = 0;
  if ((choice == kInputAutomatic || choice == kInputMouse) && MouseDriverPresent() && ResetMouseAccepted()) {
    mouseStatus = -1;
    mouseSetUp = 1;
    // The driver's x scale is twice the screen's and MouseCallback halves it again: 20 is set as
    // 40 and comes back as 20.
    MouseSetPosition(2 * kPointerMinX, kPointerMinY);
    MouseSetHorizontalRange(2 * kPointerMinX, 2 * kPointerMaxX);
    MouseSetVerticalRange(kPointerMinY, kPointerMaxY);
    MouseSetEventHandler(kAllConditions, &MouseCallback);
    return;
  }
  // A mouse choice whose driver is absent or refused also goes on to the joystick.
  if (choice == kInputKeyboard) return;
  joystickSetUp = 1;
  StartJoystick();
  SetJoystickPosition(kPointerMinX, kPointerMinY);
  SetJoystickLimits(kPointerMinX, kPointerMinY, kPointerMaxX, kPointerMaxY);
}

void ShutdownInputDevices() {
  if (mouseSetUp) {
    // Looks at the vector again, since the driver may have gone since set-up.
    if (MouseDriverPresent()) {
      uint16_t status = 0;
      uint16_t buttons = 0;
      MouseReset(&status, &buttons);
    }
    mouseSetUp = 0;
  }
  if (joystickSetUp) {
    StopJoystick();
    joystickSetUp = 0;
  }
}
