// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture file as the drawing screen opens it: loaded, its run lists
// decoded, drawn, its colour table replayed as fills and written back;
// then read by the tool's picture check. The display mode comes from the
// input's bytes.
#include <string>

#include "colouring/undo.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "shell/main_loop.h"
#include "support/fuzz_pc.h"

inline int FuzzPictureFile(PictureKind kind, const uint8_t* data, size_t size) {
  EnterFuzzMode(ModeOfInput(data, size));
  const std::string file = std::string("P") + kPictureGeometry[kind].extension;
  PutBookFile("pictures/" + file, data, size);
  static std::string list;
  list = kind == kFullPicture ? "\"Picture\" P.8\r\n" : "\"Picture\" P\r\n";
  ParsePictureList(reinterpret_cast<uint8_t*>(list.data()), uint16_t(list.size()));
  pictureCatalog.currentPicture = 0;
  RunProgram([] {
    LoadAndShowPicture();
    colouringModified = 1;
    SaveColouring();
  });
  ReleasePicture();
  ReleaseUndoArea();
  return 0;
}
