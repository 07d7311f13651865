// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/host_clock.h"

#include <ctime>

#include "platform/machine/bios_ticks.h"

// Turns the local wall clock into seconds since midnight, and those into BIOS ticks: 01:02:03 goes
// in as 3723 seconds.
uint32_t TicksAtTimeOfDay(uint32_t secondsSinceMidnight) {
  return uint32_t(machine::TicksAtSeconds(secondsSinceMidnight));
}

uint32_t TicksSinceLocalMidnight() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return TicksAtTimeOfDay(uint32_t(local.tm_hour) * 3600 + uint32_t(local.tm_min) * 60 +
                          uint32_t(local.tm_sec));
}
