// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// INT 16h function 01h: true when a key waits; the key stays in the buffer.
bool BiosKeyWaiting();
// INT 16h function 00h: waits for a key and returns AX (scan code in AH,
// character code in AL, 0 for an extended key).
uint16_t BiosReadKey();
// INT 21h function 07h: waits for a key without echo. An ordinary key gives
// its character; a cursor, function or Alt key gives 0 and the next call
// gives its scan code.
uint8_t DosReadCharNoEcho();
// The BIOS keyboard shift flags, the byte at 0040:0017.
uint8_t BiosShiftFlags();
