// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/font_file.h"

#include "graphics/text.h"

namespace {
// Rounds up to whole bytes: 8 pixels take 1 byte, 9 take 2 and 24 take 3.
int RowBytes(int cellWidth) { return (cellWidth + 7) / 8; }
}  // namespace

// Writes cell width, cell height, 256 advances and then the glyphs in code order. On failure only
// the error text is set and the output bytes stay untouched.
bool EncodeScreenFont(const FontGlyphs& font, std::vector<uint8_t>* bytes, std::string* error) {
  if (font.cellWidth < 1 || font.cellWidth > kFontMaxCellWidth || font.cellHeight < 1) {
    *error = "cell must be 1 to 24 pixels wide and at least 1 row high";
    return false;
  }
  const int rowBytes = RowBytes(font.cellWidth);
  const int glyphBytes = rowBytes * font.cellHeight;
  // Three bytes a row allow 85 rows (255 bytes) but not 86. As a row takes at least one byte, this
  // also keeps the height within its single header byte.
  if (glyphBytes >= 256) {
    *error = "glyph size must stay below 256 bytes";
    return false;
  }
  bytes->assign(kFontHeaderBytes + 256 * glyphBytes, 0);
  (*bytes)[0] = uint8_t(font.cellWidth - 96);
  (*bytes)[1] = uint8_t(font.cellHeight);
  for (int code = 0; code < 256; ++code) {
    (*bytes)[2 + code] = font.advance[code];
    const std::vector<bool>& ink = font.ink[code];
    uint8_t* glyph = bytes->data() + kFontHeaderBytes + code * glyphBytes;
    for (int row = 0; row < font.cellHeight; ++row) {
      for (int column = 0; column < font.cellWidth; ++column) {
        const size_t at = size_t(row * font.cellWidth + column);
        // The leftmost pixel is the high bit, so column 10 is bit 0x20 of the row's second byte.
        // Pixels missing from a short ink vector stay blank.
        if (at < ink.size() && ink[at]) glyph[row * rowBytes + column / 8] |= uint8_t(0x80 >> (column % 8));
      }
    }
  }
  return true;
}

// The cell size is stored before it is checked, so after a false return the font may hold a new
// size with its old glyphs.
bool DecodeScreenFont(const std::vector<uint8_t>& bytes, FontGlyphs* font, std::string* error) {
  if (bytes.size() < kFontHeaderBytes) {
    *error = "shorter than the font header";
    return false;
  }
  // Undoes the encoder's subtraction of 96 modulo 256: width 8 is stored as 168, and 168 + 96 =
  // 264 gives 8 again.
  font->cellWidth = (bytes[0] + 96) & 0xFF;
  font->cellHeight = bytes[1];
  if (font->cellWidth > kFontMaxCellWidth) {
    *error = "cell wider than 24 pixels";
    return false;
  }
  const int rowBytes = RowBytes(font->cellWidth);
  const int glyphBytes = rowBytes * font->cellHeight;
  if (glyphBytes >= 256) {
    *error = "glyph size of 256 bytes or more";
    return false;
  }
  // Extra bytes after the glyph table are accepted and ignored.
  if (bytes.size() < kFontHeaderBytes + 256u * glyphBytes) {
    *error = "glyph table shorter than the header promises";
    return false;
  }
  for (int code = 0; code < 256; ++code) {
    font->advance[code] = bytes[2 + code];
    std::vector<bool>& ink = font->ink[code];
    ink.assign(size_t(font->cellWidth * font->cellHeight), false);
    const uint8_t* glyph = bytes.data() + kFontHeaderBytes + code * glyphBytes;
    for (int row = 0; row < font->cellHeight; ++row) {
      for (int column = 0; column < font->cellWidth; ++column) {
        ink[size_t(row * font->cellWidth + column)] =
            glyph[row * rowBytes + column / 8] & (0x80 >> (column % 8));
      }
    }
  }
  return true;
}
