// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grown-up gate: what a teacher's lock asks before it lets Esc, Stop or
// closing the window through. Either hold Esc (or the mouse button, or a
// touch) for kHoldMicros, or type the answer of a sum of two two-digit
// numbers and Enter. Any other key, a wrong answer or kGiveUpMicros without
// an answer closes it, and the input it guarded does not happen.
#include <cstdint>
#include <string>
#include <vector>

class GrownUpGate {
 public:
  static constexpr uint64_t kHoldMicros = 3'000'000;
  static constexpr uint64_t kGiveUpMicros = 20'000'000;
  enum class Result : uint8_t { kWaiting, kPassed, kRefused };

  // Opens with a sum drawn from `seed`; `holding` when the key or button
  // that raised the gate is still down (its hold counts from now).
  void Open(uint64_t now, uint32_t seed, bool holding);
  bool open() const { return open_; }
  int answer() const { return a_ + b_; }

  void Hold(bool down, uint64_t now);
  // A typed character: a digit, '\b' (take one back) or '\r' (answer);
  // anything else refuses.
  void Typed(char c, uint64_t now);
  // The outcome by `now`; the gate is closed once it is not kWaiting.
  Result Update(uint64_t now);
  // When Update may change its answer next (0: only after input).
  uint64_t NextChangeMicros() const;

  std::vector<std::string> Lines() const;
  // How far a hold has gone (0..1), negative when nothing is held.
  double HoldProgress(uint64_t now) const;

 private:
  bool open_ = false;
  int a_ = 0, b_ = 0;
  std::string typed_;
  bool holding_ = false;
  uint64_t holdSince_ = 0;
  uint64_t lastInput_ = 0;
  Result pending_ = Result::kWaiting;
};
