// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/cp437_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws a glyph as eight lines of eight characters, leftmost pixel from bit 7, so that a failed
// comparison prints the shape.
std::string Art(uint8_t code) {
  std::string s;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) s += (machine::Cp437Glyph(code)[y] & (0x80 >> x)) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(Cp437Font, EveryVisibleCodeHasInk) {
  for (int code = 1; code < 256; ++code) {
    // The space and code FFh are allowed to be blank; code 0 is left out by starting at 1.
    if (code == 0x20 || code == 0xFF) continue;
    int ink = 0;
    for (int y = 0; y < 8; ++y) ink |= machine::Cp437Glyph(uint8_t(code))[y];
    EXPECT_NE(ink, 0) << "code " << code;
  }
}

TEST(Cp437Font, LinesJoinAcrossCells) {
  // Single lines on row 3 / column 3, double lines on rows 2, 4 / columns 2, 4.
  EXPECT_EQ(Art(0xC4), "........\n........\n........\n########\n........\n........\n........\n........\n");
  EXPECT_EQ(Art(0xB3), "...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n...#....\n");
  EXPECT_EQ(Art(0xC9), "........\n........\n..######\n..#.....\n..#.####\n..#.#...\n..#.#...\n..#.#...\n");
  EXPECT_EQ(Art(0xCE), "..#.#...\n..#.#...\n###.####\n........\n###.####\n..#.#...\n..#.#...\n..#.#...\n");
  EXPECT_EQ(Art(0xD8), "...#....\n...#....\n########\n...#....\n########\n...#....\n...#....\n...#....\n");
  EXPECT_EQ(Art(0xB6), "..#.#...\n..#.#...\n..#.#...\n###.#...\n..#.#...\n..#.#...\n..#.#...\n..#.#...\n");
  EXPECT_EQ(Art(0xD5), "........\n........\n...#####\n...#....\n...#####\n...#....\n...#....\n...#....\n");
}

// The codes B3h to DAh are the line pieces. The limit is two because a straight line or a corner
// touches just two edges, while tees and crosses touch more.
TEST(Cp437Font, EveryBoxPieceReachesTheCellEdgeOnTwoSides) {
  for (int code = 0xB3; code <= 0xDA; ++code) {
    const uint8_t* g = machine::Cp437Glyph(uint8_t(code));
    int left = 0, right = 0;
    for (int y = 0; y < 8; ++y) {
      left |= g[y] & 0x80;
      right |= g[y] & 0x01;
    }
    // Rows 0 and 7 stand for the top and bottom edges. For C4h both are empty, but its full row 3
    // sets left and right, which makes 2.
    int sides = (g[0] != 0) + (g[7] != 0) + (left != 0) + (right != 0);
    EXPECT_GE(sides, 2) << "code " << code;
  }
}

}  // namespace
