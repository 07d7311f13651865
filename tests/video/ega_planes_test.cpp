// SPDX-License-Identifier: GPL-3.0-or-later
// EGA planar writes and reads against the documented Graphics Controller and
// Sequencer behaviour: each case sets the registers through the ports, loads
// the latches with one read and writes one byte.
#include <gtest/gtest.h>

#include <array>

#include "platform/machine/video_hardware.h"

using machine::AdapterKind;
using machine::VideoHardware;

namespace {

constexpr uint32_t kA000 = 0xA0000;
constexpr uint32_t kLatchSource = kA000 + 100;
// Offset 200 is the index used on the plane arrays below; both must change together.
constexpr uint32_t kTarget = kA000 + 200;
// The four latch bytes differ, so a result taken from the wrong plane's latch shows up.
constexpr std::array<uint8_t, 4> kLatches = {0xF0, 0x0F, 0xCC, 0x33};
constexpr uint8_t kOld = 0x5A;  // what the target held before the write

// Index first, then data: the data port writes whichever register was selected last.
void Seq(VideoHardware& v, uint8_t index, uint8_t value) {
  v.PortOut(0x3C4, index);
  v.PortOut(0x3C5, value);
}
void Gc(VideoHardware& v, uint8_t index, uint8_t value) {
  v.PortOut(0x3CE, index);
  v.PortOut(0x3CF, value);
}

// Fills one byte of each plane through Map Mask, with the mode's defaults.
void FillPlanes(VideoHardware& v, uint32_t address, std::array<uint8_t, 4> bytes) {
  // Opens one plane at a time so that each gets its own byte. The bytes arrive unchanged only in
  // write mode 0 with no rotation, function or set/reset and a full Bit Mask, so this has to run
  // before a test changes those registers. It leaves the four planes open.
  for (int p = 0; p < 4; ++p) {
    Seq(v, 2, uint8_t(1 << p));
    v.WriteByte(address, bytes[p]);
  }
  Seq(v, 2, 0x0F);
}

struct WriteCase {
  const char* name;
  // Register values as written to the ports; in setReset, enableSetReset and mapMask bit p belongs
  // to plane p. With setReset 05h and enableSetReset 03h, plane 0 becomes FFh and plane 1 becomes
  // 00h, while planes 2 and 3 take the processor's byte.
  uint8_t writeMode, dataRotate, bitMask, mapMask, setReset, enableSetReset, cpu;
  // The expected bytes follow from rotating, applying the function, then merging by Bit Mask. Byte
  // FFh under mask 0Fh on plane 2 gives 0Fh from the data and C0h from latch CCh, so CFh. Byte 0Fh
  // rotated by 4 is F0h, and XOR with latch F0h gives 00h.
  std::array<uint8_t, 4> planes;
};

// Data Rotate: bits 0-2 the count, bits 3-4 the function (08h AND, 10h OR,
// 18h XOR). Latches F0 0F CC 33; target planes held 5A.
const WriteCase kWrites[] = {
    {"mode0 replace", 0, 0x00, 0xFF, 0x0F, 0, 0, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
    {"mode0 map mask keeps planes 1 and 3", 0, 0x00, 0xFF, 0x05, 0, 0, 0xA5, {0xA5, kOld, 0xA5, kOld}},
    {"mode0 map mask 0 writes nothing", 0, 0x00, 0xFF, 0x00, 0, 0, 0xA5, {kOld, kOld, kOld, kOld}},
    {"mode0 rotate 4", 0, 0x04, 0xFF, 0x0F, 0, 0, 0x12, {0x21, 0x21, 0x21, 0x21}},
    {"mode0 rotate 1 wraps bit 0", 0, 0x01, 0xFF, 0x0F, 0, 0, 0x01, {0x80, 0x80, 0x80, 0x80}},
    {"mode0 bit mask takes latch bits", 0, 0x00, 0x0F, 0x0F, 0, 0, 0xFF, {0xFF, 0x0F, 0xCF, 0x3F}},
    {"mode0 bit mask 0 rewrites the latches", 0, 0x00, 0x00, 0x0F, 0, 0, 0xFF, {0xF0, 0x0F, 0xCC, 0x33}},
    {"mode0 AND", 0, 0x08, 0xFF, 0x0F, 0, 0, 0x3C, {0x30, 0x0C, 0x0C, 0x30}},
    {"mode0 OR", 0, 0x10, 0xFF, 0x0F, 0, 0, 0x3C, {0xFC, 0x3F, 0xFC, 0x3F}},
    {"mode0 XOR", 0, 0x18, 0xFF, 0x0F, 0, 0, 0xFF, {0x0F, 0xF0, 0x33, 0xCC}},
    {"mode0 rotate before function", 0, 0x1C, 0xFF, 0x0F, 0, 0, 0x0F, {0x00, 0xFF, 0x3C, 0xC3}},
    {"mode0 set/reset only where enabled", 0, 0x00, 0xFF, 0x0F, 0x05, 0x03, 0x81, {0xFF, 0x00, 0x81, 0x81}},
    {"mode0 set/reset ignores rotate", 0, 0x03, 0xFF, 0x0F, 0x0A, 0x0F, 0x55, {0x00, 0xFF, 0x00, 0xFF}},
    {"mode0 set/reset XOR under bit mask", 0, 0x18, 0xF0, 0x0F, 0x0F, 0x0F, 0x00, {0x00, 0xFF, 0x3C, 0xC3}},
    {"mode0 set/reset with map mask", 0, 0x00, 0xFF, 0x06, 0x0F, 0x0F, 0x00, {kOld, 0xFF, 0xFF, kOld}},
    {"mode1 copies latches, ignores mask and function",
     1,
     0x18,
     0x00,
     0x0F,
     0x0F,
     0x0F,
     0x00,
     {0xF0, 0x0F, 0xCC, 0x33}},
    {"mode1 honours map mask", 1, 0x00, 0xFF, 0x0E, 0, 0, 0x00, {kOld, 0x0F, 0xCC, 0x33}},
    {"mode2 colour bits fill planes", 2, 0x00, 0xFF, 0x0F, 0, 0, 0x06, {0x00, 0xFF, 0xFF, 0x00}},
    {"mode2 under bit mask", 2, 0x00, 0x81, 0x0F, 0, 0, 0x09, {0xF1, 0x0E, 0x4C, 0xB3}},
    {"mode2 OR", 2, 0x10, 0xFF, 0x0F, 0, 0, 0x05, {0xFF, 0x0F, 0xFF, 0x33}},
    {"mode2 AND", 2, 0x08, 0xFF, 0x0F, 0, 0, 0x0C, {0x00, 0x00, 0xCC, 0x33}},
    {"mode2 XOR", 2, 0x18, 0xFF, 0x0F, 0, 0, 0x03, {0x0F, 0xF0, 0xCC, 0x33}},
    {"mode2 ignores rotate and set/reset", 2, 0x02, 0xFF, 0x0F, 0x0E, 0x0F, 0x01, {0xFF, 0x00, 0x00, 0x00}},
    {"mode2 with map mask", 2, 0x00, 0xFF, 0x09, 0, 0, 0x0F, {0xFF, kOld, kOld, 0xFF}},
};

class EgaWriteTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EgaWriteTable, PlaneBytesAndLatches) {
  const WriteCase& c = GetParam();
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  // The planes are filled while the mode's defaults still hold. The read of the latch source comes
  // after both fills and before the registers change.
  FillPlanes(v, kLatchSource, kLatches);
  FillPlanes(v, kTarget, {kOld, kOld, kOld, kOld});
  (void)v.ReadByte(kLatchSource);
  // Checks the starting state first, because a wrong latch would make each later mismatch
  // misleading.
  for (int p = 0; p < 4; ++p) ASSERT_EQ(v.Latch(p), kLatches[p]);

