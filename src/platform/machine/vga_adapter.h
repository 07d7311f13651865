// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/io_bus.h"
#include "platform/machine/vga_registers.h"

namespace machine {

// The MCGA/VGA's 256-colour side: mode 13h's linear memory at A000h and the
// DAC with its index, data and mask ports.
class VgaAdapter final : public PortDevice, public MemoryDevice {
 public:
  explicit VgaAdapter(uint64_t* changes);
  // Claims ports 3C6h-3C9h. The A000h window is claimed while mode 13h is
  // in force (ClaimWindow).
  void Attach(PortMap& ports);
  void ClaimWindow(MemoryMap& memory) { memory.Claim(vga::kBase, vga::kSize, this); }

  uint8_t PortIn(uint16_t port, uint64_t nanos) override;
  void PortOut(uint16_t port, uint8_t value, uint64_t nanos) override;
  uint8_t Read(uint32_t linear) override { return memory_[(linear - vga::kBase) & (vga::kSize - 1)]; }
  void Write(uint32_t linear, uint8_t value) override {
    memory_[(linear - vga::kBase) & (vga::kSize - 1)] = value;
  }
  uint8_t* Packed(uint32_t linear, uint32_t count) override {
    return linear - vga::kBase + count <= vga::kSize ? memory_.data() + (linear - vga::kBase) : nullptr;
  }

  // A BIOS set of mode 13h: memory cleared, the default colours loaded.
  void SetMode();
  void SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples);
  std::array<uint8_t, 3> DacEntry(int index) const { return dac_[size_t(index & 255)]; }
  // The colours a mode 13h set loads: the VGA BIOS's default table (the
  // sixteen RGBI colours, a grey ramp, nine rings of 24 hues, eight black).
  static std::array<uint8_t, 3> DefaultDacEntry(int index);
  const uint8_t* Memory() const { return memory_.data(); }
  uint8_t PixelAt(int x, int y) const { return memory_[size_t(y * 320 + x)]; }
  void PutPixel(int x, int y, uint8_t value) { memory_[size_t(y * 320 + x)] = value; }
  void RenderFrame(uint8_t* rgb) const;

 private:
  void LoadDefaultDac();

  uint64_t* changes_;
  std::vector<uint8_t> memory_;
  std::array<std::array<uint8_t, 3>, vga::kDacEntries> dac_{};
  uint8_t writeIndex_ = 0;
  uint8_t readIndex_ = 0;
  uint8_t writeComponent_ = 0;
  uint8_t readComponent_ = 0;
  uint8_t pelMask_ = 0xFF;
};

}  // namespace machine
