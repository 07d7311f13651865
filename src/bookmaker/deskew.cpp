// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/deskew.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Finds how far a line drawing is tilted and turns an image to correct it. EstimateTilt collects
// the line pixels around the centre and scores trial angles, first in coarse and then in finer
// steps, by how sharply the pixels gather into rows and columns. RotateImage then takes the
// resulting angle and resamples a grey image of the same scene.
constexpr double kMaxTiltDegrees = 5;
// An angle must pile the lines up this much better than none to count.
constexpr double kBetterBy = 1.02;

struct Point {
  float x, y;
};

// The sum of squares of the row and column counts of the points seen turned
// by `degrees`: larger when the lines run straight along rows or columns.
double Score(const std::vector<Point>& points, double degrees, int bins) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  // Turned coordinates may be negative, so they are shifted by `bins` into a table twice that
  // long.
  std::vector<uint32_t> rows(size_t(bins) * 2), columns(size_t(bins) * 2);
  for (const Point& p : points) {
    const int r = int(p.y * c + p.x * s) + bins, k = int(p.x * c - p.y * s) + bins;
    ++rows[size_t(std::clamp(r, 0, 2 * bins - 1))];
    ++columns[size_t(std::clamp(k, 0, 2 * bins - 1))];
  }
  double score = 0;
  // The total count is the same at every angle, so squaring rewards concentration: 100 points in
  // one row give 10000, but 50 in each of two rows give only 5000.
  for (uint32_t v : rows) score += double(v) * v;
  for (uint32_t v : columns) score += double(v) * v;
  return score;
}

}  // namespace

double EstimateTilt(const LineMask& lines) {
  std::vector<Point> points;
  const float cx = float(lines.width) / 2, cy = float(lines.height) / 2;
  for (int y = 0; y < lines.height; ++y)
    for (int x = 0; x < lines.width; ++x)
      if (lines.At(x, y)) points.push_back({float(x) - cx, float(y) - cy});
  // Too few pixels to judge an angle by.
  if (points.size() < 50) return 0;
  const int bins = lines.width + lines.height;
  const double none = Score(points, 0, bins);
  // Starting from the unturned score with a strict comparison means that a tie keeps 0.
  double best = 0, bestScore = none;
  for (double d = -kMaxTiltDegrees; d <= kMaxTiltDegrees + 1e-9; d += 0.5) {
    const double score = Score(points, d, bins);
    if (score > bestScore) best = d, bestScore = score;
  }
  for (double d = best - 0.4; d <= best + 0.4 + 1e-9; d += 0.1) {
    const double score = Score(points, d, bins);
    if (score > bestScore) best = d, bestScore = score;
  }
  // The sign flips because Score turns the points, while RotateImage turns target positions back
  // to their source. A line dropping 2 degrees to the right scores best at -2, so 2 is returned.
  return bestScore > none * kBetterBy ? -best : 0;
}

GreyImage RotateImage(const GreyImage& image, double degrees) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  GreyImage out;
  out.width = image.width;
  out.height = image.height;
  out.grey.resize(image.grey.size());
  const double cx = (image.width - 1) / 2.0, cy = (image.height - 1) / 2.0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The source of each target pixel, turned back.
      const double dx = x - cx, dy = y - cy;
      const double sx = std::clamp(cx + dx * c - dy * s, 0.0, image.width - 1.0);
      const double sy = std::clamp(cy + dx * s + dy * c, 0.0, image.height - 1.0);
      const int x0 = int(sx), y0 = int(sy);
      // At the last column or row the neighbour is the pixel itself, which keeps the read inside
      // the image.
      const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
      const double tx = sx - x0, ty = sy - y0;
      // Blends the four surrounding pixels, first along x and then along y: 100 and 200 with tx
      // 0.25 give 125.
      const double top = image.At(x0, y0) * (1 - tx) + image.At(x1, y0) * tx;
      const double bottom = image.At(x0, y1) * (1 - tx) + image.At(x1, y1) * tx;
      out.grey[size_t(y) * size_t(out.width) + size_t(x)] =
          uint8_t(std::lround(top * (1 - ty) + bottom * ty));
    }
  }
  return out;
}
