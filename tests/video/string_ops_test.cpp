// SPDX-License-Identifier: GPL-3.0-or-later
// The string operations on video memory against the single reads and writes
// they stand for: two machines start alike, one runs the bulk operation, the
// other the byte accesses in order, and memory, latches and counters must
// come out the same, for every write mode and register setting.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "platform/memory.h"

using machine::AdapterKind;
using machine::Machine;

namespace {

// Fill and copy only write. Exchange reads each byte before overwriting it, and xor reads and
// writes back, so on the EGA these two also reload the latches.
enum class Op { kFillBytes, kFillWords, kExchangeBytes, kXorWords, kCopyBytes };
constexpr Op kOps[] = {Op::kFillBytes, Op::kFillWords, Op::kExchangeBytes, Op::kXorWords, Op::kCopyBytes};
const char* Name(Op op) {
  switch (op) {
    case Op::kFillBytes:
      return "FillBytes";
    case Op::kFillWords:
      return "FillWords";
    case Op::kExchangeBytes:
      return "ExchangeBytes";
    case Op::kCopyBytes:
      return "CopyBytes";
    default:
      return "XorWords";
  }
}

// The two bytes differ, so swapped halves of a word would show. Byte operations use the low one,
// C3h.
constexpr uint16_t kValue = 0x5AC3;

// The bytes CopyBytes writes: a different one at every position.
const std::vector<uint8_t> kSource = [] {
  // 37 is odd, so i x 37 + 11 takes 256 different values modulo 256. A copy must not ask for more
  // than these 256 bytes.
  std::vector<uint8_t> bytes(256);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + 11);
  return bytes;
}();

// The count is in units of the operation: for the word operations it stands for twice as many
// bytes.
void Bulk(Machine& m, Op op, uint32_t linear, uint32_t count) {
  switch (op) {
    case Op::kFillBytes:
      return m.FillBytes(linear, uint8_t(kValue), count);
    case Op::kFillWords:
      return m.FillWords(linear, kValue, count);
    case Op::kExchangeBytes:
      return m.ExchangeBytes(linear, uint8_t(kValue), count);
    case Op::kXorWords:
      return m.XorWords(linear, kValue, count);
    case Op::kCopyBytes:
      return m.CopyBytes(linear, kSource.data(), count);
  }
}

// The reference that the bulk operations are measured against. The order of reads and writes here
// is part of the expected result, because a read changes the EGA latches.
void Singles(Machine& m, Op op, uint32_t linear, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    switch (op) {
      case Op::kFillBytes:
        m.WriteByte(linear + i, uint8_t(kValue));
        break;
      case Op::kFillWords:
        // Words go out low byte first, as the processor stores them.
        m.WriteByte(linear + 2 * i, uint8_t(kValue));
        m.WriteByte(linear + 2 * i + 1, uint8_t(kValue >> 8));
        break;
      case Op::kExchangeBytes:
        // The value is dropped; the read is there to load the latches that the write may combine
        // with.
        m.ReadByte(linear + i);
        m.WriteByte(linear + i, uint8_t(kValue));
        break;
      case Op::kXorWords: {
        // Both bytes are read before either is written, so both writes combine with the latches of
        // the second byte. Reading and writing byte by byte would give other plane contents.
        const uint8_t a = m.ReadByte(linear + 2 * i), b = m.ReadByte(linear + 2 * i + 1);
        m.WriteByte(linear + 2 * i, uint8_t(a ^ kValue));
        m.WriteByte(linear + 2 * i + 1, uint8_t(b ^ (kValue >> 8)));
        break;
      }
      case Op::kCopyBytes:
        m.WriteByte(linear + i, kSource[i]);
        break;
    }
  }
}

// A machine in `mode` whose video memory, and the memory after it, hold a
// byte pattern that differs from byte to byte and plane to plane.
std::unique_ptr<Machine> Prepared(AdapterKind adapter, uint8_t mode) {
  machine::MachineConfig config;
  config.adapter = adapter;
  auto m = std::make_unique<Machine>(config);
  // The mode comes first, since setting it clears the planes and resets the registers that the
  // fill depends on.
  m->video.SetMode(mode);
  for (int p = 0; p < 4; ++p) {
    m->PortOut(0x3C4, 2);
    m->PortOut(0x3C5, uint8_t(1 << p));
    // The term i >> 8 shifts the pattern from one 256-byte block to the next, so an access that is
    // off by 256 is noticed too.
    for (uint32_t i = 0; i < 0x10000; ++i) m->WriteByte(0xA0000 + i, uint8_t(i * 7 + p * 61 + (i >> 8)));
  }
  // Index 2 is still selected, so the data port alone opens the four planes again.
  m->PortOut(0x3C5, 0x0F);
  for (uint32_t i = 0; i < 0x10000; ++i) m->WriteByte(0xB0000 + i, uint8_t(i * 13 + (i >> 7)));
  // Gives the bytes just above the video area known contents, for ranges that run past C0000h.
  for (uint32_t i = 0; i < 0x100; ++i) m->WriteByte(0xC0000 + i, uint8_t(i * 5));
  // Covers the 32 KiB from 08000h and 256 bytes more, up to 100FFh, for ranges that run past
  // 10000h.
  for (uint32_t i = 0; i < 0x8100; ++i) m->WriteByte(0x08000 + i, uint8_t(i * 3 + 1));
  return m;
}

