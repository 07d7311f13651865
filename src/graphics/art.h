// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel art written as text, one character a pixel, turned into the
// program's image records at compile time.
#include <cstddef>
#include <cstdint>

// The colour of each art character.
//   .  1 blue (the buttons' colour)    #  0 black      W 15 white
//   -  7 light grey    =  8 dark grey   r  4 red        R 12 light red
//   y 14 yellow        o  6 brown       g  2 green      G 10 light green
//   c  3 cyan          C 11 light cyan  m  5 magenta    b  9 light blue
constexpr uint8_t ArtColour(char c) {
  switch (c) {
    case '.':
      return 1;
    case '#':
      return 0;
    case 'W':
      return 15;
    case '-':
      return 7;
    case '=':
      return 8;
    case 'r':
      return 4;
    case 'R':
      return 12;
    case 'y':
      return 14;
    case 'o':
      return 6;
    case 'g':
      return 2;
    case 'G':
      return 10;
    case 'c':
      return 3;
    case 'C':
      return 11;
    case 'm':
      return 5;
    case 'b':
      return 9;
    default:
      throw "unknown art character";
  }
}

constexpr size_t ArtLength(const char* row) {
  size_t n = 0;
  while (row[n]) ++n;
  return n;
}

// Packs rows of art, two pixels a byte, high nibble first.
template <size_t H>
constexpr void PackArt(const char* const (&rows)[H], size_t width, uint8_t* out) {
  for (size_t r = 0; r < H; ++r) {
    if (ArtLength(rows[r]) != width) throw "art rows differ in length";
    for (size_t p = 0; p < width; p += 2) {
      out[r * width / 2 + p / 2] = uint8_t(ArtColour(rows[r][p]) << 4 | ArtColour(rows[r][p + 1]));
    }
  }
}
