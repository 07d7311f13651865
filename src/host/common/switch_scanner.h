// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switch scanning: a highlight moves through a list of targets, by itself
// every step time (scan) or only when told (step); a press of the choosing
// switch takes the highlighted target. A second switch, or the choosing
// switch held down for kLongPressMicros, steps on instead (and keeps
// stepping every kLongPressMicros while it is held).
#include <cstdint>
#include <optional>

class SwitchScanner {
 public:
  enum class Mode : uint8_t { kScan, kStep };
  static constexpr uint64_t kLongPressMicros = 700'000;

  void Configure(Mode mode, uint64_t stepMicros) { mode_ = mode, stepMicros_ = stepMicros; }
  // A new list of `count` targets; the highlight goes to `at` (kept inside).
  void SetCount(int count, int at, uint64_t now);
  int count() const { return count_; }
  int current() const { return current_; }

  // The choosing switch (0) or the stepping switch (1) went down or up.
  // Returns the target chosen, if this was a choice.
  std::optional<int> Switch(int which, bool down, uint64_t now);
  // Time passed: the highlight steps on when its time is up. True when it
  // moved.
  bool Advance(uint64_t now);
  // When the highlight moves next by itself (0: not before an input).
  uint64_t NextMoveMicros() const;
  // Goes to target `at` and waits a whole step time there.
  void MoveTo(int at, uint64_t now);

 private:
  void Step(uint64_t now);

  Mode mode_ = Mode::kScan;
  uint64_t stepMicros_ = 1'500'000;
  int count_ = 0;
  int current_ = 0;
  uint64_t shownSince_ = 0;
  bool held_ = false;
  bool heldStepped_ = false;  // the hold has stepped: its release chooses nothing
  uint64_t heldSince_ = 0;
};
