// SPDX-License-Identifier: GPL-3.0-or-later
// Tone segments into samples, as every host makes its sound.
#include "host/common/tone_synth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Samples as text: '+' high, '-' low, '.' silent.
std::string Shape(const std::vector<int16_t>& samples, int16_t amplitude) {
  std::string text;
  // Any other value becomes '?', so a sample at the wrong level fails the comparison just as a
  // misplaced edge does.
  for (int16_t v : samples) text += v == amplitude ? '+' : v == -amplitude ? '-' : v == 0 ? '.' : '?';
  return text;
}

}  // namespace

TEST(ToneSynth, SegmentsBecomeSquareWavesAtTheTimersFrequency) {
  // 1193 is about 1000 Hz: at 8000 samples a second, periods of 8 samples.
  constexpr uint16_t k1000Hz = 1193;
  struct Case {
    const char* what;
    std::vector<ToneSegment> segments;
    std::string shape;
  };
  // A segment is a timer divider and a length in microseconds: 2000 µs at 8000 samples a second
  // make 16 samples, 750 make 6, and 100 make 0.8 of one, so none. Divider 100 is about 11.9 kHz,
  // above the 4 kHz this rate can carry.
  const Case cases[] = {
      {"a tone", {{k1000Hz, 2000}}, "++++----++++----"},
      {"silence", {{0, 1000}}, "........"},
      {"above half the sample rate", {{100, 1000}}, "........"},
      {"the wave goes on across segments", {{k1000Hz, 750}, {k1000Hz, 750}}, "++++----++++"},
      {"a pause keeps the phase", {{k1000Hz, 250}, {0, 500}, {k1000Hz, 750}}, "++....++----"},
      {"shorter than a sample", {{k1000Hz, 100}}, ""},
  };
  for (const Case& c : cases) {
    ToneSynth synth(8000, 100);
    std::vector<int16_t> samples;
    synth.StartSound();
    for (const ToneSegment& s : c.segments) synth.Render(s, &samples);
    EXPECT_EQ(Shape(samples, 100), c.shape) << c.what;
  }
}

TEST(ToneSynth, EachSoundStartsAtTheBeginningOfAPeriod) {
  ToneSynth synth(8000, 7);
  std::vector<int16_t> samples;
  synth.StartSound();
  synth.Render({1193, 750}, &samples);
  // The first 750 µs stop two samples into the low half. Without this call the next six samples
  // would go on as "--++++".
  synth.StartSound();
  synth.Render({1193, 750}, &samples);
  EXPECT_EQ(Shape(samples, 7), "++++--++++--");
}
