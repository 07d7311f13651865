// SPDX-License-Identifier: GPL-3.0-or-later
// Where a pixel of each mode lies in memory, and the colours a person sees.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/machine/video_hardware.h"

using machine::AdapterKind;
using machine::VideoHardware;

namespace {

using Rgb = std::array<uint8_t, 3>;

// Splits 0xRRGGBB into its bytes; the casts drop the higher bits, so 0xAA5500 becomes AA, 55, 00.
Rgb Hex(uint32_t c) { return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}; }

// One rendered picture, 320 x 200 with three bytes a pixel, whatever the mode. RenderFrame fills
// it through a bare pointer, so the size must stay in step with what it writes. At does not check
// its range: x must be 0 to 319 and y 0 to 199.
struct Frame {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(320 * 200 * 3);
  Rgb At(int x, int y) const {
    const uint8_t* p = &rgb[(y * 320 + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Frame Render(const VideoHardware& v) {
  Frame f;
  v.RenderFrame(f.rgb.data());
  return f;
}

// Bit 0 is blue, bit 1 green, bit 2 red and bit 3 adds 0x55 to each channel. Colour 6 breaks the
// pattern: it is brown, 0xAA5500, not 0xAAAA00.
constexpr uint32_t kRgbi[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct LayoutCase {
  const char* name;
  AdapterKind adapter;
  uint8_t mode;
  int x, y;
  uint32_t linear;  // where the program writes the pixel
  uint8_t byte;     // the byte that sets only that pixel to `value`
  uint8_t value;
};

// Offsets from the video base: CGA (y mod 2) x 8192 + (y / 2) x 80 + x / 4,
// Tandy (y mod 4) x 8192 + (y / 4) x 160 + x / 2, MCGA y x 320 + x. EGA is
// checked through plane writes below.
const LayoutCase kLayouts[] = {
    {"CGA odd row, second pixel", AdapterKind::kCga, 0x04, 5, 3, 0xB8000 + 8192 + 80 + 1, 0x20, 2},
    {"CGA even row, last pixel", AdapterKind::kCga, 0x04, 319, 198, 0xB8000 + 99 * 80 + 79, 0x03, 3},
    {"Tandy odd column low nibble", AdapterKind::kTandy1000, 0x09, 7, 6, 0xB8000 + 2 * 8192 + 160 + 3, 0x0C,
     12},
    {"Tandy even column high nibble", AdapterKind::kTandy1000, 0x09, 6, 199,
     0xB8000 + 3 * 8192 + 49 * 160 + 3, 0x90, 9},
    {"PCjr draws at 0800h", AdapterKind::kPcJr, 0x09, 1, 1, 0x08000 + 8192 + 0, 0x05, 5},
    {"MCGA last byte", AdapterKind::kVga, 0x13, 319, 199, 0xA0000 + 63999, 0x0E, 14},
    {"MCGA first row", AdapterKind::kVga, 0x13, 17, 0, 0xA0000 + 17, 0x0B, 11},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Checks the address mapping both ways. For the first case, y = 3 is odd, which gives 8192, then 3
// / 2 = 1 row of 80 and 5 / 4 = 1 byte. Pixel 5 is the second in that byte, bits 5 and 4, so value
// 2 is stored as 0x20.
TEST_P(Layout, ProgramByteShowsAtThePixelAndBiosPixelLandsAtTheByte) {
  const LayoutCase& c = GetParam();
  VideoHardware v(c.adapter);
  v.SetMode(c.mode);
  v.WriteByte(c.linear, c.byte);
  EXPECT_EQ(v.PixelAt(c.x, c.y), c.value);
  Frame f = Render(v);
  // Colour 0 around it; for CGA the colour of value 0 is the background.
  Rgb background = f.At(c.x == 0 ? 1 : c.x - 1, c.y);
  EXPECT_NE(f.At(c.x, c.y), background);
  // The rows above and below lie in other banks in the interleaved modes, so a pixel put in the
  // wrong bank would show up here. The guards keep At inside the picture for rows 0 and 199.
  if (c.y > 0) {
    EXPECT_EQ(f.At(c.x, c.y - 1), background);
  }
  if (c.y < 199) {
    EXPECT_EQ(f.At(c.x, c.y + 1), background);
  }

  // A second adapter starts without the byte written above, so what is read back can only come
  // from PutPixel.
  VideoHardware w(c.adapter);
  w.SetMode(c.mode);
  w.PutPixel(c.x, c.y, c.value);
  EXPECT_EQ(w.ReadByte(c.linear), c.byte);
}

INSTANTIATE_TEST_SUITE_P(Modes, Layout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so "MCGA first row" becomes
  // "MCGA_first_row". Two case names must not become equal this way, as duplicates are rejected.
  std::string n;
  for (const char* s = info.param.name; *s; ++s) n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
  return n;
});

TEST(Layout, EgaPixelIsOneBitInEachPlaneOfItsColour) {
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  v.PutPixel(10, 2, 6);  // offset 2 x 40 + 1, bit 7 - 2
  // Colour 6 is binary 0110, so planes 1 and 2 hold the bit and planes 0 and 3 must stay clear.
  // Pixel 10 is bit 7 - 2 = 5 of byte 81, hence 0x20.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Plane(p)[81], (6 >> p) & 1 ? 0x20 : 0x00) << p;
  EXPECT_EQ(Render(v).At(10, 2), Hex(0xAA5500));
  EXPECT_EQ(Render(v).At(11, 2), Hex(0x000000));
}

TEST(Layout, PcJrAliasesB800AndOtherAdaptersLeave0800Alone) {
  VideoHardware jr(AdapterKind::kPcJr);
  jr.SetMode(0x09);
  jr.WriteByte(0x08000 + 1234, 0x77);
  EXPECT_EQ(jr.ReadByte(0xB8000 + 1234), 0x77);
  VideoHardware tandy(AdapterKind::kTandy1000);
  EXPECT_FALSE(tandy.ClaimsAddress(0x08000 + 1234));
  // The window's last byte is 0x0FFFF and its end is exclusive: 0x08000 plus 32 KB is 0x10000,
  // which must already be left to ordinary memory.
  EXPECT_TRUE(jr.ClaimsAddress(0x0FFFF));
  EXPECT_FALSE(jr.ClaimsAddress(0x10000));
}

TEST(Layout, MonochromeTextIsSeparateFromB800AndSurvivesModeSets) {
  VideoHardware v(AdapterKind::kVga);
  // Offset 3998 is the last cell of an 80 x 25 page: (24 * 80 + 79) * 2. The untouched first cell
  // must still be a grey space at the end, so neither the mode sets nor the 'A' written to B8000
  // may reach this buffer.
  v.WriteByte(0xB0000 + 3998, 'Z');
  v.SetMode(0x01);
  v.SetMode(0x13);
  v.WriteByte(0xB8000, 'A');
  EXPECT_EQ(v.MonoText()[3998], 'Z');
  EXPECT_EQ(v.MonoText()[0], ' ');
  EXPECT_EQ(v.MonoText()[1], 0x07);
}

struct CgaCase {
  uint8_t select;
  uint32_t colours[4];
};

// Bits 0-3 background, bit 5 the set (2, 4, 6 or 3, 5, 7), bit 4 bright.
const CgaCase kCgaSelects[] = {
    {0x00, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}}, {0x01, {0x0000AA, 0x00AA00, 0xAA0000, 0xAA5500}},
    {0x18, {0x555555, 0x55FF55, 0xFF5555, 0xFFFF55}}, {0x21, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
    {0x3E, {0xFFFF55, 0x55FFFF, 0xFF55FF, 0xFFFFFF}}, {0x2F, {0xFFFFFF, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
};

TEST(Colours, CgaColourSelectGivesBackgroundSetAndIntensity) {
  for (const CgaCase& c : kCgaSelects) {
    VideoHardware v(AdapterKind::kCga);
    v.SetMode(0x04);
    // 0x1B is 00 01 10 11 in binary, two bits a pixel from the left, so the pixel at x has value
    // x. The select port is written afterwards, so the colours have to follow the register at
    // render time and not the moment of the write.
    v.WriteByte(0xB8000, 0x1B);  // pixels 0, 1, 2, 3
    v.PortOut(0x3D9, c.select);
    Frame f = Render(v);
    for (int value = 0; value < 4; ++value)
      EXPECT_EQ(f.At(value, 0), Hex(c.colours[value])) << "select " << int(c.select) << " value " << value;
  }
}

TEST(Colours, SixteenRgbiColoursInEgaAndTandy) {
  // One adapter kind runs both modes, so the same sixteen colours must come out of the planar and
  // the packed layout.
  for (uint8_t mode : {uint8_t(0x0D), uint8_t(0x09)}) {
    VideoHardware v(AdapterKind::kTandy1000);
    v.SetMode(mode);
    for (int c = 0; c < 16; ++c) v.PutPixel(c, 100, uint8_t(c));
    Frame f = Render(v);
    for (int c = 0; c < 16; ++c)
      EXPECT_EQ(f.At(c, 100), Hex(kRgbi[c])) << "mode " << int(mode) << " colour " << c;
  }
}

TEST(Colours, McgaDacScalesSixBitsToEightWithRounding) {
  VideoHardware v(AdapterKind::kVga);
  v.SetMode(0x13);
  const uint8_t entry[6] = {63, 32, 1, 21, 42, 0};
  // Loads two entries from index 200, three six-bit components each: 200 gets 63, 32, 1 and 201
  // gets 21, 42, 0.
  v.SetDac(200, 2, entry);
  // The DAC ports too: index then red, green, blue.
  v.PortOut(0x3C8, 7);
  for (uint8_t c : {10, 20, 30}) v.PortOut(0x3C9, c);
  v.WriteByte(0xA0000, 200);
  v.WriteByte(0xA0001, 201);
  v.WriteByte(0xA0002, 7);
  Frame f = Render(v);
  // Scaling is value * 255 / 63, rounded: 32 gives 129.5 and so 130, where cutting off would give
  // 129; likewise 20 gives 80.95 and so 81. DacEntry below still returns the six-bit values as
  // written.
  EXPECT_EQ(f.At(0, 0), (Rgb{255, 130, 4}));
  EXPECT_EQ(f.At(1, 0), (Rgb{85, 170, 0}));
  EXPECT_EQ(f.At(2, 0), (Rgb{40, 81, 121}));
  EXPECT_EQ(v.DacEntry(7), (std::array<uint8_t, 3>{10, 20, 30}));
}

// The count is taken afresh before each step, so each step has to move it by itself, or, for the
// read, leave it alone. The DAC step sends only the first of three components, and the count must
// have moved by then.
TEST(Colours, ChangeCountMovesOnVisibleWrites) {
  VideoHardware v(AdapterKind::kVga);
  v.SetMode(0x13);
  uint64_t before = v.ChangeCount();
  v.WriteByte(0xA0000 + 5, 1);
  EXPECT_GT(v.ChangeCount(), before);
  before = v.ChangeCount();
  v.PortOut(0x3C8, 1);
  v.PortOut(0x3C9, 5);
  EXPECT_GT(v.ChangeCount(), before);
  before = v.ChangeCount();
  (void)v.ReadByte(0xA0000 + 5);
  EXPECT_EQ(v.ChangeCount(), before);
}

// Text mode 01h: 40 x 25 cells of 8 x 8.
TEST(TextFrame, CellShowsGlyphInItsAttributeAndBlinkBitIsSteady) {
  VideoHardware v(AdapterKind::kVga);
  v.SetMode(0x01);
  v.cursorStart = 0x20;  // hidden
  // Row 2, column 5 covers pixels x 40 to 47 and y 16 to 23, the ranges scanned below.
  const uint32_t cell = 0xB8000 + (2 * 40 + 5) * 2;
  v.WriteByte(cell, 0xC4);      // horizontal line
  // 0x9E has bit 7 set, background 1 and foreground 14. If bit 7 were taken as a bright
  // background, the empty rows would be 0x5555FF and fail the comparison with 0x0000AA.
  v.WriteByte(cell + 1, 0x9E);  // blink, blue background, yellow
  Frame f = Render(v);
  int lineRows = 0;
  for (int y = 16; y < 24; ++y) {
    bool full = true, empty = true;
    for (int x = 40; x < 48; ++x) {
      full = full && f.At(x, y) == Hex(0xFFFF55);
      empty = empty && f.At(x, y) == Hex(0x0000AA);
    }
    // A row of this glyph is wholly foreground or wholly background; a mixed row would mean that
    // the line does not reach the cell's edges and would break between neighbours.
    EXPECT_TRUE(full || empty) << "row " << y;
    lineRows += full;
  }
  EXPECT_EQ(lineRows, 1);
  EXPECT_EQ(f.At(39, 19), Hex(0x000000));  // the next cell: a space on black
}

TEST(TextFrame, CursorUnderlinesItsCellUnlessHidden) {
  VideoHardware v(AdapterKind::kVga);
  v.SetMode(0x01);
  v.cursorRow = 24;
  v.cursorColumn = 39;
  Frame shown = Render(v);
  const int x = 39 * 8, y = 24 * 8;
  EXPECT_EQ(shown.At(x + 3, y + 5), Hex(0x000000));
  EXPECT_EQ(shown.At(x + 3, y + 6), Hex(0xAAAAAA));
  EXPECT_EQ(shown.At(x + 7, y + 7), Hex(0xAAAAAA));
  v.cursorStart = 0x20;
  v.cursorEnd = 0x20;
  EXPECT_EQ(Render(v).At(x + 3, y + 6), Hex(0x000000));
}

}  // namespace
