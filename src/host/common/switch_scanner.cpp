// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/switch_scanner.h"

#include <algorithm>

void SwitchScanner::SetCount(int count, int at, uint64_t now) {
  count_ = std::max(count, 0);
  MoveTo(at, now);
}

void SwitchScanner::MoveTo(int at, uint64_t now) {
  // With no targets the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; 0 stands in.
  current_ = count_ > 0 ? std::clamp(at, 0, count_ - 1) : 0;
  shownSince_ = now;
}

void SwitchScanner::Step(uint64_t now) {
  if (count_ > 0) current_ = (current_ + 1) % count_;
  shownSince_ = now;
}

std::optional<int> SwitchScanner::Switch(int which, bool down, uint64_t now) {
  if (which != 0) {
    if (down) Step(now);
    return std::nullopt;
  }
  if (down) {
    if (held_) return std::nullopt;  // the key's repeat
    held_ = true;
    heldStepped_ = false;
    heldSince_ = now;
    return std::nullopt;
  }
  if (!held_) return std::nullopt;
  held_ = false;
  // Only a short press that has not stepped chooses: a release after 650 ms takes the target, one
  // after 700 ms steps.
  if (heldStepped_ || now - heldSince_ >= kLongPressMicros || count_ == 0) {
    // A hold whose step did not come round yet steps at its release.
    if (!heldStepped_) Step(now);
    return std::nullopt;
  }
  return current_;
}

bool SwitchScanner::Advance(uint64_t now) {
  if (count_ == 0) return false;
  if (held_) {
    if (now - heldSince_ < kLongPressMicros) return false;
    heldStepped_ = true;
    // The hold is timed afresh from here, which gives the repeat; a late call makes one step, not
    // several.
    heldSince_ = now;
    Step(now);
    return true;
  }
  if (mode_ != Mode::kScan || now - shownSince_ < stepMicros_) return false;
  Step(now);
  return true;
}

uint64_t SwitchScanner::NextMoveMicros() const {
  if (count_ == 0) return 0;
  // A hold replaces the scan's own timing, just as in Advance.
  if (held_) return heldSince_ + kLongPressMicros;
  return mode_ == Mode::kScan ? shownSince_ + stepMicros_ : 0;
}
