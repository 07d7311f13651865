// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/dwell_clicker.h"

#include <cstdlib>

bool DwellClicker::Observe(int x, int y, uint64_t now) {
  if (!enabled()) return false;
  if (!seen_) {
    // Where the pointer stands at the start is no choice: a press needs a
    // move first.
    seen_ = resting_ = pressed_ = true;
    restX_ = x, restY_ = y;
    return false;
  }
  if (!resting_ || std::abs(x - restX_) > kRestRadius || std::abs(y - restY_) > kRestRadius) {
    // Moved away: a new rest starts here.
    resting_ = true;
    pressed_ = false;
    restX_ = x, restY_ = y;
    restSince_ = now;
    return false;
  }
  if (pressed_ || now - restSince_ < dwellMicros_) return false;
  pressed_ = true;
  return true;
}

double DwellClicker::Progress(uint64_t now) const {
  if (!enabled() || !resting_ || pressed_) return -1;
  return double(now - restSince_) / double(dwellMicros_);
}

uint64_t DwellClicker::DueMicros() const {
  if (!enabled() || !resting_ || pressed_) return 0;
  return restSince_ + dwellMicros_;
}
