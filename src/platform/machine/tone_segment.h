// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// One steady tone of the PC speaker: the PIT divisor in force (0 for
// silence) and how long it lasted.
struct ToneSegment {
  uint16_t divisor = 0;
  uint32_t durationMicros = 0;
};
