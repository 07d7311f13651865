// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outlines the virtual printer draws its characters from: the printable
// ASCII characters of one monospaced font and the letters of the code pages
// the program ships with, as closed polygons in font units (y upwards from
// the baseline). The table is made once by `tintamo-tool printer-face` and
// kept in the repository.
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
  int advance;  // the same for every character: the face is monospaced
  int glyphCount;
  // The Unicode character of each glyph, ascending: 21h to 7Eh come first,
  // one each, so glyph `c - 0x21` is the ASCII character c.
  const uint16_t* characters;
  const PrinterFaceGlyph* glyphs;
  const PrinterFaceContour* contours;
  const PrinterFacePoint* points;
};

const PrinterFace& BuiltInPrinterFace();

}  // namespace vprinter
