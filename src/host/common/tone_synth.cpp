// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/tone_synth.h"

#include <cmath>

#include "platform/machine/timer_chip.h"

// `phase_` carries on from one segment to the next, so a change of pitch does not restart the
// wave. Silence leaves it as it is.
void ToneSynth::Render(const ToneSegment& segment, std::vector<int16_t>* samples) {
  const size_t count = SamplesIn(segment.durationMicros);
  const double hz = segment.divisor ? double(machine::TimerChip::kClockHz) / segment.divisor : 0;
  if (hz <= 0 || hz >= rate_ / 2.0) {
    samples->insert(samples->end(), count, int16_t(0));
    return;
  }
  const double step = hz / rate_;
  for (size_t k = 0; k < count; ++k) {
    // High for the first half of a period, low for the second: 1000 Hz at 48000 samples a second
    // steps by 1/48, about 24 samples each.
    samples->push_back(phase_ < 0.5 ? amplitude_ : int16_t(-amplitude_));
    phase_ += step;
    phase_ -= std::floor(phase_);
  }
}
