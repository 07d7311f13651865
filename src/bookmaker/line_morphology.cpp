// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/line_morphology.h"

#include <algorithm>
#include <vector>

namespace {

// One pass along rows (horizontal) or columns: a pixel becomes line when
// the count of line pixels within `r` of it reaches `need` (1 to dilate,
// the window's full size to erode). `outside` is what lies past the edge.
LineMask Pass(const LineMask& in, int r, bool horizontal, bool erode) {
  if (r <= 0) return in;
  LineMask out(in.width, in.height);
  const int length = horizontal ? in.width : in.height;
  const int lines = horizontal ? in.height : in.width;
  const size_t step = horizontal ? 1 : size_t(in.width);
  std::vector<int> prefix(size_t(length) + 1);
  const int need = erode ? 2 * r + 1 : 1;
  for (int l = 0; l < lines; ++l) {
    const size_t start = horizontal ? size_t(l) * size_t(in.width) : size_t(l);
    prefix[0] = 0;
    for (int i = 0; i < length; ++i)
      prefix[size_t(i) + 1] = prefix[size_t(i)] + in.line[start + size_t(i) * step];
    for (int i = 0; i < length; ++i) {
      const int a = i - r, b = i + r;
      int count = prefix[size_t(std::min(b, length - 1)) + 1] - prefix[size_t(std::max(a, 0))];
      if (erode) count += std::max(0, -a) + std::max(0, b - (length - 1));
      out.line[start + size_t(i) * step] = count >= need ? 1 : 0;
    }
  }
  return out;
}

}  // namespace

LineMask Dilate(const LineMask& mask, int rx, int ry) {
  return Pass(Pass(mask, rx, true, false), ry, false, false);
}

LineMask Erode(const LineMask& mask, int rx, int ry) {
  return Pass(Pass(mask, rx, true, true), ry, false, true);
}

LineMask Close(const LineMask& mask, int rx, int ry) { return Erode(Dilate(mask, rx, ry), rx, ry); }

LineMask Open(const LineMask& mask, int rx, int ry) { return Dilate(Erode(mask, rx, ry), rx, ry); }
