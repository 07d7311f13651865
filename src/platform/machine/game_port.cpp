// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/game_port.h"

namespace machine {

void GamePort::SetButton(int button, bool held) {
  const uint8_t bit = uint8_t(0x10 << (button & 3));
  if (held)
    buttons_ = uint8_t(buttons_ & ~bit);
  else
    buttons_ = uint8_t(buttons_ | bit);
}

uint32_t GamePort::OhmsForPosition(int position) {
  if (position < -32768) position = -32768;
  if (position > 32767) position = 32767;
  return uint32_t((int64_t(position) + 32768) * kMaxOhms / 65535);
}

uint8_t GamePort::Read(uint64_t cpuNanos) const {
  uint8_t value = uint8_t(buttons_ | 0x0F);
  const bool present[4] = {presentA_, presentA_, presentB_, presentB_};
  for (int axis = 0; axis < 4; ++axis) {
    // An absent stick's one-shot never falls; a present one falls after its time.
    if (!present[axis]) continue;
    if (!triggered_ || cpuNanos - triggerNanos_ >= OneShotNanos(ohms_[axis]))
      value = uint8_t(value & ~(1 << axis));
  }
  // Buttons of an absent joystick read as released.
  if (!presentA_) value |= 0x30;
  if (!presentB_) value |= 0xC0;
  return value;
}

}  // namespace machine
