// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/screen_proportions.h"

#include <algorithm>
#include <cmath>

double PicturePixelAspect(PictureKind kind) {
  const int screenPixels = kind == kQuarterPicture ? 2 : 1;
  // The constant is height over width, so dividing by it gives width over height: about 0.83 for
  // one screen pixel and 1.67 for two.
  return screenPixels / kScreenPixelAspect;
}

// Width and height must be above 0, as both are divisors.
PictureFit FitImage(PictureKind kind, int width, int height) {
  const int areaColumns = kPictureGeometry[kind].widthPixels;
  const double aspect = PicturePixelAspect(kind);
  // The area's shape on screen against the image's, in square units.
  const double areaWidth = areaColumns * aspect, areaHeight = kPictureRows;
  // The tighter side decides. When height limits a 100 x 288 image in 144 rows, the scale is 0.5,
  // giving 144 rows and, at an aspect of 1/1.2, 60 columns.
  const double scale = std::min(areaWidth / width, areaHeight / double(height));
  PictureFit fit;
  // The lower limit keeps a very thin image at least one pixel wide.
  fit.columns = std::clamp(int(std::lround(width * scale / aspect)), 1, areaColumns);
  fit.rows = std::clamp(int(std::lround(height * scale)), 1, kPictureRows);
  // An odd spare column goes to the right, and an odd spare row to the bottom.
  fit.left = (areaColumns - fit.columns) / 2;
  fit.top = (kPictureRows - fit.rows) / 2;
  return fit;
}

PictureFit StretchImage(PictureKind kind) { return {0, 0, kPictureGeometry[kind].widthPixels, kPictureRows}; }

std::vector<uint8_t> TrueAspectRgb(const uint8_t* rgb, int width, int height, int* outWidth, int* outHeight) {
  *outWidth = width * kTrueAspectAcross;
  *outHeight = height * kTrueAspectDown;
  std::vector<uint8_t> out(size_t(*outWidth) * size_t(*outHeight) * 3);
  // Integer division repeats the source: output pixel (7, 13) reads source pixel (1, 2).
  for (int y = 0; y < *outHeight; ++y)
    for (int x = 0; x < *outWidth; ++x)
      for (int c = 0; c < 3; ++c)
        out[(size_t(y) * size_t(*outWidth) + size_t(x)) * 3 + size_t(c)] =
            rgb[(size_t(y / kTrueAspectDown) * size_t(width) + size_t(x / kTrueAspectAcross)) * 3 +
                size_t(c)];
  return out;
}
