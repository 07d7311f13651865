// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short notice drawn by the window host over its own window (never into
// the emulated screen): lines of the emulated PC's 8 x 8 font in the book's
// code page, white on a dark, slightly transparent band.
#include <cstdint>
#include <string>
#include <vector>

// `text` (UTF-8, as the translations are) as bytes of `codePage` for the
// 8 x 8 font: a character the page lacks as its letter without the accent
// (ł as l, ß as ss), typographic quotes and dashes as ASCII ones, anything
// else, and bytes that are not UTF-8, as '?'. ASCII stays as it is.
std::string NoticeBytes(const std::string& text, uint16_t codePage);

// The text broken into lines of at most `columns` characters: at spaces
// where it can, inside a word (a long path) where it must; at most
// `maxLines` lines, the last one ending in "..." when the text is longer.
std::vector<std::string> NoticeLines(const std::string& text, int columns, int maxLines);

// The lines as RGBA pixels (R, G, B, A bytes), each glyph pixel `scale`
// pixels square, with a margin of half a glyph around the text; the bytes
// are drawn from the BIOS font of `codePage`.
struct NoticeImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};
NoticeImage DrawNoticeImage(const std::vector<std::string>& lines, int scale, uint16_t codePage = 437);
