// SPDX-License-Identifier: GPL-3.0-or-later
// The three pointer sprites. The arrow is stored as mask and image bytes;
// the crayons are drawn a byte (two pixels) per character:
//   .  transparent    #  black outline    o  body in the current colour
#include <cstddef>

#include "graphics/art.h"
#include "graphics/sprite.h"

namespace {

constexpr uint8_t kArrowMask[28] = {
    0x00, 0x0F, 0xFF, 0xFF, 0x00, 0x00, 0x0F, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00,
    0x00, 0x0F, 0xF0, 0x00, 0x00, 0xFF, 0xFF, 0xF0, 0x00, 0x0F, 0xFF, 0xFF, 0x00, 0xFF,
};
constexpr uint8_t kArrowImage[28] = {
    0x00, 0x00, 0x00, 0x00, 0x0F, 0xF0, 0x00, 0x00, 0x0F, 0xFF, 0xF0, 0x00, 0x0F, 0xFF,
    0xFF, 0x00, 0x00, 0x0F, 0xF0, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// A crayon lying from its tip at the bottom left (the hot spot) up to its
// flat end at the top right; black bands mark the ends of its wrapper.
constexpr const char* kCrayonArt[] = {
    "..........###", ".........#oo#", "........#ooo#", ".......#####.", "......#ooo#..",
    ".....#ooo#...", "....#ooo#....", "...#####.....", "..#ooo#......", ".#ooo#.......",
    ".#oo#........", "#o#..........", "##...........",
};

constexpr const char* kThickCrayonArt[] = {
    ".........####", "........#ooo#", ".......######", "......#ooooo#", ".....#ooooo#.",
    "....#ooooo#..", "...#ooooo#...", "..#######....", ".#ooooo#.....", ".#oooo#......",
    ".#ooo#.......", "#oo#.........", "##...........",
};

template <size_t H>
constexpr SpriteShape MakeCrayon(const char* const (&rows)[H]) {
  SpriteShape s{};
  s.hotX = 0;
  s.hotY = uint8_t(H - 1);
  s.widthBytes = uint8_t(ArtLength(rows[0]));
  s.heightRows = uint8_t(H);
  if (s.widthBytes * H > kSpriteMaxBytes) throw "crayon too large";
  for (size_t r = 0; r < H; ++r) {
    if (ArtLength(rows[r]) != s.widthBytes) throw "crayon rows differ in length";
    for (size_t c = 0; c < s.widthBytes; ++c) {
      const char ch = rows[r][c];
      if (ch != '.' && ch != '#' && ch != 'o') throw "unknown crayon character";
      s.mask[r * s.widthBytes + c] = ch == '.' ? 0xFF : 0x00;
      s.image[r * s.widthBytes + c] = ch == 'o' ? 0xFF : 0x00;
    }
  }
  return s;
}

constexpr SpriteShape MakeArrow() {
  SpriteShape s{};
  s.hotX = 0;
  s.hotY = 0;
  s.widthBytes = 4;
  s.heightRows = 7;
  for (int i = 0; i < 28; ++i) {
    s.mask[i] = kArrowMask[i];
    s.image[i] = kArrowImage[i];
  }
  return s;
}

// The colour templates equal the crayons' image bytes as stored.
constexpr SpriteShape kCrayon = MakeCrayon(kCrayonArt);
constexpr SpriteShape kThickCrayon = MakeCrayon(kThickCrayonArt);

}  // namespace

const uint8_t* const crayonColourTemplate = kCrayon.image;
const uint8_t* const thickCrayonColourTemplate = kThickCrayon.image;

SpriteShape ArrowPointerArt() { return MakeArrow(); }
SpriteShape CrayonPointerArt() { return kCrayon; }
SpriteShape ThickCrayonPointerArt() { return kThickCrayon; }
