// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/local_threshold.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A pixel this much darker than the paper (in grey levels) may be ink;
// JPEG noise and paper grain stay below it.
constexpr int kMinContrast = 18;
// Pixels darker than this fraction of the paper are ink candidates; the
// threshold then sits halfway between the ink's level and the paper. The
// ink's level is taken low among the candidates, as blur spreads every
// line's edges into lighter candidates.
constexpr double kCandidateLevel = 0.8;
constexpr size_t kInkPercentile = 15;
constexpr double kLowestLevel = 0.45, kHighestLevel = 0.82;

// Where the close estimate is darker than this share of the coarse one,
// the pixel lies in a black area (or where lines meet) rather than in a
// shadow, and the coarse estimate is taken.
constexpr int kBlackAreaShare = 50;

// The brightest (or darkest) pixel within r along each row, then along
// each column: running extremes kept in a queue, so the cost does not grow
// with r.
GreyImage Extreme(const GreyImage& in, int r, bool brightest) {
  GreyImage out = in;
  std::vector<int> queue;
  std::vector<uint8_t> line;
  for (int pass = 0; pass < 2; ++pass) {
    const bool rows = pass == 0;
    const int length = rows ? in.width : in.height, count = rows ? in.height : in.width;
    const size_t step = rows ? 1 : size_t(in.width);
    line.resize(size_t(length));
    for (int l = 0; l < count; ++l) {
      const size_t start = rows ? size_t(l) * size_t(in.width) : size_t(l);
      for (int i = 0; i < length; ++i) line[size_t(i)] = out.grey[start + size_t(i) * step];
      queue.clear();
      size_t head = 0;
      auto better = [&](uint8_t a, uint8_t b) { return brightest ? a >= b : a <= b; };
      for (int i = 0, next = 0; i < length; ++i) {
        for (; next < length && next <= i + r; ++next) {
          while (queue.size() > head && better(line[size_t(next)], line[size_t(queue.back())]))
            queue.pop_back();
          queue.push_back(next);
        }
        while (queue[head] < i - r) ++head;
        out.grey[start + size_t(i) * step] = line[size_t(queue[head])];
      }
    }
  }
  return out;
}

// The coarse estimate: the brightest of each cell of the image (after
// averaging away noise), spread over the neighbouring cells so that large
// black areas do not count as paper, smoothed and interpolated back to
// every pixel.
GreyImage CoarsePaper(const GreyImage& image) {
  const GreyImage small = ShrinkImage(image, 2);
  const int longSide = std::max(small.width, small.height);
  const int cell = std::max(4, longSide / 24);
  const int cw = (small.width + cell - 1) / cell, ch = (small.height + cell - 1) / cell;
  std::vector<int> cells(size_t(cw) * size_t(ch), 0);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      int& c = cells[size_t(y / cell) * size_t(cw) + size_t(x / cell)];
      c = std::max(c, int(small.At(x, y)));
    }
  // A cell much darker than the brightest within two cells around lies in a
  // black area and takes that brightest one's value (so that black areas of
  // up to about three cells are not taken for paper); every cell then the
  // mean of 3 x 3.
  std::vector<int> spread(cells.size()), smooth(cells.size());
  for (int pass = 0; pass < 2; ++pass) {
    const int reach = pass == 0 ? 2 : 1;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        int best = 0, sum = 0, n = 0;
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= cw || ny >= ch) continue;
            const int v = (pass == 0 ? cells : spread)[size_t(ny) * size_t(cw) + size_t(nx)];
            best = std::max(best, v);
            sum += v;
            ++n;
          }
        const size_t at = size_t(y) * size_t(cw) + size_t(x);
        if (pass == 0)
          spread[at] = cells[at] * 10 < best * 7 ? best : cells[at];
        else
          smooth[at] = (sum + n / 2) / n;
      }
  }
  // Bilinear between cell centres, back at the image's own size.
  GreyImage paper;
  paper.width = image.width;
  paper.height = image.height;
  paper.grey.resize(image.grey.size());
  const double unit = 2.0 * cell;
  for (int y = 0; y < image.height; ++y) {
    const double fy = std::clamp((y + 0.5) / unit - 0.5, 0.0, double(ch - 1));
    const int y0 = int(fy), y1 = std::min(y0 + 1, ch - 1);
    const double ty = fy - y0;
    for (int x = 0; x < image.width; ++x) {
      const double fx = std::clamp((x + 0.5) / unit - 0.5, 0.0, double(cw - 1));
      const int x0 = int(fx), x1 = std::min(x0 + 1, cw - 1);
      const double tx = fx - x0;
      auto at = [&](int cx, int cy) { return double(smooth[size_t(cy) * size_t(cw) + size_t(cx)]); };
      const double top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
      const double bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
      paper.grey[size_t(y) * size_t(image.width) + size_t(x)] =
          uint8_t(std::lround(top * (1 - ty) + bottom * ty));
    }
  }
  return paper;
}

}  // namespace

GreyImage EstimatePaper(const GreyImage& image, int lineRadius) {
  // Lines up to 2 * lineRadius + 1 wide closed over by the brightest paper
  // near them: this follows shadows closely. Black areas wider than that
  // take the coarse estimate.
  const GreyImage fine = Extreme(Extreme(image, lineRadius, true), lineRadius, false);
  GreyImage paper = CoarsePaper(image);
  for (size_t i = 0; i < paper.grey.size(); ++i)
    if (fine.grey[i] * 100 >= paper.grey[i] * kBlackAreaShare) paper.grey[i] = fine.grey[i];
  return paper;
}

LineMask LocalThreshold(const GreyImage& image, const GreyImage& paper, ThresholdStats* stats) {
  // The ink's level, relative to the paper.
  std::array<int, 257> histogram{};
  size_t dark = 0;
  for (size_t i = 0; i < image.grey.size(); ++i) {
    const int p = std::max(1, int(paper.grey[i]));
    const int v = image.grey[i];
    if (p - v < kMinContrast || v >= kCandidateLevel * p) continue;
    ++histogram[size_t(std::min(256, v * 256 / p))];
    ++dark;
  }
  double level = 0.6;
  if (dark > 0) {
    size_t seen = 0;
    int ink = 0;
    while (ink < 256 && (seen += size_t(histogram[size_t(ink)])) * 100 < dark * kInkPercentile) ++ink;
    level = std::clamp((ink / 256.0 + 1.0) / 2.0, kLowestLevel, kHighestLevel);
  }
  LineMask mask(image.width, image.height);
  size_t lines = 0;
  const int scaled = int(std::lround(level * 1024));
  for (size_t i = 0; i < image.grey.size(); ++i) {
    const int p = paper.grey[i], v = image.grey[i];
    const bool line = p - v >= kMinContrast && v * 1024 < scaled * p;
    mask.line[i] = line ? 1 : 0;
    lines += line;
  }
  if (stats) {
    stats->level = level;
    stats->darkFraction = double(dark) / double(image.grey.size());
    stats->lineFraction = double(lines) / double(image.grey.size());
  }
  return mask;
}
