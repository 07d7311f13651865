// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dwell: a press where the pointer has rested, for head pointers and
// eye-gaze mice. The pointer rests while it stays within kRestRadius pixels
// of where it stopped; after the dwell time one press falls there, and the
// next needs the pointer to move away first. Where it stands at the start
// presses nothing.
#include <cstdint>

class DwellClicker {
 public:
  static constexpr int kRestRadius = 3;

  // 0 switches dwell off.
  void SetDwellMicros(uint64_t micros) { dwellMicros_ = micros, resting_ = seen_ = false; }
  bool enabled() const { return dwellMicros_ > 0; }

  // The pointer at (x, y) at `now`; true when a press falls due now.
  bool Observe(int x, int y, uint64_t now);
  // How far the countdown has gone (0..1), or a negative value when none
  // runs (dwell off, the pointer moving, the press made).
  double Progress(uint64_t now) const;
  // When the running countdown ends (0: none runs).
  uint64_t DueMicros() const;

 private:
  uint64_t dwellMicros_ = 0;
  bool seen_ = false;  // the pointer's first place is known
  bool resting_ = false;
  bool pressed_ = false;  // the press of this rest was made
  int restX_ = 0, restY_ = 0;
  uint64_t restSince_ = 0;
};
