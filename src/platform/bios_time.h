// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// INT 1Ah function 00h: the BIOS tick counter (about 18.2065 a second).
// The program uses DX, its low 16 bits, which wrap.
uint32_t BiosTickCount();
// Pauses about one second.
void DosWaitOneSecond();
