// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Host time for hosts that run in real time, and the BIOS time of day a PC
// switched on now would count from. Tick arithmetic is machine::MicrosOfTicks
// and friends (platform/machine/bios_ticks.h), shared with the platform.
#include <chrono>
#include <cstdint>

// Microseconds of the steady clock since the clock was made: the NowMicros
// of a real-time host.
class ElapsedClock {
 public:
  ElapsedClock() : start_(std::chrono::steady_clock::now()) {}
  uint64_t Micros() const {
    return uint64_t(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
            .count());
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// The BIOS tick count at `secondsSinceMidnight` (0..86399) of the day.
uint32_t TicksAtTimeOfDay(uint32_t secondsSinceMidnight);
// The BIOS tick count at the current local time of day, as a PC's counter
// stands when it is switched on.
uint32_t TicksSinceLocalMidnight();
