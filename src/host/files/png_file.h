// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files through libpng: screenshots, printed pages, golden images and
// the tool's pictures. Every PNG the project writes goes through WritePng.
// Kept apart from the hosts' input, sound and clock, so that a host without
// libpng can leave it out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  // 1 (grey) or 3 (RGB) bytes per pixel, rows top to bottom.
  int channels = 3;
  std::vector<uint8_t> pixels;
  // The "Title" text chunk, when the file has one.
  std::string title;
};

struct PngWriteOptions {
  // 1 (grey) or 3 (RGB) bytes per pixel.
  int channels = 3;
  // Tagged as this many pixels an inch when above 0.
  double dotsPerInch = 0;
  // zlib's level (-1 its default) and, when set, the Sub filter on every row
  // instead of libpng's choice: fast settings for large, mostly white pages.
  int compressionLevel = -1;
  bool subFilterOnly = false;
  // Written straight under `path`, for a caller that makes the save safe
  // itself (a printout's pages). Otherwise the picture is written aside
  // and gets its name only once it is whole and on the disk.
  bool inPlace = false;
  // Kept in a "Title" text chunk when not empty.
  std::string title;
};
// Fills row `y` (width x channels bytes) of the picture.
using PngRowSource = std::function<void(int y, uint8_t* row)>;

// Writes a `width` x `height` picture row by row. Returns false and sets
// `error` ("PATH: reason") when the file cannot be made, libpng fails, or
// the bytes do not all reach the disk; a file begun is then removed, and
// what stood under `path` before is left as it was. A link in the place of
// the file is replaced, never written through.
bool WritePng(const std::string& path, int width, int height, const PngWriteOptions& options,
              const PngRowSource& rows, std::string* error = nullptr);
// Writes `width` x `height` RGB pixels (3 bytes each), rows top to bottom.
bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb,
                 std::string* error = nullptr);
// Reads a PNG file as RGB (3 channels) or, for a grey image when
// `keepGrey` is set, as grey (1 channel). Palette, 16-bit and alpha images
// are converted (alpha is dropped). Returns false and sets `error` on
// failure.
bool ReadPng(const std::string& path, PngImage* image, bool keepGrey = false, std::string* error = nullptr);
