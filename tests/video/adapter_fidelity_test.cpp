// The adapters against the documented hardware and BIOS: read mode 1's
// colour compare, the register state a mode set leaves, the index decoding,
// mode 13h's default colours, and what each machine shows of the modes and
// the colour select port.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/video_hardware.h"

using machine::AdapterKind;
using machine::VideoHardware;

namespace {

constexpr uint32_t kA000 = 0xA0000;

void Seq(VideoHardware& v, uint8_t index, uint8_t value) {
  v.PortOut(0x3C4, index);
  v.PortOut(0x3C5, value);
}
void Gc(VideoHardware& v, uint8_t index, uint8_t value) {
  v.PortOut(0x3CE, index);
  v.PortOut(0x3CF, value);
}

// Planes F0 CC AA FF: the eight pixels, left to right, have the colours
// 15 11 13 9 14 10 12 8.
constexpr std::array<uint8_t, 4> kPlanes = {0xF0, 0xCC, 0xAA, 0xFF};

struct CompareCase {
  uint8_t colourCompare, dontCare, expected;
};
const CompareCase kCompares[] = {
    {0x0F, 0x0F, 0x80},  // colour 15: the leftmost pixel
    {0x08, 0x0F, 0x01},  // colour 8: the rightmost
    {0x05, 0x0F, 0x00},  // colour 5: none
    {0x00, 0x00, 0xFF},  // no plane counts: every pixel matches
    {0x01, 0x01, 0xF0},  // plane 0 alone, set
    {0x00, 0x01, 0x0F},  // plane 0 alone, clear
    {0x09, 0x09, 0xF0},  // planes 0 and 3 set
    {0x02, 0x0A, 0x00},  // plane 1 set and plane 3 clear: none
    {0x0B, 0x0E, 0x44},  // planes 1-3 as 1, 0, 1: colours 11 and 10
    {0xF5, 0xFF, 0x00},  // the registers' high bits do not count
    {0xFA, 0xF0, 0xFF},  // nor in Colour Don't Care
};

TEST(ReadMode1, ColourCompareUnderColourDontCare) {
  for (const CompareCase& c : kCompares) {
    VideoHardware v(AdapterKind::kEga);
    v.SetMode(0x0D);
    for (int p = 0; p < 4; ++p) {
      Seq(v, 2, uint8_t(1 << p));
      v.WriteByte(kA000 + 300, kPlanes[size_t(p)]);
    }
    Seq(v, 2, 0x0F);
    Gc(v, 5, 0x08);
    Gc(v, 4, 3);  // Read Map Select plays no part in read mode 1
    Gc(v, 2, c.colourCompare);
    Gc(v, 7, c.dontCare);
    EXPECT_EQ(v.ReadByte(kA000 + 300), c.expected)
        << "compare " << int(c.colourCompare) << " don't care " << int(c.dontCare);
    // The read loaded the latches as any read does.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Latch(p), kPlanes[size_t(p)]);
  }
}

TEST(EgaModeSet, LeavesTheGraphicsIndexAtTheBitMask) {
  // The BIOS loads the Graphics Controller registers 0 to 8 in order, so a
  // write to the data port alone reaches the Bit Mask.
  VideoHardware v(AdapterKind::kEga);
  Gc(v, 5, 0x02);
  v.SetMode(0x0D);
  EXPECT_EQ(v.PortIn(0x3CE), 0x08);
  v.PortOut(0x3CF, 0x3C);
  EXPECT_EQ(v.GraphicsRegister(8), 0x3C);
  EXPECT_EQ(v.GraphicsRegister(5), 0x00);
}

struct IndexCase {
  uint16_t indexPort;
  uint8_t index;
  int reaches;  // the register the data write lands in, or -1 for none
};
// The Sequencer's index keeps three bits and has registers 0-4, the
// Graphics Controller's four bits and registers 0-8; the other indices
// select none.
const IndexCase kIndices[] = {
    {0x3C4, 0x02, 2}, {0x3C4, 0x0A, 2}, {0x3C4, 0x05, -1}, {0x3C4, 0x12, 2},  {0x3C4, 0x0F, -1},
    {0x3C4, 0x1C, 4}, {0x3CE, 0x08, 8}, {0x3CE, 0x09, -1}, {0x3CE, 0x0F, -1}, {0x3CE, 0x18, 8},
};

TEST(EgaIndexDecoding, OnlyTheIndicesOfExistingRegistersSelectOne) {
  for (const IndexCase& c : kIndices) {
    VideoHardware v(AdapterKind::kVga);
    v.SetMode(0x0D);
    const bool sequencer = c.indexPort == 0x3C4;
    auto reg = [&](int i) { return sequencer ? v.SequencerRegister(i) : v.GraphicsRegister(i); };
    const int count = sequencer ? 5 : 9;
    std::vector<uint8_t> before;
    for (int i = 0; i < count; ++i) before.push_back(reg(i));
    v.PortOut(c.indexPort, c.index);
    v.PortOut(uint16_t(c.indexPort + 1), 0x5A);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(reg(i), i == c.reaches ? 0x5A : before[size_t(i)])
          << "port " << c.indexPort << " index " << int(c.index) << " register " << i;
    EXPECT_EQ(v.PortIn(uint16_t(c.indexPort + 1)), c.reaches < 0 ? 0xFF : 0x5A);
  }
}

// A 16-bit OUT to an index port selects the register it writes, so a lone
// byte to the data port afterwards lands there too, whatever the index was
// before; both through the machine's own 16-bit path and as the two byte
// OUTs it stands for (port tracing on).
TEST(EgaIndexDecoding, DataWriteAfterA16BitOutReachesTheRegisterItSelected) {
  struct Case {
    uint16_t indexPort;
    uint8_t earlierIndex;
    uint16_t word;  // index in the low byte, value in the high byte
    uint8_t lone;   // then written to the data port alone
    int reaches;    // the register both land in, or -1 for none
  } cases[] = {
      {0x3C4, 4, 0x0F02, 0x01, 2},  {0x3C4, 2, 0x0E04, 0x06, 4},  {0x3C4, 4, 0x0F0A, 0x03, 2},
      {0x3C4, 2, 0x0F07, 0x05, -1}, {0x3CE, 5, 0xFF08, 0x81, 8},  {0x3CE, 8, 0x0205, 0x00, 5},
      {0x3CE, 8, 0x0018, 0x3C, 8},  {0x3CE, 8, 0x000B, 0x3C, -1},
  };
  for (const Case& c : cases)
    for (const bool traced : {false, true}) {
      machine::MachineConfig config;
      config.adapter = AdapterKind::kEga;
      machine::Machine m(config);
      m.video.SetMode(0x0D);
      const bool sequencer = c.indexPort == 0x3C4;
      auto reg = [&](int i) {
        return sequencer ? m.video.SequencerRegister(i) : m.video.GraphicsRegister(i);
      };
      const int count = sequencer ? 5 : 9;
      std::vector<uint8_t> before;
      for (int i = 0; i < count; ++i) before.push_back(reg(i));
      m.tracePorts = traced;
      m.PortOut(c.indexPort, c.earlierIndex);
      m.PortOut16(c.indexPort, c.word);
      if (c.reaches >= 0) {
        EXPECT_EQ(reg(c.reaches), c.word >> 8) << "the 16-bit OUT's own write";
      }
      m.PortOut(uint16_t(c.indexPort + 1), c.lone);
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(reg(i), i == c.reaches ? c.lone : before[size_t(i)])
            << "port " << c.indexPort << " word " << c.word << " register " << i << (traced ? " traced" : "");
    }
}

// A CGA's 16 KiB appear twice in the 32 KiB window at B800h; the Tandy
// mode, on any machine, and the other adapters keep 32 KiB there.
TEST(CgaMemory, SixteenKiBSeenTwiceOnACgaOnly) {
  struct Case {
    AdapterKind adapter;
    uint8_t mode;
    uint32_t writeAt, readAt;  // offsets from B800:0000
    bool same;                 // the read sees the byte written
  } cases[] = {
      {AdapterKind::kCga, 0x04, 0x4000, 0x0000, true},
      {AdapterKind::kCga, 0x04, 0x1234, 0x5234, true},
      {AdapterKind::kCga, 0x04, 0x7FFF, 0x3FFF, true},
      {AdapterKind::kCga, 0x03, 0x4F9F, 0x0F9F, true},
      {AdapterKind::kCga, 0x09, 0x4000, 0x0000, false},
      {AdapterKind::kTandy1000, 0x04, 0x4000, 0x0000, false},
      {AdapterKind::kPcJr, 0x04, 0x4000, 0x0000, false},
      {AdapterKind::kEga, 0x04, 0x4000, 0x0000, false},
      {AdapterKind::kVga, 0x04, 0x4000, 0x0000, false},
  };
  for (const Case& c : cases) {
    VideoHardware v(c.adapter);
    v.SetMode(c.mode);
    const uint8_t before = v.ReadByte(VideoHardware::kCgaBase + c.readAt);
    v.WriteByte(VideoHardware::kCgaBase + c.writeAt, uint8_t(before ^ 0x5A));
    EXPECT_EQ(v.ReadByte(VideoHardware::kCgaBase + c.readAt), c.same ? before ^ 0x5A : before)
        << "adapter " << int(c.adapter) << " mode " << int(c.mode) << " write " << c.writeAt;
  }
  // A string operation across the end of the 16 KiB wraps to their start.
  VideoHardware v(AdapterKind::kCga);
  v.SetMode(0x04);
  v.FillBytes(VideoHardware::kCgaBase + 0x3FF8, 0x77, 16);
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(v.CgaMemory()[0x3FF8 + i], 0x77) << i;
    EXPECT_EQ(v.CgaMemory()[i], 0x77) << i;
  }
}

