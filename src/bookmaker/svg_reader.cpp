// SPDX-License-Identifier: GPL-3.0-or-later
// SVG through librsvg and cairo, from the file's bytes with no base
// address, so that nothing outside the file is read; a drawing that refers
// to other files or addresses is refused with a clear reason.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "bookmaker/image_readers.h"

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Whether the reference that starts at `at` (after "href" or "url(") leads
// outside the file: anything but a fragment (#id) or inline data (data:).
bool LeadsOutside(const std::string& lower, size_t at, bool afterHref) {
  auto skipSpace = [&] {
    while (at < lower.size() && std::isspace(static_cast<unsigned char>(lower[at]))) ++at;
  };
  skipSpace();
  if (afterHref) {
    if (at >= lower.size() || lower[at] != '=') return false;  // the word in text, not an attribute
    ++at;
    skipSpace();
  }
  if (at < lower.size() && (lower[at] == '"' || lower[at] == '\'')) ++at;
  skipSpace();
  if (at >= lower.size() || lower[at] == '"' || lower[at] == '\'' || lower[at] == ')') return false;
  return lower[at] != '#' && lower.compare(at, 5, "data:") != 0;
}

// An href or url() that leads outside the file, or an entity, style sheet
// or inclusion brought in from outside.
bool RefersOutside(const std::string& text) {
  const std::string lower = Lower(text);
  for (const char* word : {"href", "url("}) {
    const size_t length = std::char_traits<char>::length(word);
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
      if (LeadsOutside(lower, at + length, word[0] == 'h')) return true;
  }
  for (const char* word : {"@import", "<?xml-stylesheet", "<xi:include"})
    if (lower.find(word) != std::string::npos) return true;
  for (size_t at = lower.find("<!entity"); at != std::string::npos; at = lower.find("<!entity", at + 1)) {
    const std::string entity = lower.substr(at, lower.find('>', at) - at);
    if (entity.find("system") != std::string::npos || entity.find("public") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool DecodeSvg(const std::vector<uint8_t>& bytes, int width, int height, GreyImage* image,
               std::string* error) {
  if (RefersOutside(std::string(bytes.begin(), bytes.end()))) {
    *error = "the SVG refers to other files or addresses; put everything it shows inside it";
    return false;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &gerror);
  if (!handle) {
    *error = gerror ? gerror->message : "not an SVG file";
    if (gerror) g_error_free(gerror);
    return false;
  }
  // The drawing at its own size, stretched to width x height when asked.
  double w = 0, h = 0;
  bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0;
  if (!sized) {
    // No size of its own: the viewBox still gives its proportions.
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox = {};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width >= 1 && viewBox.height >= 1)
      w = viewBox.width, h = viewBox.height, sized = true;
  }
  if (width <= 0) {
    if (!sized) {
      g_object_unref(handle);
      *error = "the SVG gives neither a width and height in pixels nor a viewBox";
      return false;
    }
    if (!ImageSizeAllowed(std::llround(w), std::llround(h))) {
      g_object_unref(handle);
      *error = "the SVG's size is out of range";
      return false;
    }
    width = int(std::lround(w));
    height = int(std::lround(h));
  }
  if (!sized) w = width, h = height;
  if (!ImageSizeAllowed(width, height)) {
    g_object_unref(handle);
    *error = "the SVG's size is out of range";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, width / w, height / h);
  const RsvgRectangle viewport = {0, 0, w, h};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    *error = gerror ? gerror->message : "the SVG could not be drawn";
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  image->width = width;
  image->height = height;
  image->grey.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t px;
      std::copy_n(data + size_t(y) * size_t(stride) + size_t(x) * 4, 4, reinterpret_cast<uint8_t*>(&px));
      // Painted over opaque white, so the premultiplied colour is the colour.
      image->grey[size_t(y) * size_t(width) + size_t(x)] =
          GreyOver(int(px >> 16 & 0xFF), int(px >> 8 & 0xFF), int(px & 0xFF), 255);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}
