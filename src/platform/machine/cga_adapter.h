#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/cga_registers.h"
#include "platform/machine/frame_conversion.h"
#include "platform/machine/io_bus.h"

namespace machine {

// The CGA: the colour memory at B800h with the colour text modes 00h-03h
// and the 320 x 200 four-colour mode 04h/05h, the colour select register
// 3D9h and the status register 3DAh.
class CgaAdapter final : public PortDevice, public MemoryDevice {
 public:
  // `changes` counts what may have changed on the screen.
  explicit CgaAdapter(uint64_t* changes);
  // Claims ports 3D9h and 3DAh; ClaimWindow the memory B8000h-BFFFFh.
  void Attach(PortMap& ports);
  void ClaimWindow(MemoryMap& memory) { memory.Claim(cga::kBase, cga::kSize, this); }

  uint8_t PortIn(uint16_t port, uint64_t nanos) override;
  void PortOut(uint16_t port, uint8_t value, uint64_t nanos) override;
  uint8_t Read(uint32_t linear) override { return memory_[(linear - cga::kBase) & windowMask_]; }
  void Write(uint32_t linear, uint8_t value) override {
    memory_[(linear - cga::kBase) & windowMask_] = value;
  }
  // Null for a range that runs past the end of the memory seen (or of the
  // window): its bytes are then reached one at a time.
  uint8_t* Packed(uint32_t linear, uint32_t count) override {
    const uint32_t offset = (linear - cga::kBase) & windowMask_;
    return linear - cga::kBase + count <= cga::kSize && offset + count <= windowMask_ + 1
               ? memory_.data() + offset
               : nullptr;
  }
  // A CGA's own 16 KiB, seen twice in the window, or all 32 KiB once (the
  // Tandy mode, and the other adapters).
  void SeeCgaMemoryOnly(bool only) { windowMask_ = (only ? cga::kCgaMemorySize : cga::kSize) - 1; }

  // A BIOS set of mode 00h-05h: colour text is cleared to spaces on
  // attribute 07h, mode 04h/05h (its 16 KiB, all a CGA has) to zero with
  // the colour select at 30h.
  void SetMode(uint8_t biosMode);
  uint8_t ColourSelect() const { return colourSelect_; }
  uint8_t* Memory() { return memory_.data(); }
  const uint8_t* Memory() const { return memory_.data(); }

  // Mode 04h pixels, as the BIOS reads and writes them.
  uint8_t PixelAt(int x, int y) const {
    const uint8_t b = memory_[ByteOf(x, y)];
    return (b >> (6 - 2 * (x & 3))) & 3;
  }
  void PutPixel(int x, int y, uint8_t value) {
    uint8_t& b = memory_[ByteOf(x, y)];
    const int shift = 6 - 2 * (x & 3);
    b = uint8_t((b & ~(3 << shift)) | ((value & 3) << shift));
  }
  // The picture of mode 04h, and of a colour text mode of `columns` columns.
  void RenderGraphics(uint8_t* rgb) const;
  void RenderText(int columns, const TextCursor& cursor, uint16_t codePage, uint8_t* rgb) const;

 private:
  static uint32_t ByteOf(int x, int y) {
    return uint32_t((y & 1) * cga::kBankSize + (y >> 1) * cga::kRowBytes + (x >> 2));
  }
  uint64_t* changes_;
  std::vector<uint8_t> memory_;
  uint32_t windowMask_ = cga::kSize - 1;
  uint8_t colourSelect_ = 0;
  uint8_t statusToggle_ = 0;
};

}  // namespace machine
