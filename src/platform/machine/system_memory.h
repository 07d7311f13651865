// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine/far_pointer.h"

namespace machine {

// The parts of the address space that are not video memory: the interrupt
// vector table, the BIOS data area, the mouse driver's entry and the ROM
// with its model bytes and video functionality table.
class SystemMemory {
 public:
  SystemMemory();
  uint8_t Read(uint32_t linear) const { return bytes_[linear & 0xFFFFF]; }
  void Write(uint32_t linear, uint8_t value);
  FarPtr Vector(uint8_t n) const;
  void SetVector(uint8_t n, FarPtr address);
  // Writes into ROM too (Write leaves ROM untouched, as the hardware does).
  void Load(uint32_t linear, const uint8_t* data, uint32_t count);

 private:
  std::vector<uint8_t> bytes_;
};

// Fixed places in the emulated ROM and BIOS data area.
inline constexpr uint32_t kRomStart = 0xF0000;
inline constexpr FarPtr kBiosIret{0xF000, 0xFF53};            // default vector target: IRET
inline constexpr FarPtr kFunctionalityTable{0xF000, 0xE000};  // INT 10h 1Bh static table
inline constexpr FarPtr kMouseDriverEntry{0xC800, 0x0010};    // INT 33h entry when installed
// The first byte at an entry point that is code (not IRET), so that a vector test sees code.
inline constexpr uint8_t kFarCallOpcode = 0x9A;
inline constexpr uint32_t kShiftFlagsAddress = 0x417;   // 0040:0017
inline constexpr uint32_t kModelByteAddress = 0xFFFFE;  // F000:FFFE
inline constexpr uint32_t kTandyIdAddress = 0xFC000;    // F000:C000

}  // namespace machine
