// SPDX-License-Identifier: GPL-3.0-or-later
// The video BIOS on a fresh machine: adapter detection answers, text and
// graphics output, read dot.
#include "platform/bios_video.h"

#include <gtest/gtest.h>

#include "platform/machine/cp437_font.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "support/test_platform.h"

using machine::AdapterKind;

namespace {

// Reads the 40-column text screen straight from video memory, so the tests check what the BIOS
// calls stored and not what they report.
class BiosVideoTest : public PlatformTest {
 protected:
  // The inherited member machine has the same name as the namespace. Before "::" the compiler
  // looks only for namespaces and types, so both uses resolve.
  machine::VideoHardware& Video() { return machine->video; }
  // A cell takes two bytes, character first and attribute second. Row 1, column 0 is cell 40 and
  // so lies at offset 80. The factor 40 makes both helpers valid in 40-column modes only.
  uint8_t TextChar(int row, int column) { return PeekByte(0xB800, uint16_t((row * 40 + column) * 2)); }
  uint8_t TextAttr(int row, int column) { return PeekByte(0xB800, uint16_t((row * 40 + column) * 2 + 1)); }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) BiosTeletype(uint8_t(*p));
  }
};

// The program's adapter detection, step by step as it asks the BIOS.
int DetectAdapter() {
  // Answers 3, 2, 1 or 0, trying the most capable adapter first. The order matters, because each
  // later question is reached only when the earlier ones gave no match.
  uint8_t buffer[64] = {};
  if (BiosFunctionalityState(buffer) == 0x1B) {
    // The first four bytes of the answer are a far pointer to the mode table, offset before
    // segment, each with its low byte first.
    const uint16_t offset = uint16_t(buffer[0] | buffer[1] << 8);
    const uint16_t segment = uint16_t(buffer[2] | buffer[3] << 8);
    // The table has one bit per video mode, eight to a byte. Mode 13h is 2 x 8 + 3, so byte 2, bit
    // 3; mode 0Dh is 8 + 5, so byte 1, bit 5.
    if (PeekByte(segment, uint16_t(offset + 2)) & 0x08) return 3;
    if (PeekByte(segment, uint16_t(offset + 1)) & 0x20) return 2;
  }
  // Both values are set beforehand to something that fails the test below, so a BIOS that leaves
  // them alone counts as having no EGA. A bh other than 0 also fails it.
  uint8_t bl = 0x10, bh = 0xFF;
  BiosEgaInformation(&bl, &bh);
  if (bl != 0x10 && bh == 0) return 2;
  // The model byte FFh alone is not enough, since the CGA machine reports it too; the second ROM
  // byte tells the two apart.
  if (PeekByte(0xF000, 0xFFFE) == 0xFF && PeekByte(0xF000, 0xC000) == 0x21) return 1;
  return 0;
}

TEST_F(BiosVideoTest, DetectionSeesEachAdapter) {
  // The monochrome EGA, the PCjr and the CGA all come out as 0, so the model byte is checked as
  // well.
  const struct {
    AdapterKind adapter;
    int detected;
    uint8_t model;
  } cases[] = {
      {AdapterKind::kVga, 3, 0xFC},       {AdapterKind::kEga, 2, 0xFC},  {AdapterKind::kEgaMono, 0, 0xFC},
      {AdapterKind::kTandy1000, 1, 0xFF}, {AdapterKind::kPcJr, 0, 0xFD}, {AdapterKind::kCga, 0, 0xFF},
  };
  for (const auto& c : cases) {
    machine::MachineConfig config;
    config.adapter = c.adapter;
    Reconfigure(config);
    EXPECT_EQ(DetectAdapter(), c.detected) << int(c.adapter);
    EXPECT_EQ(PeekByte(0xF000, 0xFFFE), c.model) << int(c.adapter);
  }
}

TEST_F(BiosVideoTest, OnlyTheVgaAnswersFunctionalityAndItsTableListsTheModes) {
  uint8_t buffer[64] = {};
  ASSERT_EQ(BiosFunctionalityState(buffer), 0x1B);
  const uint16_t offset = uint16_t(buffer[0] | buffer[1] << 8),
                 segment = uint16_t(buffer[2] | buffer[3] << 8);
  EXPECT_EQ(PeekByte(segment, offset) & 0x10, 0x10);  // mode 04h
  EXPECT_EQ(buffer[4], 0x03);                         // the mode in force at start

  machine::MachineConfig ega;
  ega.adapter = AdapterKind::kEga;
  Reconfigure(ega);
  // The buffer is filled with ABh so that a write to its first byte by an unsupported call would
  // show.
  uint8_t untouched[64];
  memset(untouched, 0xAB, sizeof untouched);
  EXPECT_NE(BiosFunctionalityState(untouched), 0x1B);
  EXPECT_EQ(untouched[0], 0xAB);
}

