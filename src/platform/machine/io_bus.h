// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

namespace machine {

// A device on the I/O bus. `nanos` is the machine's processor time, which the
// timer and the game port count against; the display adapters ignore it.
class PortDevice {
 public:
  virtual uint8_t PortIn(uint16_t port, uint64_t nanos) = 0;
  virtual void PortOut(uint16_t port, uint8_t value, uint64_t nanos) = 0;

 protected:
  ~PortDevice() = default;
};

// Which device answers each port of the PC's I/O space (0-3FFh, the ports
// the adapters decode); every device claims its own ports when it is set up.
// A port nobody claims ignores writes and reads FFh.
class PortMap {
 public:
  static constexpr uint16_t kPorts = 0x400;
  void Claim(uint16_t port, PortDevice* device) {
    if (port < kPorts) devices_[port] = device;
  }
  PortDevice* Owner(uint16_t port) const { return port < kPorts ? devices_[port] : nullptr; }

 private:
  std::array<PortDevice*, kPorts> devices_{};
};

// A device that holds part of the memory address space. Reads may have side
// effects (the EGA latches); `Packed` gives the bytes of a window where they
// are plain memory, so that string operations may take them at once.
class MemoryDevice {
 public:
  virtual uint8_t Read(uint32_t linear) = 0;
  virtual void Write(uint32_t linear, uint8_t value) = 0;
  // The plain bytes of `count` from `linear` (all in this device's window),
  // or null when its reads or writes do more than move bytes.
  virtual uint8_t* Packed(uint32_t linear, uint32_t count) = 0;

 protected:
  ~MemoryDevice() = default;
};

// Which device holds each 4 KiB page of the 1 MiB address space; null pages
// are the system memory.
class MemoryMap {
 public:
  static constexpr uint32_t kPageBits = 12;
  static constexpr uint32_t kPages = 0x100000 >> kPageBits;
  // Gives the pages from `first` for `bytes` bytes to `device` (null: back
  // to the system memory).
  void Claim(uint32_t first, uint32_t bytes, MemoryDevice* device) {
    for (uint32_t page = first >> kPageBits; page < ((first + bytes) >> kPageBits) && page < kPages; ++page)
      devices_[page] = device;
  }
  MemoryDevice* Owner(uint32_t linear) const {
    return linear < 0x100000 ? devices_[linear >> kPageBits] : nullptr;
  }

 private:
  std::array<MemoryDevice*, kPages> devices_{};
};

}  // namespace machine
