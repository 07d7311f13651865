// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring_fixture.h"
#include "graphics/sprite.h"
#include "screen/pointer_commands.h"

namespace {

class PaletteTest : public ColouringTest {};

// With Mix off a cell sets both halves of the byte. With Mix on it sets only the high half: 0x55
// followed by cell 2 gives 0x25. Turning Mix off copies the low half up, so 0x95 becomes 0x55
// again.
TEST_F(PaletteTest, CellClicksAndMixGiveTheColourBytes) {
  struct Step {
    int cell;  // -1: the Mix command
    uint8_t want;
    uint16_t mix;
  } steps[] = {{5, 0x55, 0}, {-1, 0x55, 1}, {2, 0x25, 1}, {9, 0x95, 1}, {-1, 0x55, 0}, {12, 0xCC, 0}};
  for (const Step& s : steps) {
    if (s.cell < 0) {
      ToggleMix();
    } else {
      SelectPaletteCell(uint8_t(s.cell));
    }
    EXPECT_EQ(currentColourByte, s.want) << s.cell;
    EXPECT_EQ(mixSwitch, s.mix);
  }
  EXPECT_EQ(host.sounds.size(), 2u) << "only Mix clicks";
}

// The 16-bit rows alternate between even and odd so that the two colours form a checkerboard.
// MCGA256 instead repeats one blended byte, 16 * second + first: 2 and 5 give 0x52 in every row.
TEST_F(PaletteTest, MixPatternRowsPerMode) {
  struct Case {
    uint8_t mode, first, second;
    uint16_t even, odd;
  } cases[] = {{EGA16, 2, 5, 0x2255, 0x5522},    {CGA4, 2, 5, 0x2255, 0x5522},
               {TANDY16, 15, 0, 0xFF00, 0x00FF}, {MCGA256, 2, 5, 0x5252, 0x5252},
               {EGA16, 7, 7, 0x7777, 0x7777},    {MCGA256, 7, 7, 0x7777, 0x7777}};
  for (const Case& c : cases) {
    uint16_t rows[8];
    MixPatternRows(c.mode, c.first, c.second, rows);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r], r % 2 ? c.odd : c.even) << int(c.mode) << " row " << r;
  }
}

// Screen pixel inside palette cell i, and inside the current-colour box.
uint8_t CellPixel(int cell) {
  // Cells are numbered down each column, then across: cell 5 is column 2, lower row, so its top
  // left pixel is at screen (142, 184).
  const int c = cell / 2, r = cell % 2;
  return PeekByte(0xA000, uint16_t((4 + 167 + 13 * r) * 320 + 20 + 86 + 18 * c));
}
uint8_t CurrentBoxPixel() { return PeekByte(0xA000, uint16_t((4 + 170) * 320 + 20 + 240)); }

TEST_F(PaletteTest, PaletteShowsPlainCellsOrTheirMixWithTheSecondColour) {
  currentColourByte = 0x55;
  DrawPalette(currentColourByte);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CellPixel(i), i * 0x11) << i;
  EXPECT_EQ(CurrentBoxPixel(), 0x55);
  ToggleMix();
  // The second colour, 5, becomes the high half of the blended index, so cell 2 shows 0x52
  // although the selected colour byte is then 0x25.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CellPixel(i), 0x50 + i) << i;
  SelectPaletteCell(2);
  EXPECT_EQ(CurrentBoxPixel(), 0x52);
  EXPECT_EQ(CellPixel(2), 0x52) << "cells are not repainted by a cell click";
}

