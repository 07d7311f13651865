// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files of the quarter kind (.4pa) and their colour tables.
#include "picture_fuzz.h"
#include "resources/diagnostics.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  return FuzzPictureFile(kQuarterPicture, data, size);
}
