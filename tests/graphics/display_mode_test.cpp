// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing, detecting and entering the display modes; the CGA colour
// select value and cga.dat; the MCGA palette from vga.dat.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics/vga_palette.h"
#include "graphics_fixture.h"
#include "platform/hosting/platform_install.h"
#include "sound/speaker.h"

namespace {

using machine::AdapterKind;

// How many sound records one error tone leaves in the test host.
size_t ErrorToneRecords(TestHost& host) {
  // The count is measured rather than fixed, so the tests hold whatever number of records one tone
  // makes. The added records are cut off again, which lets a test call this in the same comparison
  // as host.sounds.size(), whichever side is evaluated first.
  const size_t before = host.sounds.size();
  PlayErrorTone();
  const size_t n = host.sounds.size() - before;
  host.sounds.resize(before);
  return n;
}

// Choice 0 leaves the mode to the detected adapter: 3 gives MCGA256, 2 gives EGA16, 1 gives
// TANDY16 and 0 gives CGA4. The PCjr is detected as 0 and so gets CGA4, although it can also be
// run in TANDY16.
TEST_F(GraphicsTest, AutomaticChoiceFollowsTheAdapter) {
  struct Case {
    AdapterKind adapter;
    uint8_t detected;
    DisplayMode mode;
  };
  const Case cases[] = {
      {AdapterKind::kVga, 3, MCGA256},   // reports 13h (and 0Dh) through 1Bh
      {AdapterKind::kEga, 2, EGA16},     // no 1Bh, colour EGA
      {AdapterKind::kEgaMono, 0, CGA4},  // monochrome EGA falls through
      {AdapterKind::kTandy1000, 1, TANDY16}, {AdapterKind::kPcJr, 0, CGA4}, {AdapterKind::kCga, 0, CGA4},
  };
  for (const Case& c : cases) {
    machine::MachineConfig config;
    config.adapter = c.adapter;
    Reconfigure(config);
    // Each round starts from the same mode, so the result of the previous adapter cannot carry
    // over.
    modeDescriptor.displayMode = EGA16;
    EXPECT_EQ(DetectDisplayAdapter(), c.detected) << int(c.adapter);
    ChooseDisplayMode(0);
    EXPECT_EQ(CurrentDisplayMode(), c.mode) << int(c.adapter);
  }
}

// The adapter stays the same for all seven cases, so an explicit choice from 1 to 4 must win over
// what the machine has. The values 5, -1 and 200 lie outside that range and must still end in a
// usable mode, MCGA256.
TEST_F(GraphicsTest, ExplicitChoicesAndOutOfRangeValues) {
  const struct {
    int16_t choice;
    DisplayMode mode;
  } cases[] = {{1, CGA4},    {2, EGA16},    {3, TANDY16},  {4, MCGA256},
               {5, MCGA256}, {-1, MCGA256}, {200, MCGA256}};
  for (const auto& c : cases) {
    ChooseDisplayMode(c.choice);
    EXPECT_EQ(CurrentDisplayMode(), c.mode) << c.choice;
  }
}

TEST_F(GraphicsTest, VideoBaseFollowsTheGraphicsModeOnly) {
  const struct {
    AdapterKind adapter;
    DisplayMode mode;
    uint16_t segment;
    uint8_t biosMode;
  } cases[] = {{AdapterKind::kEga, EGA16, 0xA000, 0x0D},
               {AdapterKind::kCga, CGA4, 0xB800, 0x04},
               {AdapterKind::kTandy1000, TANDY16, 0xB800, 0x09},
               {AdapterKind::kPcJr, TANDY16, 0x0800, 0x09},
               {AdapterKind::kVga, MCGA256, 0xA000, 0x13}};
  for (const auto& c : cases) {
    machine::MachineConfig config;
    config.adapter = c.adapter;
    Reconfigure(config);
    // This segment matches no expected value, so the check below passes only if EnterGraphicsMode
    // really sets the base.
    videoBase = FarPtr{0x1234, 0};
    modeDescriptor.displayMode = c.mode;
    EnterGraphicsMode();
    EXPECT_EQ(machine->video.Mode(), c.biosMode);
    EXPECT_EQ(videoBase.segment, c.segment) << int(c.adapter);
    // Going to a text mode must not move videoBase, because it describes where graphics are drawn.
    SetVideoMode(0x01);
    EXPECT_EQ(videoBase.segment, c.segment) << "text mode leaves the base";
  }
}

TEST_F(GraphicsTest, PcjrTandyModeDrawsAtSegment0800) {
  machine::MachineConfig config;
  config.adapter = AdapterKind::kPcJr;
  Reconfigure(config);
  modeDescriptor.displayMode = TANDY16;
  EnterGraphicsMode();
  SetColour(10);
  FillSpan(0, 0, 3);
  // Two pixels share a byte in this mode, so colour 10, or A in hex, fills both halves and gives
  // 0xAA. Pixel 3 then lies in the second byte and shows that the span went on past the first.
  EXPECT_EQ(machine->video.CgaMemory()[0], 0xAA);
  EXPECT_EQ(machine->video.PixelAt(3, 0), 10);
}

// The argument is the new value and not a step: 63 after 20 gives 63. Values wrap modulo 64, so 70
// becomes 6 and -10 becomes 54. The variable and the hardware register must agree after each call.
TEST_F(GraphicsTest, CgaColourSelectWrapsAndReachesTheRegister) {
  Enter(CGA4);
  EXPECT_EQ(machine->video.ColourSelect(), 1) << "applied on entering CGA4";
  const struct {
    int16_t value, result;
  } cases[] = {{-1, 63}, {64, 0}, {20, 20}, {63, 63}, {70, 6}, {-10, 54}};
  for (const auto& c : cases) {
    AdjustCgaColourSelect(c.value);
    EXPECT_EQ(cgaColourSelect, c.result) << c.value;
    EXPECT_EQ(machine->video.ColourSelect(), c.result) << c.value;
  }
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(GraphicsTest, CgaKeysOutsideCgaOnlySoundTheErrorTone) {
  Enter(EGA16);
  cgaColourSelect = 7;
  AdjustCgaColourSelect(8);
  SaveCgaColourSelect();
  EXPECT_EQ(cgaColourSelect, 7);
  // Both refused calls sound the tone once, so two tones' worth of records is expected. The colour
  // value stays at 7 and no file appears.
  EXPECT_EQ(host.sounds.size(), 2 * ErrorToneRecords(host));
  EXPECT_FALSE(BookFileExists("cga.dat"));
}

TEST_F(GraphicsTest, SavedCgaValueIsTwoLittleEndianBytes) {
  Enter(CGA4);
  AdjustCgaColourSelect(45);
  SaveCgaColourSelect();
  // 45 is 2D in hex, followed by a zero high byte. The explicit length 2 is needed because a plain
  // string literal would end at that zero.
  EXPECT_EQ(ReadBookFile("cga.dat"), std::string("\x2D\x00", 2));
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(GraphicsTest, CgaDatThatCannotBeWrittenSoundsTheErrorTone) {
  Enter(CGA4);
  // A directory that already has the file's name makes the write fail.
  std::filesystem::create_directory(bookDir / "cga.dat");
  SaveCgaColourSelect();
  EXPECT_EQ(host.sounds.size(), ErrorToneRecords(host));
  // Without this check the comparison above would also pass if the tone left no records at all, as
  // 0 equals 0.
  EXPECT_GT(host.sounds.size(), 0u);
}

// On a full disk the old cga.dat stays whole and F3 sounds the error tone.
TEST_F(GraphicsTest, CgaDatOnAFullDiskKeepsTheOldValue) {
  Enter(CGA4);
  AdjustCgaColourSelect(45);
  // The value takes two bytes, so with 0 bytes free nothing fits and with 1 only half of it would.
  // In both cases the earlier 05 00 must survive.
  for (long long freeBytes : {0, 1}) {
    WriteBookFile("cga.dat", std::string("\x05\x00", 2));
    // Records from the previous round would otherwise be counted as part of this one.
    host.sounds.clear();
    SetDiskFreeBytes(freeBytes);
    SaveCgaColourSelect();
    SetDiskFreeBytes(-1);
    EXPECT_EQ(ReadBookFile("cga.dat"), std::string("\x05\x00", 2)) << freeBytes;
    EXPECT_EQ(host.sounds.size(), ErrorToneRecords(host)) << freeBytes;
  }
}

TEST_F(GraphicsTest, McgaPaletteComesFromVgaDat) {
  std::string file(768, '\0');
  // DAC components have 6 bits, so the pattern stays within 0 to 63. Entry 100 starts at byte 300
  // and should read 44, 45, 46.
  for (int i = 0; i < 768; ++i) file[size_t(i)] = char(i % 64);
  // The file has to exist before Enter, since the palette is loaded as the mode is set.
  WriteBookFile("vga.dat", file);
  Enter(MCGA256);
  for (int entry : {0, 17, 100, 255}) {
    const auto rgb = machine->video.DacEntry(entry);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[size_t(k)], (3 * entry + k) % 64) << entry;
  }
}

// A missing or short vga.dat leaves no entry undefined: the entries it does
// not hold take the palette the book tool builds.
TEST_F(GraphicsTest, MissingOrShortVgaDatFallsBackToTheBuiltPalette) {
  uint8_t built[768];
  BuildVgaPalette(built);
  // No vga.dat has been written yet, so every entry checked here must come from the built palette.
  Enter(MCGA256);
  for (int entry : {0, 0x52, 255}) {
    const auto rgb = machine->video.DacEntry(entry);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rgb[size_t(k)], built[3 * entry + k]);
  }
  // 301 bytes hold entries 0 to 99 and one stray byte. That byte must not become the red of entry
  // 100, which is why built[300] is expected there.
  WriteBookFile("vga.dat", std::string(301, '\x01'));  // 100 whole entries
  // Setting mode 13h again loads the palette anew, this time from the short file.
  SetVideoMode(0x13);
  EXPECT_EQ(machine->video.DacEntry(99)[2], 1);
  EXPECT_EQ(machine->video.DacEntry(100)[0], built[300]);
  EXPECT_EQ(machine->video.DacEntry(255)[1], 63);
}

TEST(VgaPalette, PlainColoursAndBlends) {
  uint8_t table[768];
  BuildVgaPalette(table);
  // Plain colour c at c x 17, as the RGBI colours in 6 bits.
  const uint8_t kBrown[3] = {42, 21, 0}, kYellow[3] = {63, 63, 21};
  // Colour c blended with itself sits at 16 x c + c, which is c x 17. Brown, colour 6, is
  // therefore entry 102 and starts at byte 306.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(table[3 * 6 * 17 + k], kBrown[k]);
    EXPECT_EQ(table[3 * 14 * 17 + k], kYellow[k]);
  }
  for (int s = 0; s < 16; ++s)
    for (int f = 0; f < 16; ++f)
      for (int k = 0; k < 3; ++k) {
        const int a = table[3 * (16 * s + f) + k], b = table[3 * (16 * f + s) + k];
        ASSERT_EQ(a, b) << "a blend does not depend on the order";
        // Each component of a blend must lie between those of its two plain colours. When s equals
        // f both limits are the same, so the entry must be exactly the plain colour.
        const int lo = std::min(table[3 * 17 * s + k], table[3 * 17 * f + k]);
        const int hi = std::max(table[3 * 17 * s + k], table[3 * 17 * f + k]);
        ASSERT_TRUE(a >= lo && a <= hi);
      }
  // Black and white blend as the eye sees the checkerboard, not as 31.
  EXPECT_EQ(table[3 * 0x0F], 46);
}

TEST(VgaPalette, BookBuildWritesTheSameTable) {
  std::ifstream in(std::string(TINTAMO_BINARY_DIR) + "/book/vga.dat", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. If the file cannot be opened the vector is simply empty.
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint8_t table[768];
  BuildVgaPalette(table);
  // This must stop the test on a wrong size, because std::equal below reads as many bytes from
  // table as the file holds.
  ASSERT_EQ(file.size(), 768u) << "the book build makes vga.dat";
  EXPECT_TRUE(std::equal(file.begin(), file.end(), table));
}

}  // namespace
