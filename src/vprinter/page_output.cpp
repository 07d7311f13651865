// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vprinter {

void DrawPageInk(cairo_t* cr, const PrintedDocument& document, size_t page, double dpi) {
  const PageRaster raster = RasterisePage(document, page, dpi);
  // The PDF carries the page as a one-bit mask of the inked rows only:
  // a dot-matrix page at printer resolution needs no shades of grey, and
  // blank paper need not be stored.
  int first = raster.height, last = -1;
  for (int y = 0; y < raster.height; ++y) {
    const uint8_t* row = &raster.ink[static_cast<size_t>(y) * raster.stride];
    for (int x = 0; x < raster.width; ++x) {
      if (row[x] >= 96) {
        first = std::min(first, y);
        last = y;
        break;
      }
    }
  }
  if (last >= first) {
    const int rows = last - first + 1;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, raster.width, rows);
    const int stride = cairo_image_surface_get_stride(mask);
    uint8_t* bits = cairo_image_surface_get_data(mask);
    std::fill(bits, bits + static_cast<size_t>(stride) * rows, 0);
    for (int y = 0; y < rows; ++y) {
      const uint8_t* row = &raster.ink[static_cast<size_t>(first + y) * raster.stride];
      auto* out = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(y) * stride);
      for (int x = 0; x < raster.width; ++x) {
        // Cairo's A1 pixels sit in native-endian 32-bit words, pixel 0 in
        // the low bit on little-endian machines.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        if (row[x] >= 96) out[x >> 5] |= 0x80000000u >> (x & 31);
#else
        if (row[x] >= 96) out[x >> 5] |= 1u << (x & 31);
#endif
      }
    }
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask_surface(cr, mask, 0, first);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
  }
}

bool WritePdf(const PrintedDocument& document, const std::string& path, double dpi, std::string* error) {
  cairo_surface_t* pdf =
      cairo_pdf_surface_create(path.c_str(), document.paperWidthInches * 72, document.paperHeightInches * 72);
  cairo_t* cr = cairo_create(pdf);
  for (size_t page = 0; page < document.pages.size(); ++page) {
    DrawPageInk(cr, document, page, dpi);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    // A PDF cut short must not stay under its name.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace vprinter
