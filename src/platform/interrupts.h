// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/far_pointer.h"

// An interrupt routine of the program (a timer tick hook). It runs at the
// platform's entry points, never in the middle of program code.
using InterruptRoutine = void (*)();

// INT 21h function 35h: the vector's current far address.
FarPtr DosGetVector(uint8_t vector);
// INT 21h function 25h: points the vector at a far address; routines of the
// program get theirs from RoutineAddress. On vector 1Ch the routine at that
// address then runs on every timer tick.
void DosSetVector(uint8_t vector, FarPtr address);
// The far address under which a program routine is entered from a vector.
FarPtr RoutineAddress(InterruptRoutine routine);