TEST_F(BiosVideoTest, ModeSetClearsAndGetModeReportsPageZero) {
  // Leaves a mark in graphics memory, passes through text mode and comes back, to show that the
  // mark does not survive the mode sets.
  BiosSetVideoMode(0x13);
  PokeByte(0xA000, 100, 9);
  BiosSetVideoMode(0x01);
  // Starts at FFh so that page 0 has to come from the call.
  uint8_t page = 0xFF;
  EXPECT_EQ(BiosGetVideoMode(&page), 0x01);
  EXPECT_EQ(page, 0);
  // 40 columns by 25 rows make 1000 cells, each expected to be a blank with attribute 07h.
  for (int cell = 0; cell < 1000; ++cell) {
    ASSERT_EQ(PeekByte(0xB800, uint16_t(cell * 2)), ' ');
    ASSERT_EQ(PeekByte(0xB800, uint16_t(cell * 2 + 1)), 0x07);
  }
  BiosSetVideoMode(0x13);
  EXPECT_EQ(PeekByte(0xA000, 100), 0);
  EXPECT_EQ(PeekByte(0x0040, 0x0049), 0x13);  // the BIOS data area's mode byte
}

TEST_F(BiosVideoTest, TeletypeActsAsATerminal) {
  BiosSetVideoMode(0x01);
  // The final 'c' overwrites 'b' in column 1, which leaves the cursor in column 2 of row 1.
  Type("Hi\r\nab\bc");
  EXPECT_EQ(TextChar(0, 0), 'H');
  EXPECT_EQ(TextChar(0, 1), 'i');
  EXPECT_EQ(TextChar(1, 0), 'a');
  EXPECT_EQ(TextChar(1, 1), 'c');  // backspace moved back over 'b'
  uint8_t row, column;
  BiosGetCursorPosition(&row, &column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 2);

  BiosTeletype(7);  // the bell sounds and writes nothing
  ASSERT_EQ(host.sounds.size(), 1u);
  EXPECT_GT(host.sounds[0][0].divisor, 0);
  BiosGetCursorPosition(&row, &column);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(TextChar(1, 2), ' ');

  BiosSetCursorPosition(3, 0);
  BiosTeletype('\b');  // at column 0 it stays
  BiosTeletype('\n');  // a line feed alone keeps the column
  BiosTeletype('x');
  EXPECT_EQ(TextChar(4, 0), 'x');
}

TEST_F(BiosVideoTest, TeletypeKeepsTheCellAttribute) {
  BiosSetVideoMode(0x01);
  // Sets the attribute of cells 0 to 2 without moving the cursor, so the text typed next lands on
  // them.
  BiosWriteCharAttr(' ', 0x70, 3);
  Type("ok");
  EXPECT_EQ(TextChar(0, 1), 'k');
  EXPECT_EQ(TextAttr(0, 1), 0x70);
}

TEST_F(BiosVideoTest, TeletypeWrapsAtTheLineEndAndScrollsAtTheBottom) {
  BiosSetVideoMode(0x01);
  // 'A' fills the last column and moves the cursor to row 1, column 0, where 'B' goes.
  BiosSetCursorPosition(0, 39);
  Type("AB");
  EXPECT_EQ(TextChar(0, 39), 'A');
  EXPECT_EQ(TextChar(1, 0), 'B');

  BiosSetCursorPosition(24, 0);
  BiosWriteCharAttr(' ', 0x1F, 40);  // bottom row attribute, picked up by the scroll
  // The line feed on row 24 scrolls the screen, so "last" ends on row 23 while the cursor stays on
  // row 24. The new bottom row is blank but keeps attribute 1Fh.
  Type("last\r\n");
  uint8_t row, column;
  BiosGetCursorPosition(&row, &column);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(TextChar(0, 0), 'B');  // row 1 moved up to row 0
  EXPECT_EQ(TextChar(23, 0), 'l');
  EXPECT_EQ(TextChar(24, 0), ' ');
  EXPECT_EQ(TextAttr(24, 0), 0x1F);

  // The very last cell wraps and scrolls too.
  BiosSetCursorPosition(24, 39);
  BiosTeletype('z');
  EXPECT_EQ(TextChar(23, 39), 'z');
  BiosGetCursorPosition(&row, &column);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(column, 0);
}

