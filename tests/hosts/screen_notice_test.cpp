// SPDX-License-Identifier: GPL-3.0-or-later
// The window's notice: lines broken to the window's width, and drawn white
// on a dark band in the BIOS font.
#include "host/common/screen_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ScreenNotice, LinesBreakAtSpacesThenInsideWordsAndEndInAnEllipsis) {
  struct Case {
    std::string text;
    int columns, maxLines;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"screenshot saved", 40, 3, {"screenshot saved"}},
      {"printout saved in /a/b/c.pdf", 20, 3, {"printout saved in", "/a/b/c.pdf"}},
      {"in /home/someone/printouts/x.pdf", 12, 4, {"in", "/home/someon", "e/printouts/", "x.pdf"}},
      {"one two three four five six", 9, 2, {"one two", "three..."}},
      {"", 10, 3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeLines(c.text, c.columns, c.maxLines), c.lines) << c.text;
}

TEST(ScreenNotice, GlyphsStandWhiteOnTheBand) {
  const NoticeImage image = DrawNoticeImage({"I", "ab"}, 2);
  // Two glyphs wide, two lines with a gap, half a glyph of margin around.
  EXPECT_EQ(image.width, 2 * 8 * 2 + 2 * 8);
  EXPECT_EQ(image.height, (2 * 8 + 3) * 2 + 2 * 8);
  ASSERT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
  auto alpha = [&](int x, int y) {
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
  };
  auto white = [&](int x, int y) {
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4] == 255;
  };
  EXPECT_FALSE(white(0, 0));
  EXPECT_LT(alpha(0, 0), 255) << "the band lets the picture show through a little";
  int ink = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) ink += white(x, y);
  EXPECT_GT(ink, 0);
  // The second line's glyphs stand below the first's and its gap.
  int firstLine = 0;
  for (int y = 8; y < 8 + 16; ++y)
    for (int x = 8; x < 24; ++x) firstLine += white(x, y);
  EXPECT_GT(firstLine, 0) << "the I";
  for (int x = 0; x < image.width; ++x) EXPECT_FALSE(white(x, 8 + 16)) << "the gap between the lines";
  EXPECT_TRUE(DrawNoticeImage({}, 2).rgba.empty());
}
