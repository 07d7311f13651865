// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker's sound as samples: a square wave at the timer chip's
// frequency for each tone segment. Every host makes its sound with this, at
// its own sample rate and loudness.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/tone_segment.h"

class ToneSynth {
 public:
  // Samples at `sampleRate` a second, swinging between +amplitude and
  // -amplitude (0 is silence).
  ToneSynth(uint32_t sampleRate, int16_t amplitude) : rate_(sampleRate), amplitude_(amplitude) {}

  // A new sound starts with its wave at the beginning of a period.
  void StartSound() { phase_ = 0; }
  // Appends the samples of one segment: as many as fall in its duration,
  // silent for divisor 0 and for tones above half the sample rate (which
  // the samples cannot carry).
  void Render(const ToneSegment& segment, std::vector<int16_t>* samples);
  // Samples in `micros` microseconds.
  size_t SamplesIn(uint64_t micros) const { return size_t(micros * rate_ / 1'000'000); }
  uint32_t sampleRate() const { return rate_; }

 private:
  uint32_t rate_;
  int16_t amplitude_;
  double phase_ = 0;  // of the current period, 0 <= phase < 1
};
