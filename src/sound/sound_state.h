// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The speaker's state; each field starts as in a fresh process.
struct SoundState {
  // The error tone's noise source, kept between calls.
  uint16_t noiseValue = 0;

  bool operator==(const SoundState&) const = default;
};
extern SoundState soundState;
