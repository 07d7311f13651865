// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mouse_driver.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

// The status is read back after the reset, so `status` must not be null.
void MouseReset(uint16_t* status, uint16_t* buttons) {
  M().mouse.Reset(status, buttons);
  // An installed driver forgets the handler; without one nothing answers.
  if (*status != 0) State().mouseHandler = nullptr;
}
void MouseSetPosition(uint16_t x, uint16_t y) { M().mouse.SetPosition(x, y); }
void MouseSetHorizontalRange(uint16_t minimum, uint16_t maximum) {
  // The limits are taken as signed: FFFFh becomes -1.
  M().mouse.SetHorizontalRange(int16_t(minimum), int16_t(maximum));
}
void MouseSetVerticalRange(uint16_t minimum, uint16_t maximum) {
  M().mouse.SetVerticalRange(int16_t(minimum), int16_t(maximum));
}
// The machine's mouse learns only whether a handler exists and its mask; DeliverInterrupts makes
// the call. A null handler removes the current one.
void MouseSetEventHandler(uint16_t mask, MouseEventHandler handler) {
  State().mouseHandler = handler;
  M().mouse.SetHandler(handler != nullptr, mask);
}
