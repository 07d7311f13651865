// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <cstring>

#include "platform/internal/platform_state.h"

using namespace platform_detail;

namespace {
// The monochrome console at B000h: 25 rows of 160 bytes.
constexpr uint32_t kMonoStart = 0xB0000;
// The end is exclusive: 25 * 160 = 4000 bytes, so the last cell byte lies at B0F9Fh and B0FA0h is
// already outside.
constexpr uint32_t kMonoEnd = kMonoStart + 25 * 160;

// Marks the row for FlushConsoleRows, which sends it to the host later. A write at B0145h is 325
// bytes in, and 325 / 160 gives row 2.
void NoteConsoleWrite(uint32_t linear) {
  if (linear < kMonoStart || linear >= kMonoEnd) [[likely]]
    return;
  PlatformState& s = State();
  s.consoleRowDirty[(linear - kMonoStart) / 160] = true;
  s.consoleDirty = true;
}

// The console rows that `count` bytes written from `linear` touch.
void NoteConsoleWrites(uint32_t linear, uint32_t count) {
  // A zero count must leave here, because the last byte below is worked out as linear + count - 1.
  if (count == 0 || linear >= kMonoEnd || linear + count <= kMonoStart) [[likely]]
    return;
  const uint32_t first = linear < kMonoStart ? kMonoStart : linear;
  // Clamping both ends keeps the row index within the 25 flags: 256 bytes from B0F90h stop at
  // B0F9Fh, which is row 24.
  const uint32_t last = linear + count > kMonoEnd ? kMonoEnd - 1 : linear + count - 1;
  PlatformState& s = State();
  for (uint32_t row = (first - kMonoStart) / 160; row <= (last - kMonoStart) / 160; ++row)
    s.consoleRowDirty[row] = true;
  s.consoleDirty = true;
}

// The mask keeps 20 address bits, so FFFFh:0010h comes out as 0 rather than 100000h.
uint32_t LinearOf(uint16_t segment, uint16_t offset) { return FarPtr{segment, offset}.Linear() & 0xFFFFF; }

// True when `bytes` bytes from `offset` stay within the segment.
bool NoWrap(uint16_t offset, uint32_t bytes) { return uint32_t(offset) + bytes <= 0x10000; }

// Callers with no machine installed also end up here, where M() aborts with a message.
[[gnu::noinline]] uint8_t PeekByteSlow(uint16_t segment, uint16_t offset) {
  return M().ReadByte(LinearOf(segment, offset));
}

// Only this path has to mark console rows: the direct plane path in PokeByte stays within segment
// A000h, below B0000h.
[[gnu::noinline]] void PokeByteSlow(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t linear = LinearOf(segment, offset);
  M().WriteByte(linear, value);
  NoteConsoleWrite(linear);
}
}  // namespace

// Segment A000h while the EGA planes hold it, the drawing code's busiest
// window, goes straight to the planes: its 64 KiB are exactly the planes.
uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  machine::Machine* m = state.machine;
  if (m && segment == 0xA000 && m->video.PlanesMapped()) [[likely]]
    return m->video.PlanarRead(offset);
  return PeekByteSlow(segment, offset);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  // Writes count as work and reads do not: PlatformEntryPoint treats an unchanged count as a sign
  // that the program is only polling.
  ++state.workCount;
  machine::Machine* m = state.machine;
  if (m && segment == 0xA000 && m->video.PlanesMapped()) [[likely]] {
    m->video.PlanarWrite(offset, value);
    return;
  }
  PokeByteSlow(segment, offset, value);
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  machine::Machine& m = M();
  // Both bytes in packed video memory, where a read has no side effect.
  if (offset != 0xFFFF)
    if (const uint8_t* p = m.video.PackedPairAt(LinearOf(segment, offset))) return uint16_t(p[0] | p[1] << 8);
  // The low byte is read first, so on EGA planes the latches end up holding the high byte's
  // address. The cast wraps offset FFFFh to 0000h for the second byte.
  const uint8_t low = m.ReadByte(LinearOf(segment, offset));
  return uint16_t(low | m.ReadByte(LinearOf(segment, uint16_t(offset + 1))) << 8);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  ++state.workCount;
  machine::Machine& m = M();
  const uint32_t low = LinearOf(segment, offset);
  // Both bytes in packed video memory: one step.
  if (offset != 0xFFFF)
    if (uint8_t* p = m.video.PackedPairAt(low)) {
      p[0] = uint8_t(value);
      p[1] = uint8_t(value >> 8);
      // The stores through p bypass WriteByte, so the video hardware is told of both writes here.
      m.video.NoteWrites(2);
      // The pair can straddle two rows: a word at B009Fh touches rows 0 and 1.
      NoteConsoleWrites(low, 2);
      return;
    }
  const uint32_t high = LinearOf(segment, uint16_t(offset + 1));
  m.WriteByte(low, uint8_t(value));
  NoteConsoleWrite(low);
  m.WriteByte(high, uint8_t(value >> 8));
  NoteConsoleWrite(high);
}

