// SPDX-License-Identifier: GPL-3.0-or-later
// The picture list: loaded and parsed as start-up does, every title drawn
// in the title box, the letter search run, and the first pictures' files
// and descriptions looked up under the names the list gives.
#include "colouring/undo.h"
#include "picture/packed_picture.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  // A message about a missing picture is answered with Return at once.
  FuzzPcHost().autoKey = {13, 0x1C};
  EnterFuzzMode(FuzzMode::kMcga);
  LoadBuiltScreenFont();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("kidsbook.txt", data, size);
  uint8_t* text = nullptr;
  uint16_t length = 0;
  if (RunProgram([&] { LoadFile("kidsbook.txt", &text, &length); }) >= 0) return 0;
  ParsePictureList(text, length);
  pictureCatalog.currentPicture = -1;
  for (int16_t i = 0; i < pictureCatalog.pictureCount; ++i) ShowTitle(i);
  for (int16_t i = 0; i < pictureCatalog.pictureCount && i < 3; ++i) {
    pictureCatalog.currentPicture = i;
    CurrentDescriptionAvailable();
    RunProgram([i] { LoadPicture(i); });
    ReleasePicture();
  }
  pictureCatalog.currentPicture = 0;
  if (pictureCatalog.pictureCount > 0) RunProgram([] { FindByFirstLetter('A'); });
  ReleasePicture();
  SetArchiveMode(0, "");
  pictureCatalog.pictureCount = 0;
  ReleaseNearBlock(text);
  return 0;
}
