// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded picture's file block and the parts of it that the reader, the
// renderer and the colour table use; kept apart from the loader so that the
// tool can take a picture file without the catalogue.
#include "picture/packed_picture.h"

namespace {
uint16_t TableOffset() {
  const LoadedPicture& p = loadedPicture;
  if (!p.file || p.fileLength < 2) return 0;
  return uint16_t(p.file[0] | p.file[1] << 8);
}
}  // namespace

const uint8_t* PackedBitmapStart() {
  return loadedPicture.fileLength >= 2 ? loadedPicture.file + 2 : loadedPicture.file;
}

const uint8_t* PackedBitmapEnd() {
  const uint16_t offset = TableOffset();
  const LoadedPicture& p = loadedPicture;
  if (offset >= 2 && offset <= p.fileLength) return p.file + offset;
  return p.file + p.fileLength;
}

uint8_t* ColourTableArea() {
  const uint16_t offset = TableOffset();
  const LoadedPicture& p = loadedPicture;
  const uint32_t areaEnd = uint32_t(offset) + kPictureGeometry[p.kind].tableAreaBytes;
  if (offset < 2 || areaEnd > p.fileLength) return nullptr;
  return p.file + offset;
}
