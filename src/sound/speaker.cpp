// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/speaker.h"

#include "platform/ports.h"
#include "sound/sound_state.h"

namespace {

constexpr uint32_t kTimerClockHz = 1193182;
uint16_t& noiseValue = soundState.noiseValue;

// Zero counts as 1 to keep the division defined. The low byte goes first: 1300 Hz gives 917, sent
// as 0x95, then 0x03.
void LoadChannel2Divisor(uint16_t frequency) {
  const uint16_t divisor = uint16_t(kTimerClockHz / (frequency ? frequency : 1));
  PortOut(0x42, uint8_t(divisor & 0xFF));
  PortOut(0x42, uint8_t(divisor >> 8));
}

// Adds a constant, then rotates right three bits: 0 becomes 0x1249.
uint16_t NextNoise() {
  const uint16_t sum = uint16_t(noiseValue + 0x9248);
  noiseValue = uint16_t((sum >> 3) | (sum << 13));
  return noiseValue;
}

}  // namespace

void PlayTone(uint16_t low, uint16_t high, uint16_t steps) {
  PortOut(0x43, 0xB6);
  LoadChannel2Divisor(high);
  // Bits 0 and 1 gate channel 2 and its speaker output; the others are preserved.
  PortOut(0x61, uint8_t(PortIn(0x61) | 0x03));
  for (uint16_t i = 0; i < steps; ++i) {
    const uint16_t noise = NextNoise();
    const uint16_t span = uint16_t(high - low);
    // Scales noise into the range from low up to, but excluding, high; equal bounds hold one
    // pitch.
    const uint16_t f = uint16_t(low + ((uint32_t(span) * noise) >> 16));
    LoadChannel2Divisor(f);
  }
  PortOut(0x61, uint8_t(PortIn(0x61) & ~0x03));
}

void PlayClick() { PlayTone(1300, 1300, 30); }

void PlayErrorTone() {
  for (uint16_t f = 4000; f < 6000; f += 100) PlayTone(f, f, 15);
}
