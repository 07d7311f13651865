#include "platform/memory.h"

#include "platform/platform_state.h"

using namespace platform_detail;

namespace {
// The monochrome console at B000h: 25 rows of 160 bytes.
constexpr uint32_t kMonoStart = 0xB0000;
constexpr uint32_t kMonoEnd = kMonoStart + 25 * 160;

void NoteConsoleWrite(uint32_t linear) {
  if (linear < kMonoStart || linear >= kMonoEnd) return;
  PlatformState& s = State();
  s.consoleRowDirty[(linear - kMonoStart) / 160] = true;
  s.consoleDirty = true;
}
}  // namespace

uint8_t PeekByte(uint16_t segment, uint16_t offset) { return M().ReadByte(FarPtr{segment, offset}.Linear()); }

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t linear = FarPtr{segment, offset}.Linear() & 0xFFFFF;
  M().WriteByte(linear, value);
  NoteConsoleWrite(linear);
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  const uint8_t low = PeekByte(segment, offset);
  return uint16_t(low | PeekByte(segment, uint16_t(offset + 1)) << 8);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  PokeByte(segment, offset, uint8_t(value));
  PokeByte(segment, uint16_t(offset + 1), uint8_t(value >> 8));
}