void Registers(Machine& m, uint8_t writeMode, uint8_t rotate, uint8_t bitMask, uint8_t mapMask,
               uint8_t enableSetReset) {
  // Set/reset stays at 06h while its enable bits vary. With enable 0Bh, plane 1 is set and planes
  // 0 and 3 are cleared, while plane 2 still takes the processor's byte.
  const uint8_t gc[][2] = {{5, writeMode}, {3, rotate}, {8, bitMask}, {0, 0x06}, {1, enableSetReset}};
  for (const auto& r : gc) {
    m.PortOut(0x3CE, r[0]);
    m.PortOut(0x3CF, r[1]);
  }
  m.PortOut(0x3C4, 2);
  m.PortOut(0x3C5, mapMask);
}

// Everything the two machines could differ in after the operation.
void ExpectSame(const Machine& a, const Machine& b, const std::string& what) {
  const machine::VideoHardware& u = a.video;
  const machine::VideoHardware& v = b.video;
  for (int p = 0; p < 4; ++p) {
    ASSERT_EQ(0, std::memcmp(u.Plane(p), v.Plane(p), 0x10000)) << what << " plane " << p;
    ASSERT_EQ(u.Latch(p), v.Latch(p)) << what << " latch " << p;
  }
  ASSERT_EQ(0, std::memcmp(u.LinearMemory(), v.LinearMemory(), 0x10000)) << what;
  ASSERT_EQ(0, std::memcmp(u.CgaMemory(), v.CgaMemory(), 0x8000)) << what;
  ASSERT_EQ(0, std::memcmp(u.MonoText(), v.MonoText(), 0x1000)) << what;
  // These two stretches lie outside the video arrays and catch writes past the end of a window.
  for (uint32_t i = 0; i < 0x100; ++i)
    ASSERT_EQ(a.memory.Read(0xC0000 + i), b.memory.Read(0xC0000 + i)) << what;
  for (uint32_t i = 0x10000; i < 0x10100; ++i) ASSERT_EQ(a.memory.Read(i), b.memory.Read(i)) << what;
  // The change counters must agree as well, so a bulk operation has to count as many changes as
  // the single writes do.
  ASSERT_EQ(u.ChangeCount(), v.ChangeCount()) << what;
}

// Ranges of the planar window: inside it, at its very end, and one that runs
// on into the monochrome memory at B0000h.
struct Range {
  uint32_t linear, count;
};
// Counts are in bytes or words depending on the operation. From FFF0h, 8 words end exactly at
// FFFFh, while 20 bytes run 4 bytes into B0000h and 20 words run 24 bytes into it.
constexpr Range kPlanarRanges[] = {
    {0xA0000 + 37, 23}, {0xA0000 + 0xFFF0, 8}, {0xA0000 + 0xFFF0, 20}, {0xA0000, 1}};

TEST(StringOps, EgaEqualsSingleAccessesForEveryWriteModeAndRegister) {
  // One pair of machines throughout: they must still agree after every case.
  auto bulk = Prepared(AdapterKind::kEga, 0x0D);
  auto single = Prepared(AdapterKind::kEga, 0x0D);
  // The rotate values cover the four functions: 00h replaces, 03h replaces after rotating by 3,
  // 08h is AND, 11h is OR after rotating by 1, and 18h is XOR. With the other loops this makes
  // 3200 cases.
  for (uint8_t writeMode = 0; writeMode < 4; ++writeMode)
    for (uint8_t rotate : {0x00, 0x03, 0x08, 0x11, 0x18})
      for (uint8_t bitMask : {0xFF, 0x3C})
        for (uint8_t mapMask : {0x0F, 0x05})
          for (uint8_t enableSetReset : {0x00, 0x0B})
            for (Op op : kOps)
              for (const Range& r : kPlanarRanges) {
                // Names the full register setting, since a failure message would otherwise not
                // tell which of the nested cases it came from.
                const std::string what = std::string(Name(op)) + " mode " + std::to_string(writeMode) +
                                         " rotate " + std::to_string(rotate) + " mask " +
                                         std::to_string(bitMask) + " map " + std::to_string(mapMask) +
                                         " esr " + std::to_string(enableSetReset) + " at " +
                                         std::to_string(r.linear) + "+" + std::to_string(r.count);
                // Both machines get the same registers and latches before each case. The latch
                // source at offset 8000 lies outside the ranges, so it keeps its first contents
                // throughout.
                for (Machine* m : {bulk.get(), single.get()}) {
                  Registers(*m, writeMode, rotate, bitMask, mapMask, enableSetReset);
                  m->ReadByte(0xA0000 + 8000);  // the latches the writes combine with
                }
                Bulk(*bulk, op, r.linear, r.count);
                Singles(*single, op, r.linear, r.count);
                ExpectSame(*bulk, *single, what);
              }
}

