// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making a picture file from an image: the one entry that the tool, the
// window (a dropped file) and the web page (Add a picture) share. The page
// decodes an image to RGBA in the browser and hands the pixels here
// (GreyFromRgba); the desktop reads files with image_files.h.
#include <cstdint>
#include <string>
#include <vector>

#include "bookmaker/grey_image.h"
#include "bookmaker/photo_cleanup.h"
#include "picture/packed_picture.h"

enum class Cleanup : uint8_t {
  kAuto,     // a photo's clean-up unless the image is already two-coloured
  kLineArt,  // the threshold alone
  kPhoto,    // always the photo's clean-up
};

struct PictureOptions {
  PictureKind kind = kFullPicture;
  // Fill the whole picture area instead of keeping the image's proportions.
  bool stretch = false;
  // Line art: pixels darker than this (0 to 256) are line.
  int threshold = 128;
  Cleanup cleanup = Cleanup::kAuto;
};

struct MadePicture {
  PictureKind kind = kFullPicture;
  // Paper (1) or line (0) for each pixel, widthPixels x 144.
  std::vector<uint8_t> paper;
  // The picture file, with an empty colour table.
  std::vector<uint8_t> file;
  bool cleaned = false;  // the photo's clean-up was used
  CleanupReport cleanup;
  int regions = 0;  // paper areas a child can fill
};

// Where the image lands in the picture with these options.
PictureFit PlaceImage(const PictureOptions& options, int width, int height);
// A picture from an image. Returns false with a reason (a photo with no
// line drawing on it).
bool MakePicture(const GreyImage& image, const PictureOptions& options, MadePicture* picture,
                 std::string* error);
// A picture from straight RGBA pixels (the browser's decoded image),
// transparent pixels taken as paper.
bool MakePictureFromRgba(const uint8_t* rgba, int width, int height, const PictureOptions& options,
                         MadePicture* picture, std::string* error);
// A picture from pixels already at the place's size (a drawn SVG),
// thresholded.
void MakePictureFromPlaced(const GreyImage& placed, const PictureFit& fit, const PictureOptions& options,
                           MadePicture* picture);

// The paper areas (4-connected, as colour spreads) of a picture's pixels.
int CountRegions(const std::vector<uint8_t>& paper, int width);
// The picture's pixels at the screen's proportions with square pixels, black
// line on white: each screen pixel 5 wide and 6 tall.
std::vector<uint8_t> PreviewRgb(const MadePicture& picture, int* width, int* height);
