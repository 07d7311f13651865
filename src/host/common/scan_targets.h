// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What switch scanning steps through on the drawing screen: the regions of
// the picture a child could fill (from the picture file itself, in reading
// order), the palette's sixteen cells and Mix, then the six bar buttons.
// Where they lie comes from the picture's decoded bitmap and the drawing
// screen's geometry, never from the program's variables.
#include <cstdint>
#include <string>
#include <vector>

#include "host/common/frame_overlay.h"

struct ScanTarget {
  enum Kind : uint8_t { kRegion, kColour, kButton };
  Kind kind = kRegion;
  int index = 0;  // the region's, cell's (16: Mix) or button's number
  // Where the host points and presses, on the 320 x 200 screen.
  int pressX = 0, pressY = 0;
  OverlayRect box;                 // colours and buttons
  std::vector<OverlaySpan> spans;  // a region's pixels on the screen
};

// A decoded picture: its paper as screen spans, grouped into regions.
struct PictureRegions {
  std::string name;  // the file's name, for messages
  // Every picture-area pixel that is line, as screen pixel indexes.
  std::vector<uint32_t> linePixels;
  std::vector<uint32_t> paperPixels;
  std::vector<ScanTarget> regions;
};

// Regions smaller than this many pixels are left out of the scan (the
// specks between lines that meet).
inline constexpr int kSmallestRegionPixels = 8;

// Decodes a picture file (".4pa" when `quarter`, else ".8pa"). False when
// the bytes are no picture.
bool DecodePictureRegions(const std::vector<uint8_t>& file, bool quarter, PictureRegions* out);
// The pictures (.4pa, .8pa) in the book directory and its folders, decoded; files that are
// no picture are left out.
std::vector<PictureRegions> LoadBookPictures(const std::string& bookDirectory);
// Which of the pictures the frame shows on the drawing screen: the one whose
// lines all show in one colour (the program's pointer may cover a few line
// pixels), a colour most of its paper does not have. The picture `current`
// shown until now needs only its lines: a child may fill its paper with the
// lines' colour. -1 when none.
int PictureOnScreen(const std::vector<PictureRegions>& pictures, const uint8_t* rgb, int current = -1);

// The palette cells in reading order (upper row, then lower) and Mix; the
// bar buttons left to right (previous, next, Print, Erase, Stop, Oops!).
std::vector<ScanTarget> PaletteTargets();
std::vector<ScanTarget> ButtonTargets();
// The Stop button's place on the screen, for the grown-up gate.
OverlayRect StopButtonBox();
// The bar's Print button.
OverlayRect PrintButtonBox();
