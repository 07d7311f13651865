// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a classroom sets for the hosts (config files, then options): the
// help for children who cannot aim, and the teacher controls.
#include <cstdint>

struct AccessOptions {
  enum class SwitchMode : uint8_t { kOff, kScan, kStep };
  SwitchMode switchMode = SwitchMode::kOff;
  uint64_t scanStepMicros = 1'500'000;  // scan-speed
  uint64_t dwellMicros = 0;             // dwell; 0 off
  int pointerSize = 1;                  // pointer-size 1..3
};

struct TeacherControls {
  bool kiosk = false;           // Stop and closing the window need the gate; full screen
  bool settingsLocked = false;  // Esc opens the settings only through the gate
  bool noPrint = false;
  int printLimitPerHour = 0;  // 0: no limit
  uint64_t printDelayMicros = 0;
};

struct HostSettings {
  TeacherControls teacher;
  AccessOptions access;
};
