// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/mask_components.h"

// Scans the pixels row by row and floods outwards from each matching one not yet labelled, with
// its own stack rather than recursion, so a large area cannot exhaust the call stack. Numbers
// follow the order of first pixels, and label k is the index of its count in `size`.
Components FindComponents(const LineMask& mask, uint8_t value, bool eightConnected) {
  Components c;
  const int w = mask.width, h = mask.height;
  c.label.assign(mask.line.size(), -1);
  std::vector<int32_t> stack;
  for (int start = 0; start < w * h; ++start) {
    if (mask.line[size_t(start)] != value || c.label[size_t(start)] >= 0) continue;
    const int32_t id = int32_t(c.size.size());
    int32_t count = 0;
    stack.push_back(start);
    c.label[size_t(start)] = id;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      ++count;
      const int x = p % w, y = p / w;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Without eight-connection the diagonal steps are skipped, leaving four neighbours.
          if ((dx == 0 && dy == 0) || (!eightConnected && dx != 0 && dy != 0)) continue;
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const size_t q = size_t(ny) * size_t(w) + size_t(nx);
          if (mask.line[q] != value || c.label[q] >= 0) continue;
          // Labelled when pushed, not when popped, so no pixel enters the stack twice and is
          // counted twice.
          c.label[q] = id;
          stack.push_back(int32_t(q));
        }
      }
    }
    c.size.push_back(count);
  }
  return c;
}

int CountComponents(const Components& components, int minPixels) {
  int n = 0;
  for (int32_t s : components.size) n += s >= minPixels;
  return n;
}
