#include "vprinter/page_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  raster.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, raster.width);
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

bool WritePdf(const PrintedDocument& document, const std::string& path, double dpi, std::string* error) {
  cairo_surface_t* pdf =
      cairo_pdf_surface_create(path.c_str(), document.paperWidthInches * 72, document.paperHeightInches * 72);
  cairo_t* cr = cairo_create(pdf);
  for (size_t page = 0; page < document.pages.size(); ++page) {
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
