// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/colour_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/printing/virtual_printer_job.h"
#include "host/text/translation.h"
#include "vprinter/page_output.h"

// Paints a picture and its title on a page with cairo, and writes a PDF of that page followed by a
// job's other pages. DrawColourPage works in inches and takes positions from the layout;
// WriteColourPdf sets up that scale for it, then returns to the PDF's points for the pages drawn
// by DrawPageInk. cairo keeps errors in the surface, so success is known only once the surface is
// finished.
void DrawColourPage(cairo_t* cr, const RgbImage& picture, const std::string& title,
                    const ColourPageLayout& layout) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (picture.width > 0 && picture.height > 0) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    const int stride = cairo_image_surface_get_stride(image);
    uint8_t* bits = cairo_image_surface_get_data(image);
    for (int y = 0; y < picture.height; ++y) {
      // cairo may pad its rows, so each one starts at a multiple of the stride, while the source
      // rows are packed.
      auto* out = reinterpret_cast<uint32_t*>(bits + size_t(y) * size_t(stride));
      const uint8_t* in = picture.rgb.data() + size_t(y) * size_t(picture.width) * 3;
      // RGB24 holds a pixel in a 32-bit word, red highest of the three: (255, 128, 0) becomes
      // 0xFF8000.
      for (int x = 0; x < picture.width; ++x, in += 3)
        out[x] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    // cairo must be told that the pixels were written directly, not through its own drawing calls.
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, layout.pictureX, layout.pictureY);
    // One unit is now one picture pixel: 320 pixels over 7.5 inches scale by 0.0234.
    cairo_scale(cr, layout.pictureWidth / picture.width, layout.pictureHeight / picture.height);
    cairo_set_source_surface(cr, image, 0, 0);
    // Screen pixels stay square blocks: no smoothing between them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
  }
  if (!title.empty()) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, layout.titleSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, title.c_str(), &extents);
    // A long title is made smaller to stay inside the margins.
    const double room = layout.paperWidth - 2 * kColourPageMargin;
    if (extents.x_advance > room) {
      // Width follows the font size: at 0.3 inches, a title 10 wide with 7.5 of room is set at
      // 0.225.
      cairo_set_font_size(cr, layout.titleSize * room / extents.x_advance);
      cairo_text_extents(cr, title.c_str(), &extents);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, (layout.paperWidth - extents.x_advance) / 2, layout.titleBaseline);
    cairo_show_text(cr, title.c_str());
  }
  cairo_restore(cr);
}

bool WriteColourPdf(const std::string& path, const RgbImage& picture, const std::string& title,
                    const vprinter::PrintedDocument& rest, std::string* error) {
  // The paper size comes from `rest` even when it has no pages, so the caller must fill it in.
  const double width = rest.paperWidthInches, height = rest.paperHeightInches;
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), width * 72, height * 72);
  // A file that cannot be made: nothing is drawn on the surface that says so.
  if (const cairo_status_t status = cairo_surface_status(pdf); status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    if (error) *error = TrFormat("cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(pdf);
  cairo_save(cr);
  cairo_scale(cr, 72, 72);
  DrawColourPage(cr, picture, title, LayOutColourPage(width, height, picture.width, picture.height));
  cairo_restore(cr);
  cairo_show_page(cr);
  for (size_t page = 0; page < rest.pages.size(); ++page) {
    vprinter::DrawPageInk(cr, rest, page, kPageDpi);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the file; an error there shows only in the status read after
  // it.
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = TrFormat("cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
    std::remove(path.c_str());
    return false;
  }
  return true;
}
