// SPDX-License-Identifier: GPL-3.0-or-later
// The combined archive: its directory looked up as the loader does, two
// pictures opened from it (drawn, coloured and their tables written back
// into the archive) and its description member, and the tool's listing.
// The display mode comes from the input's bytes, as for picture files.
#include <vector>

#include "colouring/undo.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "resources/archive_format.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "shell/main_loop.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  EnterFuzzMode(ModeOfInput(data, size));
  PutBookFile("BOOK.CMB", data, size);
  static std::string list;
  list = "-BOOK.CMB\r\n\"First\" A.8\r\n\"Second\" B\r\n";
  ParsePictureList(reinterpret_cast<uint8_t*>(list.data()), uint16_t(list.size()));
  for (int16_t i = 0; i < 2; ++i) {
    pictureCatalog.currentPicture = i;
    RunProgram([] {
      LoadAndShowPicture();
      colouringModified = 1;
      SaveColouring();
    });
    ReleasePicture();
  }
  SetArchiveMode(1, "BOOK.CMB");
  // Looking a member up ends the program when the directory does not fit
  // the program's memory, as loading it would.
  uint8_t* block = nullptr;
  uint16_t length = 0;
  RunProgram([&] {
    if (FileCanBeLoaded("A.dsc")) LoadFile("A.dsc", &block, &length);
  });
  ReleaseNearBlock(block);
  SetArchiveMode(0, "");
  ReleaseUndoArea();
  // The tool lists the directory from the bytes after the size word.
  if (size >= 2) {
    const size_t directory = std::min<size_t>(size, size_t(data[0] | data[1] << 8));
    if (directory > 2) ListArchiveDirectory(data + 2, directory - 2);
  }
  return 0;
}