struct PackedCase {
  const char* name;
  AdapterKind adapter;
  uint8_t mode;
  // For the word operations the range is twice as long. "cga past C0000h" starts at BFFF0h and
  // ends at C0007h in bytes or C001Fh in words, still within the 256 bytes that ExpectSame
  // compares there.
  Range range;
};
// Inside each mode's memory, and ranges running past its end into memory of
// another kind (or none).
const PackedCase kPacked[] = {
    {"cga inside", AdapterKind::kCga, 0x04, {0xB8000 + 0x2001, 37}},
    {"cga past C0000h", AdapterKind::kCga, 0x04, {0xB8000 + 0x7FF0, 24}},
    {"tandy inside", AdapterKind::kTandy1000, 0x09, {0xB8000 + 0x6000, 80}},
    {"pcjr at 0800h", AdapterKind::kPcJr, 0x09, {0x08000 + 0x10, 50}},
    {"pcjr past 10000h", AdapterKind::kPcJr, 0x09, {0x08000 + 0x7FF8, 12}},
    {"mcga inside", AdapterKind::kVga, 0x13, {0xA0000 + 321, 100}},
    {"mcga into B0000h", AdapterKind::kVga, 0x13, {0xA0000 + 0xFFF8, 16}},
    {"mono text", AdapterKind::kEgaMono, 0x07, {0xB0000 + 0xFF0, 40}},
    // The short runs the picture renderer writes.
    {"cga 2 bytes", AdapterKind::kCga, 0x04, {0xB8000 + 0x2005, 2}},
    {"tandy 4 bytes", AdapterKind::kTandy1000, 0x09, {0xB8000 + 0x400A, 4}},
    {"mcga 8 bytes", AdapterKind::kVga, 0x13, {0xA0000 + 7700, 8}},
    {"mcga 16 bytes", AdapterKind::kVga, 0x13, {0xA0000 + 0xFFF0, 16}},
};

TEST(StringOps, PackedMemoryEqualsSingleAccesses) {
  for (const PackedCase& c : kPacked)
    for (Op op : kOps) {
      // A new pair for each operation, so a difference cannot come from an earlier one.
      auto bulk = Prepared(c.adapter, c.mode);
      auto single = Prepared(c.adapter, c.mode);
      Bulk(*bulk, op, c.range.linear, c.range.count);
      Singles(*single, op, c.range.linear, c.range.count);
      ExpectSame(*bulk, *single, std::string(c.name) + " " + Name(op));
    }
}

