// SPDX-License-Identifier: GPL-3.0-or-later
// Description text: flowed onto the description page as the drawing screen
// shows it, and printed as the description page of a printout.
#include "graphics/primitives.h"
#include "print/text_pages.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "screen/description_page.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  // A message about a file that cannot be loaded is answered with Return.
  FuzzPcHost().autoKey = {13, 0x1C};
  EnterFuzzMode(FuzzMode::kCga);
  LoadBuiltScreenFont();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("desc/A.dsc", data, size);
  uint8_t* text = nullptr;
  uint16_t length = 0;
  if (RunProgram([&] { LoadFile("desc\\A.dsc", &text, &length); }) >= 0) return 0;
  MoveTo(kDescriptionLeft, kDescriptionTop);
  FlowDescription(text, length, kDescriptionLastLineY);
  WriteIndentedPage(0, text, length);
  ReleaseNearBlock(text);
  return 0;
}
