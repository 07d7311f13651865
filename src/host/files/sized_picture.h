// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen's pixels at any size: cut out, scaled to the true proportions
// of a 4:3 display with crisp pixels (dither patterns stay patterns), and
// written as a PNG that carries the picture's title.
#include <cstdint>
#include <string>
#include <vector>

// RGB pixels, 3 bytes each, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// A pixel of the 320 x 200 screen is this much taller than wide on a 4:3
// display.
inline constexpr double kScreenPixelHeightRatio = 1.2;

// The screen's default size for a saved picture.
inline constexpr int kDefaultPictureWidth = 1280;
inline constexpr int kDefaultPictureHeight = 960;
// The rectangle at (x, y) of a `frameWidth` x `frameHeight` RGB frame, cut
// to the frame.
RgbImage CropFrame(const uint8_t* frame, int frameWidth, int frameHeight, int x, int y, int width,
                   int height);
// Each output pixel takes the source pixel its centre falls in.
RgbImage ScaleNearest(const RgbImage& image, int width, int height);
// The largest size within `maxWidth` x `maxHeight` that shows
// `pixelsWide` x `pixelsHigh` screen pixels at true proportions (at least
// 1 x 1).
void TrueAspectSize(int pixelsWide, int pixelsHigh, int maxWidth, int maxHeight, int* width, int* height);
// `image` scaled to true proportions within `maxWidth` x `maxHeight` and
// written as a PNG with a "Title" text chunk (none when `title` is empty),
// safely (see png_file.h). False with `error` ("PATH: reason").
bool WriteSizedPicture(const std::string& path, const RgbImage& image, int maxWidth, int maxHeight,
                       const std::string& title, std::string* error);
