// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line drawings drawn here, and photos of them made here: the light, blur,
// noise, JPEG and tilt that a camera or scanner adds.
#include <cstdint>
#include <vector>

#include "bookmaker/grey_image.h"

// A drawing of black lines on white from a predicate of the pixel's centre.
template <typename Line>
GreyImage Draw(int width, int height, Line line) {
  GreyImage image;
  image.width = width;
  image.height = height;
  image.grey.assign(size_t(width) * size_t(height), 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (line(x + 0.5, y + 0.5)) image.grey[size_t(y) * size_t(width) + size_t(x)] = 0;
  return image;
}

// A house with a door and a window, a sun and a hill in a frame, in a
// 900 x 560 image with lines `thickness` wide. `gap` leaves an opening of
// that many pixels in the sun's ring.
GreyImage HouseDrawing(double thickness, double gap = 0);

struct PhotoEffects {
  double tiltDegrees = 0;             // turned as RotateImage turns
  double lightFrom = 1, lightTo = 1;  // the light across the image, left to right
  double shadow = 0;         // how much darker a shadow over the lower left is, its edge soft over 25 pixels
  int paper = 255, ink = 0;  // grey levels the paper and the lines take
  int blurRadius = 0;
  double noise = 0;     // standard deviation in grey levels
  int jpegQuality = 0;  // 0 for none
};
GreyImage MakePhoto(const GreyImage& drawing, const PhotoEffects& effects);

// The grey image as a JPEG file's bytes, and read back.
std::vector<uint8_t> EncodeJpeg(const GreyImage& image, int quality);
GreyImage DecodeJpegBytes(const std::vector<uint8_t>& bytes);