// The platform operations wrap the offset within the segment, as the
// processor does; segment FFFFh runs past 1 MiB to address 0.
TEST(StringOps, PlatformOperationsWrapTheOffsetLikeSingleAccesses) {
  struct At {
    uint16_t segment, offset, count;
  };
  // B800:FFF0 wraps only for words, whose 24 bytes continue at offset 0 after the first 16.
  // A000:FFFF splits its first word between offsets FFFFh and 0. FFFF:0008 is linear FFFF8h, so 8
  // bytes just reach the end of the megabyte and 8 words go on to addresses 0 to 7.
  const At kAt[] = {{0xB800, 0x0100, 40}, {0xB800, 0xFFF0, 12}, {0xA000, 0xFFFF, 3}, {0xFFFF, 0x0008, 8}};
  for (const At& at : kAt)
    for (Op op : kOps) {
      auto bulk = Prepared(AdapterKind::kCga, 0x04);
      auto single = Prepared(AdapterKind::kCga, 0x04);
      // The Peek and Poke functions act on the installed machine, so the two machines take turns.
      InstallPlatform(bulk.get(), nullptr, "");
      switch (op) {
        case Op::kFillBytes:
          PokeFillBytes(at.segment, at.offset, uint8_t(kValue), at.count);
          break;
        case Op::kFillWords:
          PokeFillWords(at.segment, at.offset, kValue, at.count);
          break;
        case Op::kExchangeBytes:
          PokeExchangeBytes(at.segment, at.offset, uint8_t(kValue), at.count);
          break;
        case Op::kXorWords:
          PokeXorWords(at.segment, at.offset, kValue, at.count);
          break;
        case Op::kCopyBytes:
          PokeCopyBytes(at.segment, at.offset, kSource.data(), at.count);
          break;
      }
      InstallPlatform(single.get(), nullptr, "");
      for (uint16_t i = 0; i < at.count; ++i) {
        switch (op) {
          case Op::kFillBytes:
            // The cast back to 16 bits does the wrapping; without it the sum would be a wider int.
            PokeByte(at.segment, uint16_t(at.offset + i), uint8_t(kValue));
            break;
          case Op::kFillWords:
            PokeWord(at.segment, uint16_t(at.offset + 2 * i), kValue);
            break;
          case Op::kExchangeBytes:
            PeekByte(at.segment, uint16_t(at.offset + i));
            PokeByte(at.segment, uint16_t(at.offset + i), uint8_t(kValue));
            break;
          case Op::kXorWords: {
            const uint16_t o = uint16_t(at.offset + 2 * i);
            // The word is read whole before it is written, in the same order as the reads and
            // writes in Singles.
            PokeWord(at.segment, o, uint16_t(PeekWord(at.segment, o) ^ kValue));
            break;
          }
          case Op::kCopyBytes:
            PokeByte(at.segment, uint16_t(at.offset + i), kSource[i]);
            break;
        }
      }
      // Done before the comparisons, because the machines are destroyed at the end of the loop
      // body, or earlier if an ASSERT returns.
      UninstallPlatform();
      // ExpectSame does not look at the lowest addresses, where the words from FFFF:0008 wrap to.
      for (uint32_t i = 0; i < 0x100; ++i)
        ASSERT_EQ(bulk->memory.Read(i), single->memory.Read(i)) << Name(op);
      ExpectSame(*bulk, *single,
                 std::to_string(at.segment) + ":" + std::to_string(at.offset) + " " + Name(op));
    }
}

// The block read gives the bytes and leaves the machine (EGA latches
// included) as the single reads in order do, inside each mode's memory, at
// its edges and where the offset wraps.
TEST(StringOps, BlockReadEqualsSingleReads) {
  struct At {
    const char* name;
    AdapterKind adapter;
    uint8_t mode;
    uint16_t segment, offset, count;
  };
  // "cga wrapping" reads 16 bytes up to offset FFFFh and 24 more from offset 0; "mcga wrapping"
  // reads 8 and 8. The mono case starts 16 bytes before offset 1000h and runs across it.
  const At kAt[] = {{"cga", AdapterKind::kCga, 0x04, 0xB800, 0x2001, 37},
                    {"cga wrapping", AdapterKind::kCga, 0x04, 0xB800, 0xFFF0, 40},
                    {"tandy", AdapterKind::kTandy1000, 0x09, 0xB800, 0x6000, 80},
                    {"mcga", AdapterKind::kVga, 0x13, 0xA000, 321, 160},
                    {"mcga wrapping", AdapterKind::kVga, 0x13, 0xA000, 0xFFF8, 16},
                    {"ega planes", AdapterKind::kEga, 0x0D, 0xA000, 960, 40},
                    {"mono text", AdapterKind::kEgaMono, 0x07, 0xB000, 0x0FF0, 40}};
  for (const At& at : kAt) {
    auto bulk = Prepared(at.adapter, at.mode);
    auto single = Prepared(at.adapter, at.mode);
    // Sized beforehand, because the block read writes through a plain pointer and cannot grow the
    // vector.
    std::vector<uint8_t> bulkBytes(at.count), singleBytes(at.count);
    InstallPlatform(bulk.get(), nullptr, "");
    PeekCopyBytes(at.segment, at.offset, bulkBytes.data(), at.count);
    InstallPlatform(single.get(), nullptr, "");
    // Reads in rising order, so on the EGA the latches end up holding the last byte of the block,
    // as the block read must also leave them.
    for (uint16_t i = 0; i < at.count; ++i) singleBytes[i] = PeekByte(at.segment, uint16_t(at.offset + i));
    UninstallPlatform();
    EXPECT_EQ(bulkBytes, singleBytes) << at.name;
    // Reading must leave the same state behind, so latches, memory and change counters are
    // compared as well as the bytes returned.
    ExpectSame(*bulk, *single, at.name);
  }
}

}  // namespace
