#pragma once
// PNG files through libpng: screenshots, golden images and the tool's
// pictures.
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  // 1 (grey) or 3 (RGB) bytes per pixel, rows top to bottom.
  int channels = 3;
  std::vector<uint8_t> pixels;
};

// Writes `width` x `height` RGB pixels (3 bytes each). Returns false and
// sets `error` when the file cannot be written.
bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb,
                 std::string* error = nullptr);
// Reads a PNG file as RGB (3 channels) or, for a grey image when
// `keepGrey` is set, as grey (1 channel). Palette, 16-bit and alpha images
// are converted (alpha is dropped). Returns false and sets `error` on
// failure.
bool ReadPng(const std::string& path, PngImage* image, bool keepGrey = false, std::string* error = nullptr);
