// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a picture's pixels look on the screen: 320 x 200 pixels shown at 4:3,
// so each screen pixel is 1.2 times as tall as it is wide, and a .4pa pixel
// is two screen pixels wide.
#include <cstdint>
#include <vector>

#include "picture/packed_picture.h"

// Height over width of one screen pixel.
inline constexpr double kScreenPixelAspect = 1.2;

// Where an image lands in the picture area: `columns` x `rows` picture
// pixels from (left, top), the rest paper.
struct PictureFit {
  int left = 0;
  int top = 0;
  int columns = 0;
  int rows = 0;
};

// Width over height of one picture pixel on screen (1/1.2 or 2/1.2).
double PicturePixelAspect(PictureKind kind);
// The largest area of the picture that shows an image of width x height
// square pixels in its own proportions, centred.
PictureFit FitImage(PictureKind kind, int width, int height);
// The whole picture area: the image stretched to fill it.
PictureFit StretchImage(PictureKind kind);

// Screen pixels (RGB, rows top to bottom) shown with square pixels in the
// screen's proportions: each pixel repeated 5 times across and 6 down.
inline constexpr int kTrueAspectAcross = 5, kTrueAspectDown = 6;
std::vector<uint8_t> TrueAspectRgb(const uint8_t* rgb, int width, int height, int* outWidth, int* outHeight);
