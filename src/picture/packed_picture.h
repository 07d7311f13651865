// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "graphics/drawing_screen_geometry.h"

// A packed picture file: a 2-byte colourTableOffset, the run-length packed
// bitmap, then the colour table area. The bitmap unpacks into vertical
// strips 8 pixels wide and as high as the picture area (144 rows), left to
// right; a set bit is paper, a clear bit line, bit 7 the strip's leftmost
// pixel.
inline constexpr int kPictureRows = kPictureAreaRows;

enum PictureKind : uint8_t { kQuarterPicture = 0, kFullPicture = 1 };

// What differs between the two kinds.
struct PictureGeometry {
  const char* extension;
  int strips;
  int lastStripPixels;
  int widthPixels;
  uint16_t workBufferBytes;
  uint16_t tableAreaBytes;
  int fillEntryBytes;
};
inline constexpr PictureGeometry kPictureGeometry[2] = {
    {".4pa", 18, 4, kPictureAreaWidth / 2, 13312, 256, 3},
    {".8pa", 35, 8, kPictureAreaWidth, 18432, 341, 4},
};
inline constexpr uint16_t kLargestTableAreaBytes = 341;
static_assert(kPictureGeometry[0].tableAreaBytes <= kLargestTableAreaBytes &&
              kPictureGeometry[1].tableAreaBytes <= kLargestTableAreaBytes);
inline constexpr int UnpackedBytes(PictureKind kind) { return kPictureGeometry[kind].strips * kPictureRows; }

// The run-length reader: a byte other than 0 stands for itself; 0, n, v
// stands for n + 1 copies of v. Reading stops at `end`: past it the reader
// gives 0 (line), so a bitmap cut short never reads beyond its block.
struct PackedReader {
  const uint8_t* address;
  const uint8_t* end;
  uint8_t repeatCount;
  uint8_t currentValue;

  bool operator==(const PackedReader&) const = default;
};
extern PackedReader& packedReader;
void StartPackedRead(const uint8_t* address, const uint8_t* end);
uint8_t NextPackedByte();

// The loaded picture: its file block (which also holds the committed colour
// table), its kind and where it came from.
struct LoadedPicture {
  uint8_t* file;
  uint16_t fileLength;
  PictureKind kind;
  int16_t index;           // catalogue index, -1 when none is loaded
  uint32_t archiveOffset;  // the member's file position, when from the archive
  char archiveName[32];    // empty for a plain file

  bool operator==(const LoadedPicture&) const = default;
};
extern LoadedPicture& loadedPicture;
// No picture loaded.
inline constexpr LoadedPicture kNoLoadedPicture = {nullptr, 0, kQuarterPicture, -1, 0, ""};

// The packed bitmap of the loaded file: from byte 2 up to the colour table,
// or up to the end of the file when the table offset lies outside it.
const uint8_t* PackedBitmapStart();
const uint8_t* PackedBitmapEnd();
// The colour table area when the whole area lies inside the file, else null.
uint8_t* ColourTableArea();

// Loads the picture file of catalogue entry `index` and reads its colour
// table; with demoMode also its demonstration.
void LoadPicture(int16_t index);
// Releases the picture file, the work buffer and the pristine run lists.
void ReleasePicture();

// Binds the names above to the fields of the picture state.
#include "picture/picture_state.h"
