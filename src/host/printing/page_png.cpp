// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/page_png.h"

#include "host/files/png_file.h"

// Turns the pages of a printed document into 8-bit grey PNG files, one file a page. Each page is
// rasterised, named from the common path and written before the next is begun, and the first
// failure ends the run.
bool WritePagePng(const vprinter::PageRaster& raster, const std::string& path, double dpi,
                  std::string* error) {
  PngWriteOptions options;
  options.channels = 1;
  options.dotsPerInch = dpi;
  // Pages are mostly white paper: the fastest settings compress them well.
  options.compressionLevel = 1;
  options.subFilterOnly = true;
  // The printout's sink names and syncs its files itself.
  options.inPlace = true;
  std::string why;
  const bool ok = WritePng(
      path, raster.width, raster.height, options,
      [&](int y, uint8_t* row) {
        // Rows start `stride` bytes apart, not `width`. Ink runs opposite to PNG grey: ink 0
        // becomes 255, white.
        const uint8_t* ink = &raster.ink[size_t(y) * size_t(raster.stride)];
        for (int x = 0; x < raster.width; ++x) row[x] = uint8_t(255 - ink[x]);
      },
      &why);
  if (!ok && error) *error = "cannot write " + why;
  return ok;
}

std::string PagePngName(const std::string& path, size_t page, size_t count) {
  if (count == 1) return path;
  std::string stem = path;
  // Page index 1 of 3 turns "out.png" into "out-2.png"; a bare ".png" is kept whole as the stem.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(page + 1) + ".png";
}

bool WritePagePngs(const vprinter::PrintedDocument& document, const std::string& path, double dpi,
                   std::vector<std::string>* written, std::string* error) {
  const size_t count = document.pages.size();
  for (size_t page = 0; page < count; ++page) {
    const std::string name = PagePngName(path, page, count);
    if (!WritePagePng(vprinter::RasterisePage(document, page, dpi), name, dpi, error)) return false;
    // Added only after success, so after a failure the caller still learns which earlier pages are
    // on disk.
    if (written) written->push_back(name);
  }
  return true;
}