  Gc(v, 5, c.writeMode);
  Gc(v, 3, c.dataRotate);
  Gc(v, 8, c.bitMask);
  Gc(v, 0, c.setReset);
  Gc(v, 1, c.enableSetReset);
  Seq(v, 2, c.mapMask);
  v.WriteByte(kTarget, c.cpu);

  // A plane closed by Map Mask must still hold 5Ah.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Plane(p)[200], c.planes[p]) << "plane " << p;
  // A write never loads the latches.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Latch(p), kLatches[p]) << "latch " << p;
}

INSTANTIATE_TEST_SUITE_P(Cases, EgaWriteTable, ::testing::ValuesIn(kWrites), [](const auto& info) {
  std::string n;
  // gtest accepts only letters, digits and underscores in these names, so "mode0 rotate 4" becomes
  // "mode0_rotate_4". Two case names that differ in punctuation alone would collide. The cast is
  // needed because isalnum is undefined for negative char values.
  for (const char* s = info.param.name; *s; ++s) n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
  return n;
});

TEST(EgaReads, ReadMapSelectChoosesThePlaneAndEveryReadLoadsAllLatches) {
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  // Each byte is 11h shifted left by the plane number, which lets the loop compute what it
  // expects.
  FillPlanes(v, kA000 + 10, {0x11, 0x22, 0x44, 0x88});
  FillPlanes(v, kA000 + 11, {0x01, 0x02, 0x03, 0x04});
  for (uint8_t map = 0; map < 4; ++map) {
    Gc(v, 4, map);
    EXPECT_EQ(v.ReadByte(kA000 + 10), uint8_t(0x11 << map));
  }
  // A 16-bit read is two byte reads: the latches hold the second byte.
  (void)v.ReadByte(kA000 + 10);
  (void)v.ReadByte(kA000 + 11);
  EXPECT_EQ(v.Latch(0), 0x01);
  EXPECT_EQ(v.Latch(3), 0x04);
}

TEST(EgaReads, LatchCopyMovesAByteOfAllPlanes) {
  // The program's way of copying screen bytes: read, then write in mode 1.
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  FillPlanes(v, kA000 + 8002, {0x12, 0x34, 0x56, 0x78});
  // Set after the fill, since in mode 1 a write stores the latches and ignores the processor's
  // byte. That is also why EEh must not appear in the target.
  Gc(v, 5, 1);
  (void)v.ReadByte(kA000 + 8002);
  v.WriteByte(kA000 + 5, 0xEE);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Plane(p)[5], v.Plane(p)[8002]);
}