TEST_F(BiosVideoTest, CharAttrContinuesOnTheNextRowsAndLeavesTheCursor) {
  BiosSetVideoMode(0x01);
  // Five cells from column 38 are columns 38 and 39 of this row and 0 to 2 of the next.
  BiosSetCursorPosition(0, 38);
  BiosWriteCharAttr(0xC4, 0x70, 5);
  EXPECT_EQ(TextChar(0, 37), ' ');
  for (int column : {38, 39}) EXPECT_EQ(TextChar(0, column), 0xC4);
  for (int column : {0, 1, 2}) {
    EXPECT_EQ(TextChar(1, column), 0xC4);
    EXPECT_EQ(TextAttr(1, column), 0x70);
  }
  EXPECT_EQ(TextChar(1, 3), ' ');
  uint8_t row, column;
  BiosGetCursorPosition(&row, &column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 38);

  // A count past the end of the screen stops at its last cell.
  PokeByte(0xB800, 2000, 0x55);
  // Cell 24 x 40 + 30 is number 990, so ten cells remain of the 500 asked for. Byte 2000, marked
  // above, is the first one after the 1000 cells.
  BiosSetCursorPosition(24, 30);
  BiosWriteCharAttr('#', 0x07, 500);
  EXPECT_EQ(TextChar(24, 39), '#');
  EXPECT_EQ(PeekByte(0xB800, 2000), 0x55);
}

