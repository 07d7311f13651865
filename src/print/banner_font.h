// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// The built-in banner font: 96 glyphs for the codes 32 to 127 in three
// groups of 32, each group a run of zero-terminated glyph strings. A glyph
// is a list of columns across a cell of 95 rows; letters stand on row 20.
inline constexpr int kBannerRows = 95;
inline constexpr int kBannerBaseRow = 20;
inline constexpr int kBannerCapTopRow = 76;

// Glyph string bytes. 01..EF are runs: bits 0-5 the length in rows, bit 7
// blank rows, bit 6 the run completes the column, which is then printed.
inline constexpr uint8_t kGlyphEnd = 0x00;  // the gap of 5 blank columns
inline constexpr uint8_t kGlyphRunBlank = 0x80;
inline constexpr uint8_t kGlyphRunCompletes = 0x40;
inline constexpr uint8_t kGlyphRepeatShort = 0xF0;  // F1..FC: repeat 1..12 times
inline constexpr uint8_t kGlyphStartRow = 0xFD;     // FD v: runs start at row v (FF: row 1)
inline constexpr uint8_t kGlyphRepeatLong = 0xFE;   // FE n: repeat n times
inline constexpr uint8_t kGlyphBlankColumn = 0xFF;

// The three groups (codes 32-63, 64-95, 96-127), built once on first use.
const std::vector<uint8_t>& BannerFontGroup(int group);

// The glyph string of a character code, chosen by bits 5 and 6 (the group)
// and 0 to 4 (the glyph); null when bits 5 and 6 are both clear.
const uint8_t* FindBannerGlyph(uint8_t code);

// The drawing of one glyph as strokes of a round pen, in design units: x to
// the right, y up, 0 the baseline, 10 the capital height, 7 the height of
// small letters, -4 the bottom of descenders. Null for glyphs given as bytes.
const char* BannerGlyphStrokes(uint8_t code);
// Glyphs whose bytes are fixed rather than drawn (the space and "-").
const std::vector<uint8_t>* FixedBannerGlyph(uint8_t code);

// Reads a glyph string back into the columns it prints (magnification 1,
// the gap of byte 00 included), each column rows 0..94. `startRow` carries
// the start row across glyphs as the banner does.
using BannerColumn = std::vector<bool>;
std::vector<BannerColumn> DecodeBannerGlyph(const uint8_t* glyph, int* startRow);
