// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer sprite at the screen's edges and moving, and the icons.
#include "graphics/sprite.h"

#include <gtest/gtest.h>

#include "graphics/icon.h"
#include "graphics_fixture.h"

namespace {

// Two pixels share a byte with the left one in the high half, so x = 5 reads the low half of byte
// 2 of the row.
uint8_t Nibble(const uint8_t* bytes, int widthBytes, int x, int y) {
  const uint8_t b = bytes[y * widthBytes + x / 2];
  return x % 2 ? b & 15 : b >> 4;
}

// The screen value a 16-colour index shows as, for an image pixel at
// column k of its image and on a screen or image row of this parity.
uint8_t ModeValue(DisplayMode mode, uint8_t colour, int k, int row) {
  switch (mode) {
    case CGA4:
      // Each dither byte holds four 2-bit pixels, leftmost in the top bits: k = 5 is phase 1,
      // shifted down by 4. The parity of the row picks the byte.
      return uint8_t((kCgaDither[colour][row % 2] >> (6 - 2 * (k % 4))) & 3);
    case MCGA256:
      // Multiplying by 17 repeats the index in both halves of the byte, so colour 10 becomes 0xAA.
      return uint8_t(colour * 17);
    default:
      return colour;
  }
}

// The expected screens are built in plain pixel terms, apart from the drawing code, so one model
// serves all four modes.
class SpriteTest : public GraphicsTest, public testing::WithParamInterface<DisplayMode> {
 protected:
  // The background with the shape composed on it with its hot spot at (x, y).
  std::vector<uint8_t> Composed(std::vector<uint8_t> screen, const SpriteShape& s, bool bytes, int x, int y) {
    for (int py = 0; py < s.heightRows; ++py) {
      for (int px = 0; px < 2 * s.widthBytes; ++px) {
        // The hot spot is the image pixel that lands on (x, y). The crayon's is (0, 12), so drawn
        // at y = 5 its rows run from -7 to 5 and the first seven are cut off.
        const int sx = x - s.hotX + px, sy = y - s.hotY + py;
        if (sx < 0 || sx >= 320 || sy < 0 || sy >= 200) continue;
        // A nonzero mask nibble keeps the background, whatever the image holds there.
        if (Nibble(s.mask, s.widthBytes, px, py) != 0) continue;
        const uint8_t colour = Nibble(s.image, s.widthBytes, px, py);
        // In MCGA a byte image supplies the whole palette value, shared by two neighbouring
        // pixels; the other modes still read it as nibbles. The dither phase follows the image's
        // own column and row, so the pattern travels with the pointer.
        screen[sy * 320 + sx] = bytes && GetParam() == MCGA256 ? s.image[py * s.widthBytes + px / 2]
                                                               : ModeValue(GetParam(), colour, px, py);
      }
    }
    return screen;
  }
};

TEST_P(SpriteTest, AtEveryEdgeAndMovedByOnePixelLeavesNoTrace) {
  Enter(GetParam());
  // A crayon in colours 4 and 10, as the palette would recolour it.
  SpriteShape crayon = crayonPointer;
  // Row plus column parity makes a checkerboard of bytes: i = 14 is row 1, column 1, an even sum,
  // giving 0x44. The AND leaves black wherever the template is zero.
  for (int i = 0; i < crayon.widthBytes * crayon.heightRows; ++i)
    crayon.image[i] = uint8_t(((i / 13 + i % 13) % 2 ? 0xAA : 0x44) & crayonColourTemplate[i]);
  struct Case {
    const SpriteShape* shape;
    int x, y;
  };
  // The crayon is 26 pixels wide, so at x = 295 only its last column falls off the screen, and the
  // moves below cut three more.
  const Case cases[] = {
      {&arrowPointer, 100, 50}, {&arrowPointer, 316, 80}, {&arrowPointer, 150, 195}, {&arrowPointer, -3, 10},
      {&arrowPointer, 0, 0},    {&crayon, 301, 120},      {&crayon, 120, 5},         {&crayon, 7, 199},
      {&crayon, 295, 199},      {&crayon, 61, 90},
  };
  PaintNoise(21);
  const std::vector<uint8_t> background = Screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.shape == &arrowPointer ? "arrow" : "crayon") << " at " << c.x << ","
                                    << c.y);
    const bool bytes = c.shape != &arrowPointer;
    PreparePointerSprite(*c.shape, bytes);
    // No hide comes between these draws, so each must put back what the last one covered before
    // saving anew; a leftover pixel would show against the untouched background.
    for (int dx : {0, 1, 2, 3}) {
      DrawPointerSprite(int16_t(c.x + dx), int16_t(c.y), true);
      ASSERT_EQ(Differences(Screen(), Composed(background, *c.shape, bytes, c.x + dx, c.y)),
                std::vector<std::string>{})
          << "moved by " << dx;
    }
    DrawPointerSprite(int16_t(c.x + 3), int16_t(c.y - 1), true);
    ASSERT_EQ(Differences(Screen(), Composed(background, *c.shape, bytes, c.x + 3, c.y - 1)),
              std::vector<std::string>{});
    // The coordinates differ from where the pointer stands, so hiding has to restore the place of
    // the last draw.
    DrawPointerSprite(0, 0, false);
    ASSERT_EQ(Differences(Screen(), background), std::vector<std::string>{});
  }
  DrawPointerSprite(0, 0, false);  // nothing saved: nothing changes
  EXPECT_EQ(Differences(Screen(), background), std::vector<std::string>{});
  if (GetParam() == EGA16) {
    EXPECT_EQ(machine->video.GraphicsRegister(5), 0x00);
    EXPECT_EQ(machine->video.GraphicsRegister(8), 0xFF);
  }
}

