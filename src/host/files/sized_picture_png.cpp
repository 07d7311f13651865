// SPDX-License-Identifier: GPL-3.0-or-later
// The sized picture as a PNG file, through libpng (the desktop's part).
#include <cstring>

#include "host/files/png_file.h"
#include "host/files/sized_picture.h"

bool WriteSizedPicture(const std::string& path, const RgbImage& image, int maxWidth, int maxHeight,
                       const std::string& title, std::string* error) {
  int width = 0, height = 0;
  TrueAspectSize(image.width, image.height, maxWidth, maxHeight, &width, &height);
  const RgbImage scaled = ScaleNearest(image, width, height);
  PngWriteOptions options;
  options.title = title;
  // Blocks of repeated pixels: the Sub filter turns them into zeros, which
  // a quick level packs as well as a slow one, in half the time of
  // libpng's choice of filters per row.
  options.compressionLevel = 3;
  options.subFilterOnly = true;
  return WritePng(
      path, width, height, options,
      [&](int y, uint8_t* row) {
        std::memcpy(row, scaled.rgb.data() + size_t(y) * size_t(width) * 3, size_t(width) * 3);
      },
      error);
}
