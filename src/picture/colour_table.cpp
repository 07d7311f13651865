// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/colour_table.h"

#include <cstring>
#include <string>

#include "picture/packed_picture.h"
#include "platform/dos_files.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "sound/speaker.h"

void ReadColourTable() {
  const uint8_t* area = ColourTableArea();
  if (!area) {
    fillCount = 0;
    return;
  }
  ColourTable table;
  DecodeColourTable(area, loadedPicture.kind == kFullPicture, &table);
  fillCount = table.fillCount;
  for (int i = 0; i < fillCount; ++i) {
    fillColour[i] = table.fillColour[i];
    fillX[i] = table.fillX[i];
    fillY[i] = table.fillY[i];
  }
}

namespace {

// Encodes the live table over the bytes of a table area.
void EncodeLiveTable(uint8_t* area) {
  ColourTable table;
  table.fillCount = fillCount;
  for (int i = 0; i < kMaxFills; ++i) {
    table.fillColour[i] = fillColour[i];
    table.fillX[i] = fillX[i];
    table.fillY[i] = fillY[i];
  }
  EncodeColourTable(table, loadedPicture.kind == kFullPicture, area);
}

// Writes a table area into the loaded picture's file or archive member.
void WriteLoadedPictureTable(const uint8_t* area) {
  const PictureGeometry& g = kPictureGeometry[loadedPicture.kind];
  const std::string path =
      std::string("pictures\\") + pictureCatalog.fileName[loadedPicture.index] + g.extension;
  WriteTableArea(path.c_str(), area, g.tableAreaBytes);
}

}  // namespace

void WriteColourTable() {
  uint8_t* area = ColourTableArea();
  if (!area) return;
  EncodeLiveTable(area);
}

void SaveColouring() {
  if (!loadedPicture.file) return;
  WriteColourTable();
  if (!colouringModified || colouringFromDemonstration) return;
  const uint8_t* area = ColourTableArea();
  if (!area) return;
  WriteLoadedPictureTable(area);
}

void KeepColouring() {
  if (!loadedPicture.file || !colouringModified || colouringFromDemonstration) return;
  const uint8_t* area = ColourTableArea();
  if (!area) return;
  // The table in the file block is the one Oops! goes back to: the live
  // table is encoded over a copy of the area, and only the file takes it.
  uint8_t copy[kLargestTableAreaBytes];
  const uint16_t size = kPictureGeometry[loadedPicture.kind].tableAreaBytes;
  std::memcpy(copy, area, size);
  EncodeLiveTable(copy);
  WriteLoadedPictureTable(copy);
}

void WriteTableArea(const char* path, const uint8_t* area, uint16_t size) {
  // The picture's own file: the archive it was loaded from, at its member's
  // position, or the plain file. The area must lie inside the member as it
  // was loaded and inside the file as it is now.
  const bool fromArchive = loadedPicture.archiveName[0] != 0;
  const char* fileName = fromArchive ? loadedPicture.archiveName : path;
  const uint32_t base = fromArchive ? loadedPicture.archiveOffset : 0;
  int handle = DosOpenFile(fileName, DosAccess::kReadWrite);
  if (handle < 0) {
    // A file there that may only be read (write-protected, on a read-only
    // disk, another child's in a shared book) is not saved, which the error
    // tone says; ending the program there would lose the child's session.
    if (!DosFileExists(fileName)) FatalFileOpen(fileName);
    PlayErrorTone();
    return;
  }
  uint8_t offsetBytes[2] = {0, 0};
  const bool read = DosSeekFile(handle, base) && DosReadFile(handle, offsetBytes, 2) == 2;
  const uint16_t offset = uint16_t(offsetBytes[0] | offsetBytes[1] << 8);
  const uint32_t areaEnd = uint32_t(offset) + size;
  const bool fits =
      read && offset >= 2 && areaEnd <= loadedPicture.fileLength && base + areaEnd <= DosFileLength(handle);
  // A picture in its own file is replaced whole, so that it holds the old
  // table or the new one after any crash. The archive is far larger and
  // holds every picture: its member's table is written in place and
  // committed. So is a picture file that cannot be replaced (the disk full,
  // the directory write-protected): its table stays where it was, and
  // overwriting it needs no room on the disk.
  if (fits && !fromArchive) {
    DosCloseFile(handle);
    if (DosReplaceFileBytes(fileName, offset, area, size)) return;
    handle = DosOpenFile(fileName, DosAccess::kReadWrite);
    if (handle < 0) {
      PlayErrorTone();
      return;
    }
  }
  const bool saved = fits && DosSeekFile(handle, base + offset) && DosWriteFile(handle, area, size) == size &&
                     DosCommitFile(handle);
  if (!DosCloseFile(handle) || !saved) PlayErrorTone();
}
