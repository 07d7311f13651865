// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <string>

#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/run_lists.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"

// Swaps the loaded picture: the old blocks go first, then the work buffer and the file are loaded,
// from the archive or from a file of its own, and the live colour table is read from it.
void ReleasePicture() {
  ReleaseNearBlock(pristineRuns);
  pristineRuns = nullptr;
  runListSize = 0;
  ReleaseNearBlock(loadedPicture.file);
  loadedPicture.file = nullptr;
  loadedPicture.fileLength = 0;
  loadedPicture.index = -1;
  ReleaseNearBlock(runWorkBuffer);
  runWorkBuffer = nullptr;
  for (uint16_t*& row : rowRuns) row = nullptr;
}

void LoadPicture(int16_t index) {
  ReleasePicture();
  const PictureCatalog& c = pictureCatalog;
  const std::string name = c.fileName[index];

  const bool fromArchive = c.archiveFileName[0] != 0;
  std::string path = fromArchive ? name : "pictures\\" + name;
  if (fromArchive) SetArchiveMode(1, c.archiveFileName);
  const PictureKind kind = c.kind[index] ? kFullPicture : kQuarterPicture;
  path += kPictureGeometry[kind].extension;
  runWorkBuffer = static_cast<uint16_t*>(AllocateNearBlock(kPictureGeometry[kind].workBufferBytes));
  if (!runWorkBuffer) {
    SetArchiveMode(0, "");
    FatalNearMemory(path.c_str());
  }

  LoadedPicture& p = loadedPicture;
  LoadFile(path.c_str(), &p.file, &p.fileLength);
  p.kind = kind;
  p.index = index;
  // Where the member came from is noted before archive mode ends; WriteTableArea later uses it to
  // find the table again.
  p.archiveOffset = lastArchiveOffset;
  std::strcpy(p.archiveName, fromArchive ? archiveName : "");
  SetArchiveMode(0, "");

  // Needs the file, its length and its kind set above, since they locate and decode the table.
  ReadColourTable();
  // A freshly read table matches the file, so SaveColouring has nothing to write yet.
  colouringModified = 0;
}
