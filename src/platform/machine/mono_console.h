#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/frame_conversion.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/mono_registers.h"

namespace machine {

// The monochrome text memory at B000h, where the diagnostic console lives.
// It is separate from the colour memory, and no colour mode clears it. It
// has no ports of its own here.
class MonoConsole final : public MemoryDevice {
 public:
  MonoConsole() : memory_(mono::kSize) { Clear(); }
  void ClaimWindow(MemoryMap& memory) { memory.Claim(mono::kBase, mono::kWindow, this); }

  uint8_t Read(uint32_t linear) override { return memory_[(linear - mono::kBase) % mono::kSize]; }
  void Write(uint32_t linear, uint8_t value) override {
    memory_[(linear - mono::kBase) % mono::kSize] = value;
  }
  // Plain memory in its first 4 KiB (not the mirrors above): the platform
  // notes the console rows that each of its writes touches, however made.
  uint8_t* Packed(uint32_t linear, uint32_t count) override {
    return linear - mono::kBase + count <= mono::kSize ? memory_.data() + (linear - mono::kBase) : nullptr;
  }

  // Spaces on attribute 07h, as a BIOS set of mode 07h leaves it.
  void Clear() {
    for (size_t i = 0; i + 1 < memory_.size(); i += 2) {
      memory_[i] = 0x20;
      memory_[i + 1] = 0x07;
    }
  }
  uint8_t* Memory() { return memory_.data(); }
  const uint8_t* Memory() const { return memory_.data(); }
  void RenderFrame(const TextCursor& cursor, uint16_t codePage, uint8_t* rgb) const {
    IndexFrame indices;
    DrawTextCells(memory_.data(), mono::kColumns, true, cursor, codePage, indices.data());
    IndicesToRgb(indices.data(), kRgbiColours.data(), rgb);
  }

 private:
  std::vector<uint8_t> memory_;
};

}  // namespace machine
