// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/machine/cga_adapter.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/tandy_registers.h"

namespace machine {

// The Tandy 1000 / PCjr video: the CGA's memory at B800h, used for the
// 16-colour mode 09h, and on a PCjr the same memory also at 0800h. Its
// palette registers stay at their start, the identity on the RGBI colours.
class TandyAdapter final : public MemoryDevice {
 public:
  explicit TandyAdapter(CgaAdapter& cga) : cga_(cga) {}
  // Claims the 0800h window when `pcjr`; the rest of its memory is the CGA's.
  // It has no ports of its own here.
  void ClaimWindow(MemoryMap& memory, bool pcjr) {
    if (pcjr) memory.Claim(tandy::kPcJrBase, tandy::kPcJrSize, this);
  }

  uint8_t Read(uint32_t linear) override {
    return cga_.Memory()[(linear - tandy::kPcJrBase) & (tandy::kPcJrSize - 1)];
  }
  void Write(uint32_t linear, uint8_t value) override {
    cga_.Memory()[(linear - tandy::kPcJrBase) & (tandy::kPcJrSize - 1)] = value;
  }
  uint8_t* Packed(uint32_t linear, uint32_t count) override {
    return linear - tandy::kPcJrBase + count <= tandy::kPcJrSize ? cga_.Memory() + (linear - tandy::kPcJrBase)
                                                                 : nullptr;
  }

  // A BIOS set of mode 09h: all 32 KiB cleared.
  void SetMode();
  uint8_t PixelAt(int x, int y) const {
    const uint8_t b = cga_.Memory()[ByteOf(x, y)];
    return (x & 1) ? (b & 0x0F) : (b >> 4);
  }
  void PutPixel(int x, int y, uint8_t value) {
    uint8_t& b = cga_.Memory()[ByteOf(x, y)];
    b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | (value << 4));
  }
  void RenderFrame(uint8_t* rgb) const;

 private:
  static uint32_t ByteOf(int x, int y) {
    return uint32_t((y & 3) * tandy::kBankSize + (y >> 2) * tandy::kRowBytes + (x >> 1));
  }
  CgaAdapter& cga_;
};

}  // namespace machine
