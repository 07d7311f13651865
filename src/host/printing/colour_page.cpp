// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/colour_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/printing/virtual_printer_job.h"
#include "vprinter/page_output.h"

namespace {

// The title's letters, in inches, and the room above and below them.
constexpr double kTitleSize = 0.3;
constexpr double kTitleGap = 0.25;

}  // namespace

RgbImage CropFrame(const uint8_t* frame, int frameWidth, int frameHeight, int x, int y, int width,
                   int height) {
  const int x1 = std::clamp(x, 0, frameWidth), y1 = std::clamp(y, 0, frameHeight);
  const int x2 = std::clamp(x + width, x1, frameWidth), y2 = std::clamp(y + height, y1, frameHeight);
  RgbImage image;
  image.width = x2 - x1;
  image.height = y2 - y1;
  image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
  for (int row = 0; row < image.height; ++row)
    std::copy_n(frame + (size_t(y1 + row) * size_t(frameWidth) + size_t(x1)) * 3, size_t(image.width) * 3,
                image.rgb.begin() + std::ptrdiff_t(size_t(row) * size_t(image.width) * 3));
  return image;
}

RgbImage ScaleNearest(const RgbImage& image, int width, int height) {
  RgbImage out;
  out.width = width;
  out.height = height;
  out.rgb.resize(size_t(width) * size_t(height) * 3);
  if (image.width <= 0 || image.height <= 0) return out;
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[size_t(x)] = int((int64_t(x) * 2 + 1) * image.width / (int64_t(width) * 2));
  uint8_t* dst = out.rgb.data();
  for (int y = 0; y < height; ++y) {
    const int sy = int((int64_t(y) * 2 + 1) * image.height / (int64_t(height) * 2));
    const uint8_t* row = image.rgb.data() + size_t(sy) * size_t(image.width) * 3;
    for (int x = 0; x < width; ++x, dst += 3) std::copy_n(row + size_t(columns[size_t(x)]) * 3, 3, dst);
  }
  return out;
}

void TrueAspectSize(int pixelsWide, int pixelsHigh, int maxWidth, int maxHeight, int* width, int* height) {
  const double shape = pixelsWide / (pixelsHigh * kScreenPixelAspect);
  double w = maxWidth, h = maxWidth / shape;
  if (h > maxHeight) h = maxHeight, w = maxHeight * shape;
  *width = std::max(1, int(std::lround(w)));
  *height = std::max(1, int(std::lround(h)));
}

ColourPageLayout LayOutColourPage(double paperWidth, double paperHeight, int pixelsWide, int pixelsHigh) {
  ColourPageLayout layout;
  layout.paperWidth = paperWidth;
  layout.paperHeight = paperHeight;
  const double roomWidth = paperWidth - 2 * kColourPageMargin;
  const double roomHeight = paperHeight - 2 * kColourPageMargin - kTitleGap - kTitleSize;
  const double shape = pixelsHigh > 0 ? pixelsWide / (pixelsHigh * kScreenPixelAspect) : 1;
  layout.pictureWidth = roomWidth;
  layout.pictureHeight = roomWidth / shape;
  if (layout.pictureHeight > roomHeight) {
    layout.pictureHeight = roomHeight;
    layout.pictureWidth = roomHeight * shape;
  }
  layout.pictureX = (paperWidth - layout.pictureWidth) / 2;
  layout.pictureY = kColourPageMargin;
  layout.titleSize = kTitleSize;
  layout.titleBaseline = layout.pictureY + layout.pictureHeight + kTitleGap + kTitleSize * 0.75;
  return layout;
}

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
      auto* out = reinterpret_cast<uint32_t*>(bits + size_t(y) * size_t(stride));
      const uint8_t* in = picture.rgb.data() + size_t(y) * size_t(picture.width) * 3;
      for (int x = 0; x < picture.width; ++x, in += 3)
        out[x] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, layout.pictureX, layout.pictureY);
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
  const double width = rest.paperWidthInches, height = rest.paperHeightInches;
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), width * 72, height * 72);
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
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    std::remove(path.c_str());
    return false;
  }
  return true;
}
