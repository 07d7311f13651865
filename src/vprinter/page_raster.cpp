// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/page_raster.h"

#include <algorithm>
#include <cmath>

namespace vprinter {
namespace {

// Sub-pixel phases of a dot's centre, per axis.
constexpr int kPhases = 4;

// A dot's ink as a small square of coverage values, one per phase pair.
struct DotStamp {
  int size = 0;    // side of each mask
  int offset = 0;  // mask pixel 0 lies `offset` pixels left of / above the centre pixel
  std::vector<uint8_t> masks[kPhases][kPhases];
};

DotStamp MakeStamp(double diameterPixels) {
  DotStamp stamp;
  const double radius = std::max(0.5, diameterPixels / 2);
  stamp.offset = static_cast<int>(std::ceil(radius)) + 1;
  stamp.size = 2 * stamp.offset + 1;
  constexpr int kSub = 4;
  for (int py = 0; py < kPhases; ++py) {
    for (int px = 0; px < kPhases; ++px) {
      std::vector<uint8_t>& m = stamp.masks[py][px];
      m.assign(stamp.size * stamp.size, 0);
      const double cx = stamp.offset + 0.5 + (px + 0.5) / kPhases - 0.5;
      const double cy = stamp.offset + 0.5 + (py + 0.5) / kPhases - 0.5;
      for (int y = 0; y < stamp.size; ++y) {
        for (int x = 0; x < stamp.size; ++x) {
          int inside = 0;
          for (int sy = 0; sy < kSub; ++sy)
            for (int sx = 0; sx < kSub; ++sx) {
              const double dx = x + (sx + 0.5) / kSub - cx, dy = y + (sy + 0.5) / kSub - cy;
              if (dx * dx + dy * dy <= radius * radius) ++inside;
            }
          m[y * stamp.size + x] = static_cast<uint8_t>(inside * 255 / (kSub * kSub));
        }
      }
    }
  }
  return stamp;
}

}  // namespace

PageRaster RasterisePage(const PrintedDocument& document, size_t page, double dpi) {
  PageRaster raster;
  raster.width = static_cast<int>(std::lround(document.paperWidthInches * dpi));
  raster.height = static_cast<int>(std::lround(document.paperHeightInches * dpi));
  // Rows of whole 32-bit words, the stride cairo takes for its A8 images.
  raster.stride = (raster.width + 3) & ~3;
  raster.ink.assign(static_cast<size_t>(raster.stride) * raster.height, 0);
  if (page >= document.pages.size()) return raster;
  // Pixels per inch of the sheet (the sheet may be larger than the paper).
  const double scale = dpi * document.paperWidthInches / document.pageWidthInches;
  const DotStamp stamp = MakeStamp(document.dotDiameterInches * scale);
  for (const Dot& dot : document.pages[page].dots) {
    const double fx = dot.xInches * scale, fy = dot.yInches * scale;
    const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
    const int px = std::min(kPhases - 1, static_cast<int>((fx - cx) * kPhases));
    const int py = std::min(kPhases - 1, static_cast<int>((fy - cy) * kPhases));
    const std::vector<uint8_t>& m = stamp.masks[py][px];
    const int x0 = cx - stamp.offset, y0 = cy - stamp.offset;
    for (int y = std::max(0, -y0); y < stamp.size && y0 + y < raster.height; ++y) {
      uint8_t* row = &raster.ink[static_cast<size_t>(y0 + y) * raster.stride];
      const uint8_t* mrow = &m[y * stamp.size];
      for (int x = std::max(0, -x0); x < stamp.size && x0 + x < raster.width; ++x) {
        // Overlapping dots darken but never beyond full ink.
        uint8_t& p = row[x0 + x];
        p = static_cast<uint8_t>(std::min(255, p + mrow[x]));
      }
    }
  }
  return raster;
}

}  // namespace vprinter
