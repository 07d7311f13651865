// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The BIOS time-of-day tick: channel 0 of the timer chip counts a full
// 65536 periods of its clock between ticks, about 18.2 ticks a second. The
// platform, the hosts and their clocks convert with these alone.
#include <cstdint>

#include "platform/machine/timer_chip.h"

namespace machine {

inline constexpr uint64_t kTimerPeriodsPerTick = 65536;

// Microseconds from the start of tick 0 to the start of tick `ticks`.
constexpr uint64_t MicrosOfTicks(uint64_t ticks) {
  return ticks * kTimerPeriodsPerTick * 1'000'000 / TimerChip::kClockHz;
}

// Whole ticks elapsed after `micros` microseconds.
constexpr uint64_t TicksAtMicros(uint64_t micros) {
  return micros * TimerChip::kClockHz / (kTimerPeriodsPerTick * 1'000'000);
}

// Whole ticks elapsed after `seconds` seconds.
constexpr uint64_t TicksAtSeconds(uint64_t seconds) {
  return seconds * TimerChip::kClockHz / kTimerPeriodsPerTick;
}

}  // namespace machine
