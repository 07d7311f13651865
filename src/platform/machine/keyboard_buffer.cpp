// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/keyboard_buffer.h"

namespace machine {

bool KeyboardBuffer::Push(uint8_t ascii, uint8_t scan) {
  if (keys_.size() >= kCapacity) return false;
  // The scan code fills the high byte and the character the low one: scan 1Eh with character 61h
  // is stored as 1E61h.
  keys_.push_back(uint16_t(scan << 8 | ascii));
  return true;
}

uint16_t KeyboardBuffer::Peek() const { return keys_.empty() ? 0 : keys_.front(); }

uint16_t KeyboardBuffer::Pop() {
  if (keys_.empty()) return 0;
  const uint16_t key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace machine
