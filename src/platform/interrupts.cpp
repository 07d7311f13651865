// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interrupts.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

namespace {
// Program routines get far addresses in a segment of their own, four bytes
// apart, each starting with a non-IRET byte so that a vector test sees code.
constexpr uint16_t kRoutineSegment = 0x1F00;
}  // namespace

FarPtr DosGetVector(uint8_t vector) { return M().memory.Vector(vector); }

void DosSetVector(uint8_t vector, FarPtr address) { M().memory.SetVector(vector, address); }

FarPtr RoutineAddress(InterruptRoutine routine) {
  PlatformState& s = State();
  for (const auto& [linear, r] : s.routines)
    if (r == routine) return FarPtr{kRoutineSegment, uint16_t(linear - (uint32_t(kRoutineSegment) << 4))};
  const FarPtr address{kRoutineSegment, s.nextRoutineOffset};
  s.nextRoutineOffset = uint16_t(s.nextRoutineOffset + 4);
  s.routines[address.Linear()] = routine;
  M().memory.Load(address.Linear(), &machine::kFarCallOpcode, 1);
  return address;
}

namespace platform_detail {
InterruptRoutine RoutineAt(FarPtr address) {
  const auto it = state.routines.find(address.Linear());
  return it == state.routines.end() ? nullptr : it->second;
}
}  // namespace platform_detail
