// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthetic_photo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "bookmaker/deskew.h"

namespace {

// Draws a black-on-white test scene from distances to line segments and a ring, then spoils such a
// drawing the way a camera would. The scene is a predicate handed to Draw, inked wherever a pixel
// centre lies close enough to a stroke's centre line. MakePhoto takes the image through tilt,
// blur, light and noise in that order, and last through the two JPEG functions, which work wholly
// in memory.
double Ring(double x, double y, double cx, double cy, double r) {
  return std::abs(std::hypot(x - cx, y - cy) - r);
}

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
double Segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // The position of the nearest point along the segment, 0 at a and 1 at b. The clamp makes points
  // beyond an end measure to that end, so strokes finish round and meet without notches at
  // corners. The two ends must differ, or this divides by zero.
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

}  // namespace

GreyImage HouseDrawing(double thickness, double gap) {
  const double half = thickness / 2;
  return Draw(900, 560, [=](double x, double y) {
    const double m = 45;  // the frame's distance from the edge, room for a tilt
    auto near = [&](double d) { return d <= half; };
    const bool frame =
        near(Segment(x, y, m, m, 900 - m, m)) || near(Segment(x, y, 900 - m, m, 900 - m, 560 - m)) ||
        near(Segment(x, y, 900 - m, 560 - m, m, 560 - m)) || near(Segment(x, y, m, 560 - m, m, m));
    const bool walls = near(Segment(x, y, 150, 250, 150, 470)) || near(Segment(x, y, 450, 250, 450, 470)) ||
                       near(Segment(x, y, 150, 470, 450, 470)) || near(Segment(x, y, 150, 250, 450, 250));
    const bool roof = near(Segment(x, y, 150, 250, 300, 110)) || near(Segment(x, y, 300, 110, 450, 250));
    const bool door = near(Segment(x, y, 260, 470, 260, 360)) || near(Segment(x, y, 260, 360, 340, 360)) ||
                      near(Segment(x, y, 340, 360, 340, 470));
    const bool window = near(Segment(x, y, 180, 290, 240, 290)) || near(Segment(x, y, 240, 290, 240, 340)) ||
                        near(Segment(x, y, 240, 340, 180, 340)) || near(Segment(x, y, 180, 340, 180, 290));
    // The x limit opens only the ring's right side, near x = 750; its left side, at x = 610,
    // crosses the same rows and stays closed.
    const bool inGap = gap > 0 && std::abs(y - 140) < gap / 2 && x > 700;
    const bool sun = near(Ring(x, y, 680, 140, 70)) && !inGap;
    const bool hill = near(std::abs(y - (470 + 0.0008 * (x - 700) * (x - 700))) * 0.8) && x > 470 && x < 855;
    return frame || walls || roof || door || window || sun || hill;
  });
}

GreyImage MakePhoto(const GreyImage& drawing, const PhotoEffects& e) {
  GreyImage photo = drawing;
  // The drawing turned on the paper, the corners paper.
  if (e.tiltDegrees != 0) photo = RotateImage(photo, e.tiltDegrees);
  // Kept as fractions, 0 for ink and 1 for paper, so that blurring doesn't round to whole greys
  // between passes.
  std::vector<double> level(photo.grey.size());
  for (size_t i = 0; i < level.size(); ++i) level[i] = photo.grey[i] / 255.0;
  // A box blur, as an unsharp lens or a scanner's optics.
  for (int pass = 0; pass < 2 && e.blurRadius > 0; ++pass) {
    std::vector<double> out(level.size());
    const int r = e.blurRadius;
    for (int y = 0; y < photo.height; ++y)
      for (int x = 0; x < photo.width; ++x) {
        double sum = 0;
        int n = 0;
        for (int d = -r; d <= r; ++d) {
          // Pass 0 averages along rows and pass 1 down columns, together a square: radius 3 gives
          // 7 x 7 pixels. Clamping repeats the edge pixel, so borders don't darken.
          const int sx = pass == 0 ? std::clamp(x + d, 0, photo.width - 1) : x;
          const int sy = pass == 1 ? std::clamp(y + d, 0, photo.height - 1) : y;
          sum += level[size_t(sy) * size_t(photo.width) + size_t(sx)];
          ++n;
        }
        out[size_t(y) * size_t(photo.width) + size_t(x)] = sum / n;
      }
    level = out;
  }
  // A fixed seed, so that the same drawing and effects get the same noise on each run.
  std::mt19937 random(5);
  // The distribution needs a positive deviation; the 1 is a placeholder, as nothing is drawn from
  // it when noise is 0.
  std::normal_distribution<double> noise(0, e.noise > 0 ? e.noise : 1);
  for (int y = 0; y < photo.height; ++y)
    for (int x = 0; x < photo.width; ++x) {
      const size_t i = size_t(y) * size_t(photo.width) + size_t(x);
      double light = e.lightFrom + (e.lightTo - e.lightFrom) * x / (photo.width - 1);
      // A logistic step across the slanting line x = 0.8y + 200. With a shadow of 0.5 the light is
      // halved well to its left, is 0.75 on the line and is unchanged well to its right.
      if (e.shadow > 0) light *= 1 - e.shadow / (1 + std::exp((x - 0.8 * y - 200) / 12.0));
      double v = (e.ink + (e.paper - e.ink) * level[i]) * light;
      if (e.noise > 0) v += noise(random);
      // Noise can push a level outside 0 to 255, which would wrap in a byte.
      photo.grey[i] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
    }
  if (e.jpegQuality > 0) photo = DecodeJpegBytes(EncodeJpeg(photo, e.jpegQuality));
  return photo;
}

std::vector<uint8_t> EncodeJpeg(const GreyImage& image, int quality) {
  jpeg_compress_struct info = {};
  jpeg_error_mgr errors = {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as it grows; it belongs to this function,
  // which must free it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width);
  info.image_height = JDIMENSION(image.height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(&image.grey[size_t(info.next_scanline) * size_t(image.width)]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Pointer and size are final only once compression has finished.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

GreyImage DecodeJpegBytes(const std::vector<uint8_t>& bytes) {
  jpeg_decompress_struct info = {};
  jpeg_error_mgr errors = {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Must be set after the header is read, which picks a default, and before decompression starts.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  GreyImage image;
  image.width = int(info.output_width);
  image.height = int(info.output_height);
  image.grey.resize(size_t(image.width) * size_t(image.height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &image.grey[size_t(info.output_scanline) * size_t(image.width)];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}
