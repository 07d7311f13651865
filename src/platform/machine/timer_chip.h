// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/io_bus.h"
#include "platform/machine/tone_segment.h"

namespace machine {

// The 8253/8254 timer (channels 0 and 2 as the program uses them) and the
// speaker gate on port 61h. Channel 0 counts down at 1193182 Hz against the
// machine's processor clock; channel 2's divisor feeds the speaker.
class TimerChip final : public PortDevice {
 public:
  static constexpr uint32_t kClockHz = 1193182;
  // How long one divisor reload lasts while the speaker sounds; the click
  // (30 steps) then lasts 4.5 ms and the error chirp 45 ms.
  static constexpr uint32_t kSpeakerStepMicros = 150;

  void PortOut(uint16_t port, uint8_t value, uint64_t cpuNanos) override;
  uint8_t PortIn(uint16_t port, uint64_t cpuNanos) override;
  // Claims ports 40h-43h and 61h.
  void Attach(PortMap& ports) {
    for (uint16_t port : {0x40, 0x41, 0x42, 0x43, 0x61}) ports.Claim(port, this);
  }

  uint8_t port61() const { return port61_; }
  uint16_t channel2Divisor() const { return divisor2_; }
  bool Sounding() const { return (port61_ & 3) == 3; }
  // Segments of the sound that has just ended, taken by the platform.
  std::vector<ToneSegment> TakeFinishedSound();
  bool HasFinishedSound() const { return soundFinished_; }
  // Every change of the speaker's state, for tests and tone logs.
  uint32_t speakerOnCount = 0;

 private:
  uint16_t Channel0Count(uint64_t cpuNanos) const;
  void Reload2(uint16_t divisor);

  uint8_t port61_ = 0x30;
  // Channel 0: latched count and which byte the next read of port 40h gives.
  uint16_t latch0_ = 0;
  bool latched0_ = false;
  bool readHigh0_ = false;
  // Channel 2: divisor being loaded (low byte first).
  uint16_t divisor2_ = 0;
  uint8_t lowByte2_ = 0;
  bool expectHigh2_ = false;
  std::vector<ToneSegment> segments_;
  bool soundFinished_ = false;
};

}  // namespace machine
