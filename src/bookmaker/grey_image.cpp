// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/grey_image.h"

#include <algorithm>

// Turns colour pixels into grey levels and resizes, crops and classifies the resulting images.
// Each function builds a new image and leaves its source alone, so they can be chained in whatever
// order a caller needs. The averaging is done in whole numbers, with half the divisor added first
// so that results round to nearest.
uint8_t GreyOver(int r, int g, int b, int a) {
  const int lum = (299 * r + 587 * g + 114 * b + 500) / 1000;
  // Blends with white paper by alpha: alpha 0 gives 255 whatever the colour, and black at alpha
  // 128 gives 127.
  return uint8_t((lum * a + 255 * (255 - a) + 127) / 255);
}

// `rgba` must hold width * height * 4 bytes, with no padding between rows.
GreyImage GreyFromRgba(const uint8_t* rgba, int width, int height) {
  GreyImage image;
  image.width = width;
  image.height = height;
  image.grey.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < image.grey.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    image.grey[i] = GreyOver(p[0], p[1], p[2], p[3]);
  }
  return image;
}

GreyImage ScaleImage(const GreyImage& image, int width, int height) {
  GreyImage out;
  out.width = width;
  out.height = height;
  out.grey.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const int y0 = int(int64_t(y) * image.height / height);
    // Each target row covers at least one source row, so enlarging repeats pixels and `n` below is
    // never 0. Shrinking 10 rows to 4 takes rows 0-1, 2-4, 5-6 and 7-9.
    const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * image.height / height));
    for (int x = 0; x < width; ++x) {
      const int x0 = int(int64_t(x) * image.width / width);
      const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * image.width / width));
      uint64_t sum = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) sum += image.At(sx, sy);
      const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
      out.grey[size_t(y) * size_t(width) + size_t(x)] = uint8_t((sum + n / 2) / n);
    }
  }
  return out;
}

GreyImage ShrinkImage(const GreyImage& image, int factor) {
  if (factor <= 1) return image;
  GreyImage out;
  // Rounded up so that a partial edge block keeps its pixel: width 10 with factor 4 gives 3, the
  // last averaging 2 columns.
  out.width = (image.width + factor - 1) / factor;
  out.height = (image.height + factor - 1) / factor;
  out.grey.resize(size_t(out.width) * size_t(out.height));
  // One running sum per output column lets the source be read row by row. The 32-bit sums hold
  // blocks up to about 4100 pixels a side.
  std::vector<uint32_t> sums(size_t(out.width));
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = oy * factor, y1 = std::min(image.height, y0 + factor);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = &image.grey[size_t(y) * size_t(image.width)];
      for (int x = 0; x < image.width; ++x) sums[size_t(x / factor)] += row[x];
    }
    for (int ox = 0; ox < out.width; ++ox) {
      const int x0 = ox * factor, x1 = std::min(image.width, x0 + factor);
      const uint32_t n = uint32_t((x1 - x0) * (y1 - y0));
      out.grey[size_t(oy) * size_t(out.width) + size_t(ox)] = uint8_t((sums[size_t(ox)] + n / 2) / n);
    }
  }
  return out;
}

GreyImage CropImage(const GreyImage& image, int x, int y, int width, int height) {
  GreyImage out;
  out.width = width;
  out.height = height;
  out.grey.resize(size_t(width) * size_t(height));
  for (int row = 0; row < height; ++row)
    std::copy_n(&image.grey[size_t(y + row) * size_t(image.width) + size_t(x)], width,
                &out.grey[size_t(row) * size_t(width)]);
  return out;
}

bool IsTwoColoured(const GreyImage& image) {
  // Anti-aliased edges of drawn lines are allowed a few per cent of grey;
  // the paper of a photo or scan is grey nearly everywhere.
  size_t grey = 0;
  for (uint8_t g : image.grey) grey += g >= 16 && g <= 239;
  // Up to 8 per cent may lie from 16 to 239: in 10000 pixels, 800 pass and 801 do not.
  return grey * 100 <= image.grey.size() * 8;
}
