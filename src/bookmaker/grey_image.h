// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images on their way to becoming pictures: grey levels and two-level masks.
#include <cstddef>
#include <cstdint>
#include <vector>

// An image as grey levels, 0 black to 255 white, rows top to bottom.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> grey;
  uint8_t At(int x, int y) const { return grey[size_t(y) * size_t(width) + size_t(x)]; }
};

// One byte a pixel, 1 for line and 0 for paper, rows top to bottom.
struct LineMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> line;
  LineMask() = default;
  LineMask(int w, int h) : width(w), height(h), line(size_t(w) * size_t(h), 0) {}
  uint8_t& At(int x, int y) { return line[size_t(y) * size_t(width) + size_t(x)]; }
  uint8_t At(int x, int y) const { return line[size_t(y) * size_t(width) + size_t(x)]; }
};

// Straight RGBA over white as a grey level (Rec. 601 weights). The web page
// hands the browser's decoded pixels through this, the tool its PNGs.
uint8_t GreyOver(int r, int g, int b, int a);
GreyImage GreyFromRgba(const uint8_t* rgba, int width, int height);

// The image resampled to width x height: each target pixel the mean of the
// source pixels it covers.
GreyImage ScaleImage(const GreyImage& image, int width, int height);
// Each factor x factor block averaged into one pixel (the edge blocks from
// what they hold), for bringing big photos down to a working size early.
GreyImage ShrinkImage(const GreyImage& image, int factor);
// The part of the image from (x, y), width x height, which must lie inside it.
GreyImage CropImage(const GreyImage& image, int x, int y, int width, int height);

// True when every pixel is near black or near white: line art, which is
// thresholded as it is, not cleaned up as a photo.
bool IsTwoColoured(const GreyImage& image);
