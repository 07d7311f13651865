// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The mouse driver's event handler: condition bits, button state, and the
// position on the driver's virtual scale (0..639 across in 320-pixel modes).
using MouseEventHandler = void (*)(uint16_t conditionBits, uint16_t buttons, uint16_t x, uint16_t y);

// INT 33h function 00h: resets the driver, removes the event handler and
// returns the status (0xFFFF installed) and the button count.
void MouseReset(uint16_t* status, uint16_t* buttons);
// INT 33h function 04h: places the pointer (virtual coordinates).
void MouseSetPosition(uint16_t x, uint16_t y);
// INT 33h functions 07h and 08h: the horizontal and vertical range.
void MouseSetHorizontalRange(uint16_t minimum, uint16_t maximum);
void MouseSetVerticalRange(uint16_t minimum, uint16_t maximum);
// INT 33h function 0Ch: installs the handler for the conditions in `mask`.
void MouseSetEventHandler(uint16_t mask, MouseEventHandler handler);