TEST(EgaPorts, DataPortWritesTheLastSelectedRegister) {
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  // The index stays selected between data writes, so the second value replaces the first in the
  // same register.
  v.PortOut(0x3CE, 8);
  v.PortOut(0x3CF, 0x0F);
  v.PortOut(0x3CF, 0x3C);  // again, without a new index
  EXPECT_EQ(v.GraphicsRegister(8), 0x3C);
  EXPECT_EQ(v.PortIn(0x3CF), 0x3C);
  v.PortOut(0x3C4, 2);
  v.PortOut(0x3C5, 0x01);
  v.PortOut(0x3C5, 0x04);
  EXPECT_EQ(v.SequencerRegister(2), 0x04);
  EXPECT_EQ(v.GraphicsRegister(0), 0x00);  // untouched by the data writes
}

TEST(EgaPorts, ModeSetRestoresDefaultsAndClearsThePlanes) {
  VideoHardware v(AdapterKind::kEga);
  v.SetMode(0x0D);
  // Filled before the registers are changed, because the fill relies on their defaults.
  FillPlanes(v, kA000 + 12000, {1, 2, 3, 4});
  Gc(v, 5, 2);
  Gc(v, 3, 0x18);
  Gc(v, 8, 0x01);
  Gc(v, 1, 0x0F);
  // Leaves planes 2 and 3 closed, so the mode set has to clear them regardless of Map Mask.
  Seq(v, 2, 0x03);
  v.SetMode(0x0D);
  EXPECT_EQ(v.SequencerRegister(2), 0x0F);
  EXPECT_EQ(v.GraphicsRegister(1), 0x00);
  EXPECT_EQ(v.GraphicsRegister(3), 0x00);
  EXPECT_EQ(v.GraphicsRegister(5), 0x00);
  EXPECT_EQ(v.GraphicsRegister(8), 0xFF);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(v.Plane(p)[12000], 0);
}

}  // namespace
