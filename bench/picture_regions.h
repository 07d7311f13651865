// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The regions of a decoded picture, from its run lists, largest first: for
// the benchmarks and timings that fill the largest region of a picture.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "picture/run_lists.h"

// A region of the decoded picture: its anchor (first run from the top, then
// the left), its runs and its pixels.
struct Region {
  uint16_t column;
  uint8_t row;
  int runs;
  int pixels;
};

// The regions of the loaded run lists, largest first: runs of neighbouring
// rows that share a column belong together, as the fill joins them.
inline std::vector<Region> RegionsOfRunLists() {
  struct Run {
    int row, start, end;
  };
  std::vector<Run> runs;
  std::vector<size_t> rowFirst(kPictureRows + 1);
  for (int r = 0; r < kPictureRows; ++r) {
    rowFirst[size_t(r)] = runs.size();
    for (const uint16_t* p = rowRuns[r]; p[0] != kRunEnd; p += 2) runs.push_back({r, p[0], p[1]});
  }
  rowFirst[kPictureRows] = runs.size();
  std::vector<size_t> parent(runs.size());
  std::iota(parent.begin(), parent.end(), size_t(0));
  auto find = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (int r = 1; r < kPictureRows; ++r)
    for (size_t a = rowFirst[size_t(r - 1)]; a < rowFirst[size_t(r)]; ++a)
      for (size_t b = rowFirst[size_t(r)]; b < rowFirst[size_t(r + 1)]; ++b)
        if (runs[a].start < runs[b].end && runs[b].start < runs[a].end) parent[find(a)] = find(b);
  std::vector<Region> byRoot(runs.size(), Region{0, 0, 0, 0});
  for (size_t i = 0; i < runs.size(); ++i) {
    Region& g = byRoot[find(i)];
    if (g.runs == 0) g = Region{uint16_t(runs[i].start), uint8_t(runs[i].row), 0, 0};
    ++g.runs;
    g.pixels += runs[i].end - runs[i].start;
  }
  std::vector<Region> regions;
  for (const Region& g : byRoot)
    if (g.runs > 0) regions.push_back(g);
  std::stable_sort(regions.begin(), regions.end(),
                   [](const Region& a, const Region& b) { return a.pixels > b.pixels; });
  return regions;
}
