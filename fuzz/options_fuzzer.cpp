// SPDX-License-Identifier: GPL-3.0-or-later
// The options file: its switch lines read up to "/END", then the setup's
// lists trimmed by the switches.
#include "resources/program_options.h"
#include "setup/setup_lists.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutBookFile("options.txt", data, size);
  programOptions = ProgramOptions{};
  ClearStartupSwitches();
  ReadOptionsFile("options.txt");
  EmptySwitchEntries();
  RestoreSwitchEntries();
  return 0;
}
