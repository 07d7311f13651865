#include "vprinter/dot_font.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace vprinter {
namespace {

// Oversampling of each dot cell when the outline is rasterised.
constexpr int kSub = 4;

// Code page 437 letters above 7Fh that have an ASCII base letter.
char Cp437Base(uint8_t code) {
  static const char* const kHigh = "CueaaaaceeeiiiAAEaAooouuyOUc$Y$faiounNao?";  // 80h..A8h
  if (code >= 0x80 && code <= 0xA8) return kHigh[code - 0x80];
  return 0;
}

std::unique_ptr<DotFont> BuildFont(double cpi, int columns, int rows, double rowPitch) {
  auto font = std::make_unique<DotFont>();
  font->cellWidthInches = 1.0 / cpi;
  font->columns = columns;
  font->rows = rows;
  font->columnPitchInches = font->cellWidthInches / columns;
  font->rowPitchInches = rowPitch;

  const int w = columns * kSub, h = rows * kSub;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  // Work in inches: x at the column pitch, y at the row pitch.
  cairo_scale(cr, kSub / font->columnPitchInches, kSub / rowPitch);
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Capitals fill the top 7 of 9 rows (the lowest two are for descenders).
  const double matrixHeight = rows * rowPitch;
  cairo_set_font_size(cr, matrixHeight * 0.98);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double baseline = matrixHeight * 7.2 / 9.0;
  const int stride = cairo_image_surface_get_stride(surface);

  for (int code = 0x21; code < 256; ++code) {
    char c = code < 0x7F ? static_cast<char>(code) : Cp437Base(static_cast<uint8_t>(code));
    if (!c) continue;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    char text[2] = {c, 0};
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    // Fit the glyph's advance to the cell: squeezed for condensed pitches,
    // stretched for double width.
    const double cell = font->cellWidthInches;
    double squeeze = te.x_advance > 0 ? cell / te.x_advance : 1.0;
    cairo_save(cr);
    cairo_translate(cr, (cell - te.x_advance * squeeze) / 2, baseline);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text);
    cairo_restore(cr);
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> glyph(rows, 0);
    for (int r = 0; r < rows; ++r) {
      for (int col = 0; col < columns; ++col) {
        int sum = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx) sum += data[(r * kSub + sy) * stride + col * kSub + sx];
        if (sum > 255 * kSub * kSub * 2 / 5) glyph[r] |= 1u << col;
      }
    }
    font->glyphs[code] = std::move(glyph);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return font;
}

}  // namespace

const DotFont& DotFontFor(double cpi, int columns, int rows, double rowPitch) {
  static std::mutex mutex;
  static std::map<std::tuple<double, int, int, double>, std::unique_ptr<DotFont>> cache;
  // A glyph row is one 32-bit mask: wider cells (double width on a 24-pin
  // head) get 32 columns spread over the cell.
  columns = std::clamp(columns, 1, 32);
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[{cpi, columns, rows, rowPitch}];
  if (!slot) slot = BuildFont(cpi, columns, rows, rowPitch);
  return *slot;
}

}  // namespace vprinter
