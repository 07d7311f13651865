// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen font file zelvan7.fnt as glyph bitmaps: encoded by the book
// tool, decoded by the tool's preview and by tests.
#include <cstdint>
#include <string>
#include <vector>

struct FontGlyphs {
  int cellWidth = 0;   // pixels, at most 24
  int cellHeight = 0;  // rows
  uint8_t advance[256] = {};
  // ink[code][row * cellWidth + column]
  std::vector<std::vector<bool>> ink = std::vector<std::vector<bool>>(256);
};

// Returns false with a reason when the cell does not fit the file layout
// (width 1..24, glyph size below 256 bytes).
bool EncodeScreenFont(const FontGlyphs& font, std::vector<uint8_t>* bytes, std::string* error);
// Returns false with a reason when the bytes are not a whole font: header
// cut short, glyph table shorter than its header promises, or cell too wide.
bool DecodeScreenFont(const std::vector<uint8_t>& bytes, FontGlyphs* font, std::string* error);
