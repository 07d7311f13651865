// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/pointer.h"

// Keeps the hit tests, unset at first, and clamps positions as int, before the narrowing to
// int16_t could wrap them.
PointerHitTests pointerHitTests = {nullptr, nullptr};

int16_t ClampPointerX(int x) {
  return int16_t(x < kPointerMinX ? kPointerMinX : x > kPointerMaxX ? kPointerMaxX : x);
}

int16_t ClampPointerY(int y) {
  return int16_t(y < kPointerMinY ? kPointerMinY : y > kPointerMaxY ? kPointerMaxY : y);
}
