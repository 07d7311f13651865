// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/paper_crop.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kShrink = 4;
// A sheet's edge: the paper at least this many times as bright as the
// surroundings all the way out to the photo's edge. Light and shadow
// darken both alike, so the ratio holds under them; a line near the edge
// has paper on its outer side and is no such step.
constexpr double kEdgeRatio = 1.4;
// The edge is looked for in this share of the width or height from each side.
constexpr int kSearchPercent = 40;
// A side is cut when the edge is found on at least this share of its lines.
constexpr int kFoundPercent = 50;

// Where, along one line of `length` values from `at(0)` outwards, the
// surroundings end and the paper begins: the first step where the next
// few values are kEdgeRatio times as bright as the mean of all before it.
// -1 when there is none.
template <typename At>
int EdgeAlong(int length, At at) {
  const int limit = length * kSearchPercent / 100;
  long sum = 0;
  for (int i = 0; i + 3 < limit; ++i) {
    sum += at(i);
    const int ahead = std::min({at(i + 1), at(i + 2), at(i + 3)});
    const double before = double(sum) / (i + 1);
    if (i >= 1 && ahead >= kEdgeRatio * before && ahead >= kEdgeRatio * at(i)) return i + 1;
  }
  return -1;
}

// The median of the edges found on the lines, or -1 when too few lines
// have one.
int MedianEdge(std::vector<int> found, int lines) {
  found.erase(std::remove(found.begin(), found.end(), -1), found.end());
  if (int(found.size()) * 100 < lines * kFoundPercent) return -1;
  std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(found.size() / 2), found.end());
  return found[found.size() / 2];
}

}  // namespace

PixelRect FindPaper(const GreyImage& image) {
  const PixelRect whole{0, 0, image.width, image.height};
  const GreyImage small = ShrinkImage(image, kShrink);
  const int w = small.width, h = small.height;
  if (w < 16 || h < 16) return whole;
  std::vector<int> left, right, top, bottom;
  for (int y = 0; y < h; ++y) {
    left.push_back(EdgeAlong(w, [&](int i) { return int(small.At(i, y)); }));
    right.push_back(EdgeAlong(w, [&](int i) { return int(small.At(w - 1 - i, y)); }));
  }
  for (int x = 0; x < w; ++x) {
    top.push_back(EdgeAlong(h, [&](int i) { return int(small.At(x, i)); }));
    bottom.push_back(EdgeAlong(h, [&](int i) { return int(small.At(x, h - 1 - i)); }));
  }
  // Each side found is cut a little inside the edge, past the shadow that
  // often lines a sheet's edge.
  const int insetX = std::max(1, w / 100), insetY = std::max(1, h / 100);
  const int l = MedianEdge(left, h), r = MedianEdge(right, h), t = MedianEdge(top, w),
            b = MedianEdge(bottom, w);
  const int x0 = l < 0 ? 0 : l + insetX, x1 = r < 0 ? w : w - r - insetX;
  const int y0 = t < 0 ? 0 : t + insetY, y1 = b < 0 ? h : h - b - insetY;
  if (x1 - x0 < w / 4 || y1 - y0 < h / 4) return whole;
  PixelRect rect;
  rect.x = x0 * kShrink;
  rect.y = y0 * kShrink;
  rect.width = std::min(image.width, x1 * kShrink) - rect.x;
  rect.height = std::min(image.height, y1 * kShrink) - rect.y;
  return rect;
}
