#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/ega_registers.h"
#include "platform/machine/io_bus.h"

namespace machine {

// The EGA's planar side: four 64 KiB planes at A000h behind the Sequencer
// (Map Mask) and the Graphics Controller (Set/Reset, Enable Set/Reset,
// Colour Compare, Data Rotate, Read Map Select, Mode, Colour Don't Care, Bit
// Mask), with the four latches that every read loads.
class EgaAdapter final : public PortDevice, public MemoryDevice {
 public:
  EgaAdapter();
  // Claims ports 3C4h, 3C5h, 3CEh and 3CFh. The A000h window is claimed
  // in every mode but 13h (ClaimWindow).
  void Attach(PortMap& ports);
  void ClaimWindow(MemoryMap& memory) { memory.Claim(ega::kPlanarBase, ega::kPlaneSize, this); }

  uint8_t PortIn(uint16_t port, uint64_t nanos) override;
  void PortOut(uint16_t port, uint8_t value, uint64_t nanos) override;
  // OUT of an index to 3C4h or 3CEh, then of `value` to the data port after it.
  void IndexedOut(uint16_t indexPort, uint8_t index, uint8_t value) {
    if (indexPort == ega::kSequencerIndexPort) {
      seqIndex_ = index;
      seq_[index & 7] = value;
    } else {
      gcIndex_ = index;
      gc_[index & 15] = value;
    }
  }
  uint8_t Read(uint32_t linear) override {
    return ReadPlanar((linear - ega::kPlanarBase) & (ega::kPlaneSize - 1));
  }
  void Write(uint32_t linear, uint8_t value) override {
    WritePlanar((linear - ega::kPlanarBase) & (ega::kPlaneSize - 1), value);
  }
  uint8_t* Packed(uint32_t /*linear*/, uint32_t /*count*/) override { return nullptr; }

  // REP STOSB and XCHG in a loop over `count` bytes from plane offset
  // `offset` (all inside the planes), as the single accesses would leave
  // planes and latches.
  void FillBytes(uint32_t offset, uint8_t value, uint32_t count);
  void ExchangeBytes(uint32_t offset, uint8_t value, uint32_t count);

  // A BIOS set of any mode: registers to their defaults, latches cleared;
  // `clear` also clears the planes (mode 0Dh).
  void SetMode(bool clear);
  // The registers as the BIOS leaves them: all planes enabled, write mode 0,
  // no set/reset, rotate or function, Bit Mask FFh.
  void ResetRegisters();

  // Mode 0Dh pixels, straight from the planes (the BIOS's view).
  uint8_t PixelAt(int x, int y) const;
  void PutPixel(int x, int y, uint8_t value);
  void RenderFrame(uint8_t* rgb) const;

  uint8_t SequencerRegister(int index) const { return seq_[size_t(index & 7)]; }
  uint8_t GraphicsRegister(int index) const { return gc_[size_t(index & 15)]; }
  uint8_t Latch(int plane) const { return latch_[size_t(plane & 3)]; }
  const uint8_t* Plane(int plane) const { return planes_[size_t(plane & 3)].data(); }

 private:
  // What a planar write of one CPU byte does to each plane, worked out once
  // from the registers: per plane the data before the ALU function, the
  // function, and the bit mask.
  struct PlanarWrite {
    uint8_t planes;    // Map Mask
    uint8_t function;  // 0 replace, 1 AND, 2 OR, 3 XOR with the latch
    bool latchOnly;    // write mode 1: the latch is the data, unmasked
    uint8_t mask;
    uint8_t data[4];
  };
  PlanarWrite PlanFor(uint8_t value) const;
  static uint8_t PlaneResult(const PlanarWrite& w, int plane, uint8_t latch);
  uint8_t ReadPlanar(uint32_t offset);
  void WritePlanar(uint32_t offset, uint8_t value);

  std::array<std::vector<uint8_t>, 4> planes_;
  std::array<uint8_t, 4> latch_{};
  std::array<uint8_t, 8> seq_{};
  std::array<uint8_t, 16> gc_{};
  uint8_t seqIndex_ = 0;
  uint8_t gcIndex_ = 0;
};

}  // namespace machine