namespace {
// True when `count` bytes from A000h:`offset` are all in the EGA planes.
bool InPlanes(uint16_t segment, uint16_t offset, uint16_t count) {
  // An empty run is refused, as is one that passes the end of the segment, so the plane routines
  // get at least one byte and never have to wrap.
  const machine::Machine* m = state.machine;
  return m && segment == 0xA000 && count != 0 && NoWrap(offset, count) && m->video.PlanesMapped();
}
}  // namespace

void PokeFillBytes(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count) {
  ++state.workCount;
  if (InPlanes(segment, offset, count)) {
    state.machine->video.PlanarFill(offset, value, count);
    return;
  }
  // A block call on a linear address would run on past the segment, so a wrapping run goes byte by
  // byte: four bytes from FFFEh land at FFFEh, FFFFh, 0000h and 0001h.
  if (!NoWrap(offset, count)) {
    for (uint16_t i = 0; i < count; ++i) PokeByte(segment, uint16_t(offset + i), value);
    return;
  }
  const uint32_t linear = LinearOf(segment, offset);
  M().FillBytes(linear, value, count);
  NoteConsoleWrites(linear, count);
}

void PokeFillWords(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count) {
  ++state.workCount;
  // The product is computed in 32 bits, so 8000h words give 10000h bytes, which just fit from
  // offset 0 and wrap from any other.
  if (!NoWrap(offset, 2u * count)) {
    for (uint16_t i = 0; i < count; ++i) PokeWord(segment, uint16_t(offset + 2 * i), value);
    return;
  }
  const uint32_t linear = LinearOf(segment, offset);
  M().FillWords(linear, value, count);
  NoteConsoleWrites(linear, 2u * count);
}

void PokeExchangeBytes(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count) {
  ++state.workCount;
  if (InPlanes(segment, offset, count)) {
    state.machine->video.PlanarExchange(offset, value, count);
    return;
  }
  if (!NoWrap(offset, count)) {
    for (uint16_t i = 0; i < count; ++i) {
      // The value is dropped but the read is needed: on EGA planes it loads the latches that the
      // following write combines with.
      PeekByte(segment, uint16_t(offset + i));
      PokeByte(segment, uint16_t(offset + i), value);
    }
    return;
  }
  const uint32_t linear = LinearOf(segment, offset);
  M().ExchangeBytes(linear, value, count);
  NoteConsoleWrites(linear, count);
}

void PokeXorWords(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count) {
  ++state.workCount;
  if (!NoWrap(offset, 2u * count)) {
    for (uint16_t i = 0; i < count; ++i) {
      // With an odd offset one word can itself straddle FFFFh and 0000h; PeekWord and PokeWord
      // handle that split.
      const uint16_t at = uint16_t(offset + 2 * i);
      PokeWord(segment, at, uint16_t(PeekWord(segment, at) ^ value));
    }
    return;
  }
  const uint32_t linear = LinearOf(segment, offset);
  M().XorWords(linear, value, count);
  NoteConsoleWrites(linear, 2u * count);
}

void PokeCopyBytes(uint16_t segment, uint16_t offset, const uint8_t* source, uint16_t count) {
  ++state.workCount;
  if (!NoWrap(offset, count)) {
    for (uint16_t i = 0; i < count; ++i) PokeByte(segment, uint16_t(offset + i), source[i]);
    return;
  }
  const uint32_t linear = LinearOf(segment, offset);
  M().CopyBytes(linear, source, count);
  NoteConsoleWrites(linear, count);
}

void PeekCopyBytes(uint16_t segment, uint16_t offset, uint8_t* dest, uint16_t count) {
  // Packed video memory has no read side effects: one copy. Elsewhere (EGA
  // planes load the latches) each byte is read in order.
  if (NoWrap(offset, count))
    if (const uint8_t* packed = M().video.PackedMemoryAt(LinearOf(segment, offset), count)) {
      std::memcpy(dest, packed, count);
      return;
    }
  // Reading upwards through PeekByte also covers wrapping, and on EGA planes leaves the latches
  // loaded from the last byte.
  for (uint16_t i = 0; i < count; ++i) dest[i] = PeekByte(segment, uint16_t(offset + i));
}
