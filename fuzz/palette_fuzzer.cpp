// SPDX-License-Identifier: GPL-3.0-or-later
// vga.dat and cga.dat: the same bytes as both files, read as start-up and
// the mode changes read them: the CGA colour select taken into the 4-colour
// mode (and stepped as F1 and F2 do), the 256 DAC entries into the MCGA mode.
#include "graphics/display_mode.h"
#include "shell/startup.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("cga.dat", data, size);
  PutBookFile("vga.dat", data, size);
  ReadCgaColourSelect();
  EnterFuzzMode(FuzzMode::kCga);
  AdjustCgaColourSelect(int16_t(cgaColourSelect - 1));
  AdjustCgaColourSelect(int16_t(cgaColourSelect + 2));
  EnterFuzzMode(FuzzMode::kMcga);
  return 0;
}
