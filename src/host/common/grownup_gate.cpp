// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/grownup_gate.h"

#include "host/text/translation.h"
// Runs the gate as a small state machine: opening draws a sum and clears the last answer, Hold and
// Typed only record what came in, and Update decides. A typed outcome waits in pending_ until the
// next Update, which also checks the two timers and closes the gate, so the host must go on
// calling it. While a hold lasts, the give-up timer does not run.
void GrownUpGate::Open(uint64_t now, uint32_t seed, bool holding) {
  // A small mixing of the seed, so that neighbouring seeds give unlike sums.
  uint32_t x = seed * 2654435761u + 0x9E3779B9u;
  x ^= x >> 15;
  // The remainder is 0..38, so each number is 11..49 and the sum 22..98.
  a_ = 11 + int(x % 39);
  b_ = 11 + int((x / 39) % 39);
  typed_.clear();
  open_ = true;
  holding_ = holding;
  holdSince_ = lastInput_ = now;
  pending_ = Result::kWaiting;
}

void GrownUpGate::Hold(bool down, uint64_t now) {
  if (!open_) return;
  lastInput_ = now;
  // A repeated press keeps the first start time, so key repeat cannot restart the hold.
  if (down && !holding_) holdSince_ = now;
  holding_ = down;
}

void GrownUpGate::Typed(char c, uint64_t now) {
  if (!open_) return;
  lastInput_ = now;
  if (c >= '0' && c <= '9') {
    // Three digits hold every possible sum and keep std::stoi from overflowing.
    if (typed_.size() < 3) typed_ += c;
  } else if (c == '\b') {
    if (!typed_.empty()) typed_.pop_back();
  } else if (c == '\r' && !typed_.empty()) {
    pending_ = std::stoi(typed_) == answer() ? Result::kPassed : Result::kRefused;
  } else {
    pending_ = Result::kRefused;
  }
}

GrownUpGate::Result GrownUpGate::Update(uint64_t now) {
  if (!open_) return Result::kWaiting;
  Result r = pending_;
  if (r == Result::kWaiting && holding_ && now - holdSince_ >= kHoldMicros) r = Result::kPassed;
  if (r == Result::kWaiting && !holding_ && now - lastInput_ >= kGiveUpMicros) r = Result::kRefused;
  if (r != Result::kWaiting) open_ = false, holding_ = false;
  return r;
}

uint64_t GrownUpGate::NextChangeMicros() const {
  if (!open_) return 0;
  return holding_ ? holdSince_ + kHoldMicros : lastInput_ + kGiveUpMicros;
}

std::vector<std::string> GrownUpGate::Lines() const {
  return {Tr("For a grown-up:"), Tr("hold Esc for 3 seconds,"), TrFormat("or type %d + %d and Enter", a_, b_),
          "  = " + typed_ + "_"};
}

double GrownUpGate::HoldProgress(uint64_t now) const {
  if (!open_ || !holding_) return -1;
  return double(now - holdSince_) / double(kHoldMicros);
}
