// SPDX-License-Identifier: GPL-3.0-or-later
// A 12-megapixel photo of a line drawing (4000 x 3000: light falling off
// across it, grey paper, noise, a tilt of 2 degrees) made into a picture:
// from its grey pixels (what the web page hands over after the browser has
// decoded the photo), and from the JPEG file's bytes (the desktop's path,
// decoding included). Argument: 0 for a .4pa picture, 1 for a .8pa one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "bookmaker/image_readers.h"
#include "bookmaker/picture_making.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

double Segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A house, a sun and a frame in lines 30 pixels wide, turned by 2 degrees.
const GreyImage& Photo() {
  static const GreyImage photo = [] {
    GreyImage p;
    p.width = kWidth;
    p.height = kHeight;
    p.grey.resize(size_t(kWidth) * kHeight);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 6);
    const double a = 2 * M_PI / 180, c = std::cos(a), s = std::sin(a);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const double u = (x - 2000) * c - (y - 1500) * s + 2000, v = (x - 2000) * s + (y - 1500) * c + 1500;
        double d = std::abs(std::hypot(u - 3000, v - 700) - 350);
        for (const auto& l : {std::array<double, 4>{200, 200, 3800, 200},
                              {3800, 200, 3800, 2800},
                              {3800, 2800, 200, 2800},
                              {200, 2800, 200, 200},
                              {700, 1300, 700, 2500},
                              {1900, 1300, 1900, 2500},
                              {700, 2500, 1900, 2500},
                              {700, 1300, 1300, 700},
                              {1300, 700, 1900, 1300},
                              {700, 1300, 1900, 1300}})
          d = std::min(d, Segment(u, v, l[0], l[1], l[2], l[3]));
        const double ink = std::clamp((d - 12) / 6, 0.0, 1.0);  // soft edges
        const double light = 1.0 - 0.4 * x / kWidth;
        p.grey[size_t(y) * kWidth + size_t(x)] =
            uint8_t(std::clamp((40 + 180 * ink) * light + noise(random), 0.0, 255.0));
      }
    return p;
  }();
  return photo;
}

const std::vector<uint8_t>& PhotoJpeg() {
  static const std::vector<uint8_t> bytes = [] {
    const GreyImage& p = Photo();
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = const_cast<uint8_t*>(&p.grey[size_t(info.next_scanline) * kWidth]);
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> b(buffer, buffer + size);
    std::free(buffer);
    return b;
  }();
  return bytes;
}

PictureOptions Options(const benchmark::State& state) {
  PictureOptions options;
  options.kind = state.range(0) ? kFullPicture : kQuarterPicture;
  options.cleanup = Cleanup::kPhoto;
  return options;
}

void BM_PhotoPixelsToPicture(benchmark::State& state) {
  const GreyImage& photo = Photo();
  for (auto _ : state) {
    MadePicture picture;
    std::string error;
    if (!MakePicture(photo, Options(state), &picture, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(picture.file.data());
    state.counters["regions"] = picture.regions;
  }
}
BENCHMARK(BM_PhotoPixelsToPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PhotoJpegToPicture(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = PhotoJpeg();
  for (auto _ : state) {
    GreyImage image;
    MadePicture picture;
    std::string error;
    if (!DecodeJpeg(jpeg, &image, &error) || !MakePicture(image, Options(state), &picture, &error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(picture.file.data());
  }
}
BENCHMARK(BM_PhotoJpegToPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
