// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/paper_crop.h"

#include <algorithm>
#include <array>

#include "bookmaker/line_morphology.h"
#include "bookmaker/mask_components.h"

namespace {

constexpr int kShrink = 4;
// A paper edge: this many grey levels brighter just inside than outside.
constexpr int kEdgeStep = 25;

// The grey level that splits the image into a dark and a bright class best.
int OtsuLevel(const GreyImage& image) {
  std::array<double, 256> h{};
  for (uint8_t g : image.grey) ++h[g];
  const double total = double(image.grey.size());
  double sumAll = 0;
  for (int i = 0; i < 256; ++i) sumAll += i * h[size_t(i)];
  double weight = 0, sum = 0, best = -1;
  int level = 128;
  for (int t = 0; t < 256; ++t) {
    weight += h[size_t(t)];
    sum += t * h[size_t(t)];
    if (weight == 0 || weight == total) continue;
    const double m0 = sum / weight, m1 = (sumAll - sum) / (total - weight);
    const double between = weight * (total - weight) * (m0 - m1) * (m0 - m1);
    if (between > best) best = between, level = t + 1;
  }
  return level;
}

double MeanOf(const GreyImage& image, int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, image.width), x1 = std::clamp(x1, 0, image.width);
  y0 = std::clamp(y0, 0, image.height), y1 = std::clamp(y1, 0, image.height);
  if (x0 >= x1 || y0 >= y1) return -1;
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += image.At(x, y);
  return sum / (double(x1 - x0) * (y1 - y0));
}

}  // namespace

PixelRect FindPaper(const GreyImage& image) {
  const PixelRect whole{0, 0, image.width, image.height};
  const GreyImage small = ShrinkImage(image, kShrink);
  if (small.width < 16 || small.height < 16) return whole;
  const int level = OtsuLevel(small);
  // Bright pixels, the drawing's lines bridged, as a mask of "line" = 1.
  LineMask bright(small.width, small.height);
  for (size_t i = 0; i < small.grey.size(); ++i) bright.line[i] = small.grey[i] >= level;
  bright = Close(bright, 2, 2);
  const Components parts = FindComponents(bright, 1, false);
  if (parts.size.empty()) return whole;
  const int32_t largest =
      int32_t(std::max_element(parts.size.begin(), parts.size.end()) - parts.size.begin());
  if (parts.size[size_t(largest)] * 5 < int(small.grey.size())) return whole;
  int x0 = small.width, y0 = small.height, x1 = 0, y1 = 0;
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      if (parts.label[size_t(y) * size_t(small.width) + size_t(x)] == largest)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
  // Each side is cut only at a sharp step, and then a little inside it, past
  // the shadow that often lines a sheet's edge.
  const int bandX = std::max(2, small.width / 50), bandY = std::max(2, small.height / 50);
  auto sharp = [&](double inside, double outside) { return outside >= 0 && inside - outside >= kEdgeStep; };
  PixelRect r = whole;
  int left = 0, top = 0, right = small.width, bottom = small.height;
  if (x0 > 0 && sharp(MeanOf(small, x0, y0, x0 + bandX, y1), MeanOf(small, x0 - bandX, y0, x0, y1)))
    left = x0 + bandX / 2;
  if (x1 < small.width && sharp(MeanOf(small, x1 - bandX, y0, x1, y1), MeanOf(small, x1, y0, x1 + bandX, y1)))
    right = x1 - bandX / 2;
  if (y0 > 0 && sharp(MeanOf(small, x0, y0, x1, y0 + bandY), MeanOf(small, x0, y0 - bandY, x1, y0)))
    top = y0 + bandY / 2;
  if (y1 < small.height &&
      sharp(MeanOf(small, x0, y1 - bandY, x1, y1), MeanOf(small, x0, y1, x1, y1 + bandY)))
    bottom = y1 - bandY / 2;
  if (right - left < small.width / 4 || bottom - top < small.height / 4) return whole;
  r.x = left * kShrink;
  r.y = top * kShrink;
  r.width = std::min(image.width, right * kShrink) - r.x;
  r.height = std::min(image.height, bottom * kShrink) - r.y;
  return r;
}
