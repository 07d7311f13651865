#include "platform/interrupts.h"

#include "platform/platform_state.h"

using namespace platform_detail;

FarPtr DosGetVector(uint8_t vector) { return M().memory.Vector(vector); }

void DosSetVector(uint8_t vector, FarPtr address) { M().memory.SetVector(vector, address); }

FarPtr RoutineAddress(InterruptRoutine routine) { return M().AddressOf(routine); }
