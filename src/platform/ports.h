// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The one pair of I/O port operations. Every access advances the machine's
// processor clock by a fixed amount, which is what the timer and the game
// port's one-shots are measured against.
void PortOut(uint16_t port, uint8_t value);
// A 16-bit OUT: the low byte goes to `port`, the high byte to `port` + 1.
void PortOut16(uint16_t port, uint16_t value);
uint8_t PortIn(uint16_t port);

// CLI and STI: while interrupts are off no tick routine or mouse callback runs.
void DisableInterrupts();
void EnableInterrupts();
