// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libpng's simplified reader.
#include <png.h>

#include "bookmaker/image_readers.h"

bool DecodePng(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    *error = png.message;
    return false;
  }
  // The size is checked before the pixels are allocated: the header alone
  // can promise gigabytes (and PNG_IMAGE_SIZE wraps in 32 bits).
  if (!ImageSizeAllowed(png.width, png.height)) {
    png_image_free(&png);
    *error = "the PNG's size is out of range (" + std::to_string(png.width) + " x " +
             std::to_string(png.height) + " pixels)";
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(size_t(png.width) * size_t(png.height) * 4);
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    *error = png.message;
    png_image_free(&png);
    return false;
  }
  *image = GreyFromRgba(rgba.data(), int(png.width), int(png.height));
  return true;
}
