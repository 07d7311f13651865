// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outlines the virtual printer draws its characters from: the printable
// ASCII characters of one monospaced font, as closed polygons in font units
// (y upwards from the baseline). The table is made once by
// `tintamo-tool printer-face` and kept in the repository.
#include <cstdint>

namespace vprinter {

struct PrinterFacePoint {
  int16_t x, y;
};

struct PrinterFaceContour {
  uint16_t firstPoint, pointCount;
};

struct PrinterFaceGlyph {
  uint16_t firstContour, contourCount;
};

struct PrinterFace {
  int unitsPerEm;
  int advance;                     // the same for every character: the face is monospaced
  const PrinterFaceGlyph* glyphs;  // characters 21h to 7Eh
  const PrinterFaceContour* contours;
  const PrinterFacePoint* points;
};

const PrinterFace& BuiltInPrinterFace();

}  // namespace vprinter
