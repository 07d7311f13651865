// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed sheets as pictures: a raster of ink per page, without any library,
// so that every build (the web page's too) draws its pages the same way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vprinter/printed_document.h"

namespace vprinter {

// Ink coverage, 0 paper to 255 full ink, one byte a pixel; rows `stride`
// bytes apart (a multiple of 4, as cairo wants it).
struct PageRaster {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> ink;
  uint8_t At(int x, int y) const { return ink[static_cast<size_t>(y) * stride + x]; }
};

// The page drawn on its paper at `dpi` pixels per inch of paper.
PageRaster RasterisePage(const PrintedDocument& document, size_t page, double dpi);

}  // namespace vprinter
