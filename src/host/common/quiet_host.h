// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host for tools and benchmarks: no window, no sound, a printer that takes
// every byte and drops it, and a clock that moves 10 us per look and jumps to
// whatever the program waits for.
#include <cstdint>
#include <string>

#include "platform/hosting/host.h"

class QuietHost : public Host {
 public:
  uint64_t NowMicros() override { return now += 10; }
  void Pump(machine::Machine&) override {}
  void WaitUntil(machine::Machine&, uint64_t deadlineMicros) override {
    if (deadlineMicros > now) now = deadlineMicros;
  }
  void PlaySound(const ToneSegment*, size_t) override {}
  bool PrinterByte(uint8_t, uint8_t) override { return true; }
  bool PrinterJobFinished(int) override { return true; }
  void ConsoleRowChanged(int, const std::string&) override {}
  bool QuitRequested() override { return false; }

  uint64_t now = 0;
};