// Icons have no mask: every pixel of the rectangle is replaced, colour 0 included.
TEST_P(SpriteTest, IconsAtOddPlacesTouchOnlyTheirRectangle) {
  Enter(GetParam());
  SetViewport(kDrawingScreen);
  const IconImage* icons[] = {&previousIcon, &nextIcon, &printIcon, &eraseIcon,
                              &stopIcon,     &oopsIcon, &yesIcon,   &noIcon};
  int i = 0;
  for (const IconImage* icon : icons) {
    for (int x : {3, 5, 6, 7, 8}) {
      SCOPED_TRACE(testing::Message() << "icon " << i << " at x " << x);
      PaintNoise(uint32_t(i * 10 + x));
      std::vector<uint8_t> expected = Screen();
      // The drawing screen starts at (20, 4). Unlike the pointer, an icon takes its dither row
      // from the screen, while the column phase still counts from the icon's left edge.
      const int left = x + 20, top = 2 * i + 1 + 4;
      for (int r = 0; r < icon->heightRows; ++r)
        for (int p = 0; p < 2 * icon->widthBytes; ++p)
          expected[(top + r) * 320 + left + p] =
              ModeValue(GetParam(), Nibble(icon->pixels, icon->widthBytes, p, r), p, top + r);
      DrawIcon(*icon, int16_t(x), int16_t(2 * i + 1));
      ASSERT_EQ(Differences(Screen(), expected), std::vector<std::string>{});
    }
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SpriteTest, testing::ValuesIn(kAllModes), ModeName);

TEST_F(GraphicsTest, EgaPointerBackgroundLivesOffScreen) {
  Enter(EGA16);
  PaintNoise(4);
  std::vector<uint8_t> before[4];
  // Only the 8000 visible bytes of each plane are copied, and before the draw, which changes them.
  for (int p = 0; p < 4; ++p) before[p].assign(machine->video.Plane(p), machine->video.Plane(p) + 8000);
  PreparePointerSprite(arrowPointer, 0);
  DrawPointerSprite(101, 60, true);  // pixels 101..108: byte columns 12 and 13
  for (int p = 0; p < 4; ++p) {
    for (int r = 0; r < 7; ++r) {
      for (int j = 0; j < 2; ++j) {
        // The saved rows are packed two bytes apart while screen rows are 40 apart: row 1 compares
        // offset 13764 with 61 * 40 + 12 = 2452.
        EXPECT_EQ(machine->video.Plane(p)[13762 + 2 * r + j], before[p][(60 + r) * 40 + 12 + j])
            << "plane " << p << " row " << r << " byte " << j;
      }
    }
  }
}

TEST_F(GraphicsTest, ShapeLargerThanItsRecordDrawsNothing) {
  Enter(TANDY16);
  PaintNoise(5);
  const std::vector<uint8_t> before = Screen();
  SpriteShape huge = arrowPointer;
  // This claims 400 bytes of image, against 169 for the crayons.
  huge.widthBytes = 20;
  huge.heightRows = 20;
  PreparePointerSprite(huge, 0);
  DrawPointerSprite(100, 100, true);
  EXPECT_EQ(Differences(Screen(), before), std::vector<std::string>{});
}

TEST(IconArt, SizesAndButtonBackground) {
  struct Case {
    const IconImage* icon;
    int width, height;
  };
  const Case cases[] = {{&previousIcon, 16, 13}, {&nextIcon, 16, 13}, {&printIcon, 20, 13},
                        {&eraseIcon, 18, 12},    {&stopIcon, 16, 13}, {&oopsIcon, 16, 13},
                        {&yesIcon, 14, 12},      {&noIcon, 14, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(2 * c.icon->widthBytes, c.width);
    EXPECT_EQ(c.icon->heightRows, c.height);
    EXPECT_EQ(c.icon->pixels[0] >> 4, 1) << "top-left pixel is the buttons' colour";
  }
  EXPECT_EQ(Nibble(stopIcon.pixels, 8, 7, 6), 15);
  int red = 0;
  // The index walks all 208 pixels of the 16 by 13 icon, row by row.
  for (int i = 0; i < 8 * 13 * 2; ++i) red += Nibble(stopIcon.pixels, 8, i % 16, i / 16) == 4;
  EXPECT_GT(red, 60) << "the stop sign is a red octagon";
}

// The thick-crayon flag (start-up sets it from /FAT) chooses the thick crayon.
TEST_F(GraphicsTest, FatSwitchChoosesTheThickCrayon) {
  Enter(MCGA256);
  SetColour(15);
  FillRect(0, 0, 319, 199);
  // Row 3 of the thick crayon is drawn where the thin one is transparent.
  ASSERT_EQ(crayonPointer.mask[3 * 13 + 6], 0xFF);
  ASSERT_EQ(thickCrayonPointer.mask[3 * 13 + 6], 0x00);
  for (int16_t fat : {0, 1}) {
    // The flag has to be set before the sprite is loaded.
    useThickCrayon = fat;
    LoadPointerSprite(1);
    DrawPointerSprite(100, 100, true);
    // Mask byte 6 covers image columns 12 and 13, and image row 3 lies nine rows above the hot
    // spot, so the pixel read is (112, 91).
    EXPECT_EQ(Pixel(100 + 12, 100 - 12 + 3), fat ? 0 : 0xFF) << "fat " << fat;  // thick outline vs paper
    DrawPointerSprite(0, 0, false);
  }
  // The flag is global and would otherwise carry over into later tests in the same process.
  useThickCrayon = 0;
}

TEST(PointerArt, CrayonTipIsTheHotSpotAndMaskIsWholeBytes) {
  for (const SpriteShape* s : {&crayonPointer, &thickCrayonPointer}) {
    EXPECT_EQ(s->widthBytes, 13);
    EXPECT_EQ(s->heightRows, 13);
    EXPECT_EQ(s->hotX, 0);
    EXPECT_EQ(s->hotY, 12);
    EXPECT_EQ(s->mask[12 * 13] >> 4, 0) << "the tip pixel is drawn";
    // A byte image gives both pixels of a pair one value, so the mask may not split a pair.
    for (int i = 0; i < 169; ++i) ASSERT_TRUE(s->mask[i] == 0x00 || s->mask[i] == 0xFF);
  }
}

}  // namespace
