// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/dot_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "vprinter/printer_face.h"

namespace vprinter {
namespace {

// Samples across and down each dot when the outline is sampled.
constexpr int kSub = 8;
// The face's glyphs of 21h-7Eh, which come first.
constexpr int kAsciiGlyphs = 0x7F - 0x21;

// Code page 437 letters above 7Fh that have an ASCII base letter.
char Cp437Base(uint8_t code) {
  static const char* const kHigh = "CueaaaaceeeiiiAAEaAooouuyOUc$Y$faiounNao?";  // 80h..A8h
  if (code >= 0x80 && code <= 0xA8) return kHigh[code - 0x80];
  return 0;
}

// Whether the point (x, y), in the glyph's own units, lies inside its
// outline by the nonzero winding rule, for every sample of one row at once:
// `xs` are the sample positions, ascending; `inside` gets one flag each.
struct Edge {
  double x0, y0, x1, y1;
};

void SampleRow(const std::vector<Edge>& edges, double y, const std::vector<double>& xs,
               std::vector<bool>* inside) {
  std::vector<std::pair<double, int>> crossings;
  for (const Edge& e : edges) {
    if ((e.y0 <= y) == (e.y1 <= y)) continue;
    const double t = (y - e.y0) / (e.y1 - e.y0);
    crossings.emplace_back(e.x0 + t * (e.x1 - e.x0), e.y1 > e.y0 ? 1 : -1);
  }
  std::sort(crossings.begin(), crossings.end());
  size_t next = 0;
  int winding = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    while (next < crossings.size() && crossings[next].first <= xs[i]) winding += crossings[next++].second;
    (*inside)[i] = winding != 0;
  }
}

std::unique_ptr<DotFont> BuildFont(double cpi, int columns, int rows, double rowPitch) {
  auto font = std::make_unique<DotFont>();
  font->cellWidthInches = 1.0 / cpi;
  font->columns = columns;
  font->rows = rows;
  font->columnPitchInches = font->cellWidthInches / columns;
  font->rowPitchInches = rowPitch;

  const PrinterFace& face = BuiltInPrinterFace();
  // Capitals fill the top 7 of 9 rows (the lowest two are for descenders);
  // each glyph's advance is fitted to the cell: squeezed for condensed
  // pitches, stretched for double width.
  const double matrixHeight = rows * rowPitch;
  const double emInches = matrixHeight * 0.98;
  const double baseline = matrixHeight * 7.2 / 9.0;
  const double xScale = font->cellWidthInches / face.advance;
  const double yScale = emInches / face.unitsPerEm;

  // Sample positions of one dot row and column, kSub by kSub per dot.
  std::vector<double> xs;
  xs.reserve(size_t(columns * kSub));
  for (int i = 0; i < columns * kSub; ++i) xs.push_back((i + 0.5) / kSub * font->columnPitchInches);
  std::vector<bool> inside(xs.size());

  // Samples one glyph on the dot grid, its outline squeezed by `squeeze`
  // towards the baseline.
  auto sample = [&](const PrinterFaceGlyph& glyph, double squeeze) {
    const double ys = yScale * squeeze;
    std::vector<Edge> edges;
    for (int k = 0; k < glyph.contourCount; ++k) {
      const PrinterFaceContour& contour = face.contours[glyph.firstContour + k];
      for (int p = 0; p < contour.pointCount; ++p) {
        const PrinterFacePoint& a = face.points[contour.firstPoint + p];
        const PrinterFacePoint& b = face.points[contour.firstPoint + (p + 1) % contour.pointCount];
        edges.push_back({a.x * xScale, baseline - a.y * ys, b.x * xScale, baseline - b.y * ys});
      }
    }
    std::vector<uint32_t> rowMasks(rows, 0);
    std::vector<int> counts(columns);
    for (int r = 0; r < rows; ++r) {
      std::fill(counts.begin(), counts.end(), 0);
      for (int sy = 0; sy < kSub; ++sy) {
        SampleRow(edges, (r + (sy + 0.5) / kSub) * rowPitch, xs, &inside);
        for (size_t i = 0; i < xs.size(); ++i) counts[i / kSub] += inside[i];
      }
      // A dot is struck where the outline covers more than two fifths of it.
      for (int col = 0; col < columns; ++col)
        if (counts[col] * 5 > kSub * kSub * 2) rowMasks[r] |= 1u << col;
    }
    return rowMasks;
  };

  for (int code = 0x21; code < 256; ++code) {
    const char c = code < 0x7F ? static_cast<char>(code) : Cp437Base(static_cast<uint8_t>(code));
    if (c) font->glyphs[code] = sample(face.glyphs[c - 0x21], 1.0);
  }
  // An accent above a capital reaches over the top of the cell: such a
  // letter is squeezed down until its accent fits, as a printer's character
  // ROM drew its accented capitals a row or two shorter.
  for (int g = kAsciiGlyphs; g < face.glyphCount; ++g) {
    const PrinterFaceGlyph& glyph = face.glyphs[g];
    int top = 0;
    for (int k = 0; k < glyph.contourCount; ++k) {
      const PrinterFaceContour& contour = face.contours[glyph.firstContour + k];
      for (int p = 0; p < contour.pointCount; ++p)
        top = std::max<int>(top, face.points[contour.firstPoint + p].y);
    }
    const double squeeze = top * yScale > baseline ? baseline / (top * yScale) : 1.0;
    font->letters[face.characters[g]] = sample(glyph, squeeze);
  }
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
