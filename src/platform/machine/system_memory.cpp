// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/system_memory.h"

#include <cstring>

namespace machine {

SystemMemory::SystemMemory() : bytes_(0x100000, 0) {
  // Every vector starts at the BIOS's IRET, as after a plain boot.
  bytes_[kBiosIret.Linear()] = 0xCF;
  // The counter is an int because a uint8_t would wrap to 0 before reaching 256.
  for (int n = 0; n < 256; ++n) SetVector(uint8_t(n), kBiosIret);
}

void SystemMemory::Write(uint32_t linear, uint8_t value) {
  linear &= 0xFFFFF;
  // Writes to ROM addresses are dropped; the wrap at 1 MiB comes first, so 100000h lands at 0.
  if (linear >= kRomStart) return;
  bytes_[linear] = value;
}

FarPtr SystemMemory::Vector(uint8_t n) const {
  // Each vector takes 4 bytes, offset first: vector 33h has its offset at CCh and its segment at
  // CEh.
  const uint32_t a = uint32_t(n) * 4;
  return FarPtr{uint16_t(bytes_[a + 2] | (bytes_[a + 3] << 8)), uint16_t(bytes_[a] | (bytes_[a + 1] << 8))};
}

void SystemMemory::SetVector(uint8_t n, FarPtr address) {
  const uint32_t a = uint32_t(n) * 4;
  bytes_[a] = uint8_t(address.offset);
  bytes_[a + 1] = uint8_t(address.offset >> 8);
  bytes_[a + 2] = uint8_t(address.segment);
  bytes_[a + 3] = uint8_t(address.segment >> 8);
}

void SystemMemory::Load(uint32_t linear, const uint8_t* data, uint32_t count) {
  // Unlike Write, this also stores at ROM addresses.
  for (uint32_t i = 0; i < count; ++i) bytes_[(linear + i) & 0xFFFFF] = data[i];
}

}  // namespace machine
