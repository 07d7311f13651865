// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/machine/io_bus.h"

namespace machine {

// The game port at 201h. A write starts the four one-shots; each falls after
// 24 us plus 0.011 us per ohm of its stick's resistance (0 to 100 kilohms).
// An axis of an absent joystick never falls. Buttons read 0 while held.
class GamePort final : public PortDevice {
 public:
  static constexpr uint32_t kMaxOhms = 100000;
  // Axis order: A x, A y, B x, B y. Resistance in ohms.
  void SetAxis(int axis, uint32_t ohms) { ohms_[axis & 3] = ohms > kMaxOhms ? kMaxOhms : ohms; }
  uint32_t Axis(int axis) const { return ohms_[axis & 3]; }
  // Button order: A1, A2, B1, B2.
  void SetButton(int button, bool held);
  void SetPresent(bool joystickA, bool joystickB) {
    presentA_ = joystickA;
    presentB_ = joystickB;
  }

  // A stick position from -32768..32767 per axis, as a host gamepad gives it,
  // mapped linearly onto the resistance range (centre about 50 kilohms).
  static uint32_t OhmsForPosition(int position);
  static uint64_t OneShotNanos(uint32_t ohms) { return 24000 + uint64_t(ohms) * 11; }

  void Trigger(uint64_t cpuNanos) {
    triggerNanos_ = cpuNanos;
    triggered_ = true;
  }
  uint8_t Read(uint64_t cpuNanos) const;

  static constexpr uint16_t kPort = 0x201;
  void Attach(PortMap& ports) { ports.Claim(kPort, this); }
  uint8_t PortIn(uint16_t /*port*/, uint64_t cpuNanos) override { return Read(cpuNanos); }
  void PortOut(uint16_t /*port*/, uint8_t /*value*/, uint64_t cpuNanos) override { Trigger(cpuNanos); }

 private:
  uint32_t ohms_[4] = {50000, 50000, 50000, 50000};
  uint8_t buttons_ = 0xF0;  // bits 4..7, 1 = released
  bool presentA_ = false;
  bool presentB_ = false;
  bool triggered_ = false;
  uint64_t triggerNanos_ = 0;
};

}  // namespace machine
