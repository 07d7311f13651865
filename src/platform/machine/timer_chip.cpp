// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/timer_chip.h"

namespace machine {

// The tick count modulo 65536 is subtracted from 10000h: at 1,000,000 ns there are 1193 ticks, so
// the count is 64343. At zero ticks the cast wraps 10000h to 0.
uint16_t TimerChip::Channel0Count(uint64_t cpuNanos) const {
  // Channel 0 runs with divisor 65536: a free-running down-count.
  const uint64_t pitTicks = cpuNanos * kClockHz / 1000000000ull;
  return uint16_t(0x10000 - (pitTicks & 0xFFFF));
}

// The divisor is kept even while the speaker is silent, but a segment is recorded only when both
// low bits of port 61h are set.
void TimerChip::Reload2(uint16_t divisor) {
  divisor2_ = divisor;
  if (Sounding()) segments_.push_back(ToneSegment{divisor, kSpeakerStepMicros});
}

void TimerChip::PortOut(uint16_t port, uint8_t value, uint64_t cpuNanos) {
  switch (port) {
    case 0x43: {
      const int channel = value >> 6;
      const int access = (value >> 4) & 3;
      // Latching freezes the count so that two reads of port 40h, low byte then high, belong to
      // the same moment.
      if (channel == 0 && access == 0) {
        latch0_ = Channel0Count(cpuNanos);
        latched0_ = true;
        readHigh0_ = false;
      } else if (channel == 2) {
        expectHigh2_ = false;
      }
      break;
    }
    case 0x42:
      if (!expectHigh2_) {
        lowByte2_ = value;
        expectHigh2_ = true;
      } else {
        expectHigh2_ = false;
        // Only the high byte completes a load: 34h then 12h gives 1234h.
        Reload2(uint16_t(value << 8 | lowByte2_));
      }
      break;
    case 0x61: {
      const bool wasSounding = Sounding();
      port61_ = value;
      // Only a change from silent to sounding starts a new recording, which discards segments not
      // yet taken.
      if (!wasSounding && Sounding()) {
        ++speakerOnCount;
        segments_.clear();
        soundFinished_ = false;
      } else if (wasSounding && !Sounding()) {
        soundFinished_ = true;
      }
      break;
    }
    default:
      break;
  }
}

uint8_t TimerChip::PortIn(uint16_t port, uint64_t cpuNanos) {
  switch (port) {
    case 0x40: {
      const uint16_t count = latched0_ ? latch0_ : Channel0Count(cpuNanos);
      const uint8_t value = readHigh0_ ? uint8_t(count >> 8) : uint8_t(count);
      // The latch is released after its high byte; later reads see the running count.
      if (readHigh0_) latched0_ = false;
      readHigh0_ = !readHigh0_;
      return value;
    }
    case 0x42:
      return uint8_t(divisor2_);
    case 0x61:
      return port61_;
    default:
      return 0xFF;
  }
}

std::vector<ToneSegment> TimerChip::TakeFinishedSound() {
  soundFinished_ = false;
  std::vector<ToneSegment> out;
  out.swap(segments_);
  return out;
}

}  // namespace machine
