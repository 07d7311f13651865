// SPDX-License-Identifier: GPL-3.0-or-later
// The title file: its pages shown in the text mode as start-up shows them,
// each turned with Return.
#include "shell/title_pages.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  FuzzPcHost().autoKey = {13, 0x1C};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("title.txt", data, size);
  RunProgram([] { ShowTitlePages("title.txt"); });
  return 0;
}
