// SPDX-License-Identifier: GPL-3.0-or-later
// The screen font file: loaded as start-up loads it, every character drawn
// across the screen's edges and measured, and decoded by the tool's preview.
#include <vector>

#include "graphics/display_mode.h"
#include "graphics/font_file.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  EnterFuzzMode(ModeOfInput(data, size));
  PutBookFile("zelvan7.fnt", data, size);
  uint8_t* font = nullptr;
  uint16_t length = 0;
  if (RunProgram([&] { LoadFile("zelvan7.fnt", &font, &length); }) >= 0) return 0;
  SetScreenFont(font, length);
  char all[256];
  for (int i = 0; i < 255; ++i) all[i] = char(i + 1);
  all[255] = 0;
  // Inside the screen, then over its left, right and bottom edges.
  const int16_t starts[][2] = {{0, 20}, {-30, 0}, {250, 100}, {100, 185}};
  for (const auto& at : starts) {
    MoveTo(at[0], at[1]);
    DrawText(all);
  }
  TextWidth(all);
  SetScreenFont(nullptr, 0);
  ReleaseNearBlock(font);
  FontGlyphs glyphs;
  std::string error;
  DecodeScreenFont(std::vector<uint8_t>(data, data + size), &glyphs, &error);
  return 0;
}