TEST_F(PaletteTest, CrayonTakesTheColourWhereItsTemplateIsSet) {
  struct Case {
    // This is a display choice for EnterMode, not a DisplayMode value: 2 is EGA and 4 is MCGA.
    int16_t mode;
    uint8_t first, second, a, b;
  } cases[] = {{2, 3, 12, 0x33, 0xCC}, {4, 3, 12, 0xC3, 0xC3}};
  for (const Case& c : cases) {
    EnterMode(c.mode);
    RecolourCrayon(c.first, c.second);
    const SpriteShape& crayon = useThickCrayon ? thickCrayonPointer : crayonPointer;
    const uint8_t* tpl = useThickCrayon ? thickCrayonColourTemplate : crayonColourTemplate;
    const int w = crayon.widthBytes;
    int coloured = 0;
    for (int i = 0; i < crayon.heightRows; ++i)
      for (int j = 0; j < w; ++j) {
        // The template acts as a bit mask over a checkerboard of bytes, so image bits stay 0
        // wherever the template is clear.
        const uint8_t want = uint8_t(((i % 2) == (j % 2) ? c.a : c.b) & tpl[i * w + j]);
        ASSERT_EQ(crayon.image[i * w + j], want) << i << "," << j;
        coloured += tpl[i * w + j] != 0;
      }
    // An empty template would make every comparison above pass with 0, so at least one byte must
    // be coloured.
    EXPECT_GT(coloured, 0);
  }
}

class UndoTest : public ColouringTest {
 protected:
  void SetUp() override {
    ColouringTest::SetUp();
    AllocateUndoArea(MCGA256);
    // The line in column 3 splits the paper into two regions that can be filled separately.
    Open(kFullPicture, {"...#...", "...#..."});
  }
};

// Click saves the undo state before it fills, so the second click's saved state already holds the
// first fill.
TEST_F(UndoTest, OopsTakesBackTheLastFillAndOnlyThatOne) {
  currentColourByte = 0x11;
  Click(0, 0);
  currentColourByte = 0x22;
  Click(5, 1);
  UndoLastChange();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"111#..."});
  EXPECT_EQ(fillCount, 1);
  UndoLastChange();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"111#..."}) << "one level of undo";
  EXPECT_EQ(fillCount, 1);
}

TEST_F(UndoTest, OopsAfterEraseBringsTheColoursBack) {
  currentColourByte = 0x11;
  Click(0, 0);
  Click(5, 0);
  // The answer must be queued before EraseColours asks its question.
  host.TypeKey('y', 0x15);
  EraseColours();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"...#..."});
  EXPECT_EQ(fillCount, 0);
  EXPECT_EQ(colouringModified, 1);
  UndoLastChange();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"111#111"});
  EXPECT_EQ(fillCount, 2);
}

TEST_F(UndoTest, EraseAnsweredNoChangesNothing) {
  currentColourByte = 0x11;
  Click(0, 0);
  // The click has set this flag, so it is cleared to show that a refused erase leaves it alone.
  colouringModified = 0;
  host.TypeKey('n', 0x31);
  EraseColours();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"111#..."});
  EXPECT_EQ(fillCount, 1);
  EXPECT_EQ(colouringModified, 0);
}

TEST_F(UndoTest, OopsRightAfterALoadRestoresNothingButRereadsTheTable) {
  currentColourByte = 0x11;
  Click(0, 0);
  OpenThroughTheDrawingScreen(kFullPicture, {"...#...", "...#..."});
  // This stray pixel would vanish if old screen contents were put back; the false count below must
  // give way to the loaded table's 0.
  PokeByte(0xA000, uint16_t(24 * 320 + 20 + 5), 0x44);
  fillCount = 1;
  UndoLastChange();
  EXPECT_EQ(Screen(1, 7), std::vector<std::string>{"...#.4."});
  EXPECT_EQ(undoState, kNothingToUndo);
  EXPECT_EQ(fillCount, 0) << "the new picture's own table";
}

TEST_F(UndoTest, UndoAreaIsAtLeastTheDecodersScratch) {
  struct Case {
    uint8_t mode;
    uint32_t available;
    bool fits;
  } cases[] = {
      {EGA16, 28800, true}, {TANDY16, 28799, false}, {MCGA256, 46080, true}, {MCGA256, 46079, false}};
  for (const Case& c : cases) {
    // The previous area is given back first, so that each case allocates afresh under its own
    // limit; the two MCGA256 cases differ by a single byte.
    ReleaseUndoArea();
    farHeapCapacityBytes = c.available;
    bool fatal = false;
    try {
      AllocateUndoArea(c.mode);
    } catch (const ProgramExited& e) {
      fatal = true;
      EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(fatal, !c.fits) << int(c.mode) << " " << c.available;
  }
}

}  // namespace