// The mode 04h set clears the 16 KiB the mode shows, whatever the mode
// before left there; on a CGA that is all the window reads back.
TEST(CgaMemory, Mode04SetClearsIt) {
  for (const uint8_t before : {uint8_t(0x03), uint8_t(0x09), uint8_t(0x04)}) {
    VideoHardware v(AdapterKind::kCga);
    v.SetMode(before);
    v.FillBytes(VideoHardware::kCgaBase, 0xA5, VideoHardware::kCgaSize);
    v.SetMode(0x04);
    for (uint32_t offset = 0; offset < VideoHardware::kCgaSize; offset += 0x3FF)
      ASSERT_EQ(v.ReadByte(VideoHardware::kCgaBase + offset), 0)
          << "mode " << int(before) << " offset " << offset;
    EXPECT_EQ(v.ReadByte(VideoHardware::kCgaBase + 0x7FFF), 0);
    std::vector<uint8_t> rgb(320 * 200 * 3);
    v.RenderFrame(rgb.data());
    EXPECT_EQ(rgb, std::vector<uint8_t>(rgb.size(), 0)) << "mode " << int(before);
  }
}

TEST(McgaModeSet, LoadsTheVgaDefaultColourTable) {
  struct Entry {
    int index;
    std::array<uint8_t, 3> rgb;
  };
  const Entry kEntries[] = {
      {0, {0, 0, 0}},      {6, {42, 21, 0}},    {15, {63, 63, 63}},  {16, {0, 0, 0}},     {17, {5, 5, 5}},
      {23, {24, 24, 24}},  {31, {63, 63, 63}},  {32, {0, 0, 63}},    {33, {16, 0, 63}},   {36, {63, 0, 63}},
      {37, {63, 0, 47}},   {40, {63, 0, 0}},    {41, {63, 16, 0}},   {44, {63, 63, 0}},   {45, {47, 63, 0}},
      {48, {0, 63, 0}},    {52, {0, 63, 63}},   {55, {0, 16, 63}},   {56, {31, 31, 63}},  {57, {39, 31, 63}},
      {80, {45, 45, 63}},  {83, {58, 45, 63}},  {104, {0, 0, 28}},   {105, {7, 0, 28}},   {128, {14, 14, 28}},
      {152, {20, 20, 28}}, {153, {22, 20, 28}}, {176, {0, 0, 16}},   {177, {4, 0, 16}},   {200, {8, 8, 16}},
      {224, {11, 11, 16}}, {226, {13, 11, 16}}, {227, {15, 11, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},
      {255, {0, 0, 0}},
  };
  VideoHardware v(AdapterKind::kVga);
  const uint8_t grey[3] = {30, 30, 30};
  v.SetMode(0x13);
  v.SetDac(100, 1, grey);
  v.SetMode(0x13);  // a mode set loads the table again
  for (const Entry& e : kEntries) EXPECT_EQ(v.DacEntry(e.index), e.rgb) << "entry " << e.index;
}

struct ModeCase {
  AdapterKind adapter;
  uint8_t mode;
};

TEST(ModesTheCardLacks, AreStillEnteredAndShown) {
  // A display choice the machine lacks (MCGA on a CGA, EGA on a Tandy, Tandy
  // on a VGA) still shows the picture the program draws.
  const ModeCase kCases[] = {
      {AdapterKind::kCga, 0x13},       {AdapterKind::kCga, 0x0D},  {AdapterKind::kCga, 0x09},
      {AdapterKind::kTandy1000, 0x0D}, {AdapterKind::kPcJr, 0x13}, {AdapterKind::kEga, 0x13},
      {AdapterKind::kEgaMono, 0x04},   {AdapterKind::kVga, 0x09},
  };
  for (const ModeCase& c : kCases) {
    VideoHardware v(c.adapter);
    v.SetMode(c.mode);
    EXPECT_EQ(v.Mode(), c.mode);
    v.PutPixel(100, 50, 1);
    std::vector<uint8_t> rgb(320 * 200 * 3);
    v.RenderFrame(rgb.data());
    const uint8_t* lit = &rgb[(50 * 320 + 100) * 3];
    const uint8_t* dark = &rgb[(50 * 320 + 101) * 3];
    EXPECT_NE(std::vector<uint8_t>(lit, lit + 3), std::vector<uint8_t>(dark, dark + 3))
        << "mode " << int(c.mode) << " on adapter " << int(c.adapter);
  }
}

TEST(ColourSelectPort, ActsInMode04OnEveryCardAndOnlyThere) {
  // Kept on the EGA and VGA too, which have no such register, because the
  // program's F1-F3 colour sets work only through it.
  for (AdapterKind a : {AdapterKind::kCga, AdapterKind::kTandy1000, AdapterKind::kPcJr, AdapterKind::kEga,
                        AdapterKind::kVga}) {
    VideoHardware v(a);
    v.SetMode(0x04);
    std::vector<uint8_t> rgb(320 * 200 * 3);
    v.RenderFrame(rgb.data());
    EXPECT_EQ(rgb[2], 0x00) << int(a);  // black at the mode set (30h)
    v.PortOut(0x3D9, 0x01);
    v.RenderFrame(rgb.data());
    EXPECT_EQ(rgb[2], 0xAA) << int(a);  // blue background
  }
  // In the EGA's own mode the port changes nothing on the screen.
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  std::vector<uint8_t> before(320 * 200 * 3), after(320 * 200 * 3);
  v.RenderFrame(before.data());
  v.PortOut(0x3D9, 0x0F);
  v.RenderFrame(after.data());
  EXPECT_EQ(before, after);
}

}  // namespace
