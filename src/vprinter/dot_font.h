// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A monospaced face drawn as a dot matrix, as a printer's character ROM
// would hold it: each character is a grid of dot positions, `columns`
// across at `columnPitchInches` and `rows` down at `rowPitchInches`.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace vprinter {

struct DotFont {
  double cellWidthInches = 0.1;  // one character step at the selected pitch
  double columnPitchInches = 1.0 / 120;
  double rowPitchInches = 1.0 / 72;
  int columns = 12;
  int rows = 9;
  // Per code, `rows` masks of `columns` bits, bit 0 the leftmost column.
  std::array<std::vector<uint32_t>, 256> glyphs;
  // The face's letters beyond ASCII, by Unicode character, in the same form.
  std::map<uint32_t, std::vector<uint32_t>> letters;

  // The glyph of the Unicode letter `c`, or null when the face lacks it.
  const std::vector<uint32_t>* Letter(uint32_t c) const {
    const auto it = letters.find(c);
    return it == letters.end() ? nullptr : &it->second;
  }
};

// Builds the face for one pitch: characters per inch, how many dot columns
// a cell holds, and the pin matrix height (9 for 9-pin heads, 24 for
// 24-pin); at most 32 columns are kept. Glyphs are sampled once on the dot
// grid from the built-in outline face (printer_face.h), so text looks as a
// dot-matrix printer makes it and is the same on every machine.
// Code page 437 codes outside ASCII print as their nearest Latin letter
// where one exists; the face's other letters are kept by Unicode character.
const DotFont& DotFontFor(double charsPerInch, int columnsPerCell, int rows, double rowPitchInches);

}  // namespace vprinter