// A mode and colour byte for teletype, with the pixel value that read dot must then return.
struct GraphicsCase {
  uint8_t mode;
  uint8_t colour;  // BL
  uint8_t value;   // the pixel value it draws
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BiosGraphicsText : public BiosVideoTest, public ::testing::WithParamInterface<GraphicsCase> {};

TEST_P(BiosGraphicsText, GlyphInColourOtherPixelsZeroAndBit7ExclusiveOr) {
  const GraphicsCase c = GetParam();
  BiosSetVideoMode(c.mode);
  machine::VideoHardware& v = Video();
  // Fills the character cell at row 2, column 1 with value 1, so that the glyph's background
  // pixels are seen to be written as 0 and not just left alone.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) v.PutPixel(8 + x, 16 + y, 1);
  // A mask of 01h would let only plane 0 through, yet colour 14 needs planes 1 to 3. Teletype
  // therefore has to open the mask itself, and it is expected to leave it at 0Fh.
  if (c.mode == 0x0D) {
    PortOut(0x3C4, 2);
    PortOut(0x3C5, 0x01);  // the program's own Map Mask
  }
  BiosSetCursorPosition(2, 1);
  BiosTeletype('A', c.colour);
  const uint8_t* glyph = machine::Cp437Glyph('A');
  // Bit 7 of a glyph row is its leftmost pixel, hence 80h shifted right by x.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(BiosReadDot(uint16_t(8 + x), uint16_t(16 + y)), (glyph[y] & (0x80 >> x)) ? c.value : 0)
          << x << "," << y;
  if (c.mode == 0x0D) {
    EXPECT_EQ(v.SequencerRegister(2), 0x0F);
  }

  if (c.mode == 0x13) return;  // no exclusive-or in the 256-colour mode
  // Drawing the same glyph again by exclusive-or turns its pixels back to 0 and leaves this one at
  // 1. That expectation needs the top left pixel of 'A' to be clear.
  v.PutPixel(8, 16, 1);        // a background pixel that exclusive-or keeps
  // The first character advanced the cursor, so it is put back on the same cell.
  BiosSetCursorPosition(2, 1);
  BiosTeletype('A', uint8_t(c.colour | 0x80));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(BiosReadDot(uint16_t(8 + x), uint16_t(16 + y)), (x == 0 && y == 0) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BiosGraphicsText,
                         ::testing::Values(GraphicsCase{0x04, 0x03, 3}, GraphicsCase{0x09, 0x0C, 12},
                                           GraphicsCase{0x0D, 0x0E, 14}, GraphicsCase{0x13, 0xC8, 0xC8}));

TEST_F(BiosVideoTest, GraphicsTeletypeScrollsByOneCharacterRow) {
  BiosSetVideoMode(0x13);
  PokeByte(0xA000, uint16_t(8 * 320 + 5), 0x42);  // character row 1
  PokeByte(0xA000, 5, 0x43);                      // character row 0, scrolled away
  BiosSetCursorPosition(24, 0);
  BiosTeletype('\n');
  EXPECT_EQ(BiosReadDot(5, 0), 0x42);
  EXPECT_EQ(BiosReadDot(5, 192), 0);
}

TEST_F(BiosVideoTest, ReadDotInEveryGraphicsModeLeavesTheEgaStateAlone) {
  const struct {
    AdapterKind adapter;
    uint8_t mode;
    uint16_t segment, offset;
    uint8_t byte;
    uint16_t x, y;
    uint8_t colour;
  } cases[] = {
      {AdapterKind::kCga, 0x04, 0xB800, 8192 + 80 + 1, 0x0C, 6, 3, 3},
      {AdapterKind::kTandy1000, 0x09, 0xB800, 3 * 8192 + 160 + 2, 0x0A, 5, 7, 10},
      {AdapterKind::kPcJr, 0x09, 0x0800, 2 * 8192 + 4, 0x70, 8, 2, 7},
      {AdapterKind::kVga, 0x13, 0xA000, 320 * 150 + 300, 0xFE, 300, 150, 0xFE},
  };
  for (const auto& c : cases) {
    machine::MachineConfig config;
    config.adapter = c.adapter;
    Reconfigure(config);
    BiosSetVideoMode(c.mode);
    PokeByte(c.segment, c.offset, c.byte);
    EXPECT_EQ(BiosReadDot(c.x, c.y), c.colour) << int(c.mode);
  }

  machine::MachineConfig ega;
  ega.adapter = AdapterKind::kEga;
  Reconfigure(ega);
  BiosSetVideoMode(0x0D);
  machine::VideoHardware& v = Video();
  v.PutPixel(17, 3, 0x0B);  // byte 3 x 40 + 2, bit 6
  // Sets registers that would disturb a plain read of the planes: reads come from plane 2 alone,
  // and index 8 stays selected. The memory read that follows loads the latches.
  PortOut(0x3CE, 4);
  PortOut(0x3CF, 2);
  PortOut(0x3CE, 8);
  PortOut(0x3CF, 0x0F);
  PortOut(0x3C4, 2);
  PortOut(0x3C5, 0x04);
  (void)PeekByte(0xA000, 3 * 40 + 2);
  EXPECT_EQ(BiosReadDot(17, 3), 0x0B);
  EXPECT_EQ(BiosReadDot(16, 3), 0x00);
  EXPECT_EQ(v.GraphicsRegister(4), 2);
  EXPECT_EQ(v.GraphicsRegister(8), 0x0F);
  EXPECT_EQ(v.SequencerRegister(2), 0x04);
  // Colour 0Bh sets planes 0, 1 and 3, so bit 6 of this byte shows in latch 0 and not in latch 2.
  EXPECT_EQ(v.Latch(0), 0x40);
  EXPECT_EQ(v.Latch(2), 0x00);
  EXPECT_EQ(PortIn(0x3CE), 8);  // the selected index too

  // In a text mode read dot is expected to answer 0.
  BiosSetVideoMode(0x01);
  EXPECT_EQ(BiosReadDot(0, 0), 0);
}

TEST_F(BiosVideoTest, SixteenBitPortAndMemoryAccessesReachTheEgaAsTwoByteAccesses) {
  BiosSetVideoMode(0x0D);
  machine::VideoHardware& v = Video();
  // The low byte goes to the port itself and the high byte to the next port, so one call selects
  // an index and writes its data.
  PortOut16(0x3CE, 0x0F08);  // index 8 (Bit Mask), data 0Fh
  PortOut16(0x3C4, 0x0402);  // index 2 (Map Mask), data 04h
  EXPECT_EQ(v.GraphicsRegister(8), 0x0F);
  EXPECT_EQ(v.SequencerRegister(2), 0x04);
  PortOut(0x3CF, 0xF0);  // the data port alone: still the Bit Mask
  EXPECT_EQ(v.GraphicsRegister(8), 0xF0);

  // The expected latches show that PutPixel reaches planes 0 and 2 although Map Mask now selects
  // plane 2 alone. Pixel 8 is bit 7 of byte 1, hence 80h.
  v.PutPixel(8, 0, 0x05);  // byte 1 of planes 0 and 2
  (void)PeekWord(0xA000, 0);
  EXPECT_EQ(v.Latch(0), 0x80);  // the second byte's planes
  EXPECT_EQ(v.Latch(2), 0x80);
  EXPECT_EQ(v.Latch(1), 0x00);
}

}  // namespace
