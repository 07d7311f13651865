// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The switches of the options file, each 0 or 1.
struct ProgramOptions {
  int16_t offerMcga;      // "/VGA": setup offers the 256-colour mode
  int16_t offerSideways;  // "/SDW": setup offers sideways printing
  int16_t deluxe;         // "/DLX": deluxe title and banner (sets descriptions too)
  int16_t descriptions;   // "/DSC": description pages
  int16_t fatPointer;     // "/FAT": the large crayon pointer
  int16_t demoMode;       // "/DEMO": demonstrations played back
  int16_t recordMode;     // "/RECORD": the recording keys work

  bool operator==(const ProgramOptions&) const = default;
};

extern ProgramOptions& programOptions;

// Clears the five switches that every pass of start-up reads again
// (demoMode and recordMode are cleared only once, before the restart point).
void ClearStartupSwitches();
// Reads the switch lines of the options file up to "/END". A missing file
// leaves the switches as they are; a file without "/END" is read to its end.
void ReadOptionsFile(const char* fileName);
// Applies one line (its line end already removed) to the switches; returns
// true when it is "/END".
bool ApplyOptionLine(const char* line);

// Binds the names above to the fields of the resources state.
#include "resources/resources_state.h"
