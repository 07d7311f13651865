// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace machine {

// The BIOS keyboard buffer: (character code, scan code) pairs as INT 16h
// returns them. It holds 15 keys, as the BIOS buffer does; a key pressed
// while it is full is lost.
class KeyboardBuffer {
 public:
  static constexpr size_t kCapacity = 15;
  bool Push(uint8_t ascii, uint8_t scan);
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  // AX of the key at the front: scan code high, character low.
  uint16_t Peek() const;
  uint16_t Pop();
  void Clear() {
    keys_.clear();
    pendingScan = -1;
  }

  // DOS function 07h delivers an extended key as 0 and then its scan code;
  // the scan code waits here between the two reads.
  int pendingScan = -1;

 private:
  std::deque<uint16_t> keys_;
};

}  // namespace machine
