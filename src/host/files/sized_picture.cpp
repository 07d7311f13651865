// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/files/sized_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Cuts a rectangle out of an RGB frame, scales a picture by repeating or dropping pixels, and
// works out the size that keeps the screen's proportions. The pictures are packed rows of 3 bytes
// a pixel, without padding, so offsets are computed from the width alone.
RgbImage CropFrame(const uint8_t* frame, int frameWidth, int frameHeight, int x, int y, int width,
                   int height) {
  const int x1 = std::clamp(x, 0, frameWidth), y1 = std::clamp(y, 0, frameHeight);
  // A corner outside the frame shrinks the rectangle: x = -5 with width 20 gives x1 = 0 and x2 =
  // 15, so 15 columns remain.
  const int x2 = std::clamp(x + width, x1, frameWidth), y2 = std::clamp(y + height, y1, frameHeight);
  RgbImage image;
  image.width = x2 - x1;
  image.height = y2 - y1;
  image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
  for (int row = 0; row < image.height; ++row)
    std::memcpy(image.rgb.data() + size_t(row) * size_t(image.width) * 3,
                frame + (size_t(y1 + row) * size_t(frameWidth) + size_t(x1)) * 3, size_t(image.width) * 3);
  return image;
}

RgbImage ScaleNearest(const RgbImage& image, int width, int height) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.rgb.resize(size_t(width) * size_t(height) * 3);
  if (image.width <= 0 || image.height <= 0) return out;
  std::vector<size_t> columns(static_cast<size_t>(width));
  // Centres are compared in half pixels to stay in whole numbers. From 2 columns to 5, x = 2 gives
  // 5 * 2 / 10 = 1, byte offset 3.
  for (int x = 0; x < width; ++x)
    columns[size_t(x)] = size_t((int64_t(x) * 2 + 1) * image.width / (int64_t(width) * 2)) * 3;
  uint8_t* dst = out.rgb.data();
  const uint8_t* previous = nullptr;
  for (int y = 0; y < height; ++y) {
    const int sy = int((int64_t(y) * 2 + 1) * image.height / (int64_t(height) * 2));
    const uint8_t* row = image.rgb.data() + size_t(sy) * size_t(image.width) * 3;
    // A row made from the same source row as the one above is a copy of it.
    if (row == previous) {
      std::memcpy(dst, dst - size_t(width) * 3, size_t(width) * 3);
      dst += size_t(width) * 3;
      continue;
    }
    previous = row;
    for (int x = 0; x < width; ++x, dst += 3) std::memcpy(dst, row + columns[size_t(x)], 3);
  }
  return out;
}

void TrueAspectSize(int pixelsWide, int pixelsHigh, int maxWidth, int maxHeight, int* width, int* height) {
  // 320 x 200 pixels give 320 / (200 * 1.2) = 1.333; in 1280 x 960 that fills both sides.
  const double shape = pixelsHigh > 0 ? pixelsWide / (pixelsHigh * kScreenPixelHeightRatio) : 1;
  double w = maxWidth, h = maxWidth / shape;
  if (h > maxHeight) h = maxHeight, w = maxHeight * shape;
  *width = std::clamp(int(std::lround(w)), 1, std::max(1, maxWidth));
  *height = std::clamp(int(std::lround(h)), 1, std::max(1, maxHeight));
}
