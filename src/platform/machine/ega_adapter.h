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
//
// The planes are kept interleaved, one 32-bit word per offset with plane p
// in byte p, and the latches as one such word, so that a write reaches all
// four planes at once. Each register write also updates its decoded form
// (the Map Mask, Bit Mask and Set/Reset as word masks, the write mode and
// function), so an access does no bit tests of its own.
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
      seqIndex_ = index & ega::kSequencerIndexBits;
      WriteSequencer(seqIndex_, value);
    } else {
      gcIndex_ = index & ega::kGraphicsIndexBits;
      WriteGraphics(gcIndex_, value);
    }
  }
  // OUT of `value` to a data port (3C5h or 3CFh): the register its index selects.
  void DataOut(uint16_t dataPort, uint8_t value) {
    if (dataPort == ega::kSequencerDataPort)
      WriteSequencer(seqIndex_, value);
    else
      WriteGraphics(gcIndex_, value);
  }
  uint8_t Read(uint32_t linear) override {
    return ReadAt((linear - ega::kPlanarBase) & (ega::kPlaneSize - 1));
  }
  void Write(uint32_t linear, uint8_t value) override {
    WriteAt((linear - ega::kPlanarBase) & (ega::kPlaneSize - 1), value);
  }
  uint8_t* Packed(uint32_t /*linear*/, uint32_t /*count*/) override { return nullptr; }

  // A read at plane offset `offset`: loads the latches, then read mode 0
  // gives the plane Read Map Select names, read mode 1 a bit set for each
  // pixel whose colour matches Colour Compare in the planes Colour Don't
  // Care selects.
  uint8_t ReadAt(uint32_t offset) {
    ++latchLoads_;
    latch_ = planes_[offset];
    if (!readMode1_) return uint8_t(latch_ >> readShift_);
    uint32_t differ = (latch_ ^ colourCompare_) & colourDontCare_;
    differ |= differ >> 16;
    differ |= differ >> 8;
    return uint8_t(~differ);
  }
  void WriteAt(uint32_t offset, uint8_t value) {
    uint32_t& word = planes_[offset];
    word = (word & ~mapMask_) | (Result(value, latch_) & mapMask_);
    viewStale_ = 0x0F;
  }

  // REP STOSB and XCHG in a loop over `count` bytes from plane offset
  // `offset` (all inside the planes), as the single accesses would leave
  // planes and latches.
  void FillBytes(uint32_t offset, uint8_t value, uint32_t count);
  void ExchangeBytes(uint32_t offset, uint8_t value, uint32_t count);

  // A BIOS set of any mode: registers to their defaults, latches cleared;
  // `clear` also clears the planes (mode 0Dh).
  void SetMode(bool clear);
  // The registers as the BIOS's register load leaves them: all planes
  // enabled, write mode 0, no set/reset, rotate or function, Bit Mask FFh;
  // the Sequencer index at 0 (Reset, written last) and the Graphics
  // Controller index at 8 (Bit Mask, the last of 0-8).
  void ResetRegisters();

  // Mode 0Dh pixels, straight from the planes (the BIOS's view).
  uint8_t PixelAt(int x, int y) const;
  void PutPixel(int x, int y, uint8_t value);
  void RenderFrame(uint8_t* rgb) const;

  // Register and plane views for tests and tools; FFh for an index that
  // selects no register.
  uint8_t SequencerRegister(int index) const {
    return index >= 0 && index < ega::kSequencerRegisters ? seq_[size_t(index)] : 0xFF;
  }
  uint8_t GraphicsRegister(int index) const {
    return index >= 0 && index < ega::kGraphicsRegisters ? gc_[size_t(index)] : 0xFF;
  }
  uint8_t Latch(int plane) const { return uint8_t(latch_ >> (8 * (plane & 3))); }
  // How many reads have loaded the latches, for the benchmarks' counts.
  uint64_t LatchLoads() const { return latchLoads_; }
  // The 64 KiB of one plane, copied out of the interleaved words when asked
  // for (valid until the planes next change).
  const uint8_t* Plane(int plane) const;

 private:
  // The four planes' bytes after a write of `value` with latches `latch`
  // (before the Map Mask): the data of the write mode, the function with the
  // latches, then the Bit Mask choosing between that and the latches.
  uint32_t Result(uint8_t value, uint32_t latch) const {
    uint32_t data, mask = bitMask_;
    switch (writeMode_) {
      case 0:
        data = (Rotated(value) & ~enableSetReset_) | (setReset_ & enableSetReset_);
        break;
      case 1:
        return latch;
      case 2:
        data = kPlaneBytes[value & 0x0F];
        break;
      default:  // 3, VGA: Set/Reset is the data, the rotated byte narrows the Bit Mask
        data = setReset_;
        mask &= Rotated(value);
        break;
    }
    switch (function_) {
      case ega::kAnd:
        data &= latch;
        break;
      case ega::kOr:
        data |= latch;
        break;
      case ega::kXor:
        data ^= latch;
        break;
      default:
        break;
    }
    return (data & mask) | (latch & ~mask);
  }
  // `value` rotated right by the Data Rotate count, in all four planes.
  uint32_t Rotated(uint8_t value) const {
    return uint32_t(uint8_t((value * 0x0101u) >> rotate_)) * 0x01010101u;
  }
  // A write to the register `index` selects, and its decoded form.
  void WriteSequencer(uint8_t index, uint8_t value) {
    if (index >= ega::kSequencerRegisters) return;
    seq_[index] = value;
    if (index == ega::kMapMask) mapMask_ = kPlaneBytes[value & 0x0F];
  }
  void WriteGraphics(uint8_t index, uint8_t value);

  // FFh in byte p for each bit p of a 4-bit value.
  static constexpr std::array<uint32_t, 16> kPlaneBytes = [] {
    std::array<uint32_t, 16> t{};
    for (int v = 0; v < 16; ++v)
      for (int p = 0; p < 4; ++p)
        if (v & (1 << p)) t[size_t(v)] |= 0xFFu << (8 * p);
    return t;
  }();

  std::vector<uint32_t> planes_;
  uint32_t latch_ = 0;
  uint64_t latchLoads_ = 0;
  std::array<uint8_t, ega::kSequencerRegisters> seq_{};
  std::array<uint8_t, ega::kGraphicsRegisters> gc_{};
  uint8_t seqIndex_ = 0;
  uint8_t gcIndex_ = 0;

  // The registers decoded: the Map Mask, Bit Mask, Set/Reset, Enable
  // Set/Reset and the compare registers as word masks, the write mode, the
  // function, the rotate count and the plane a read mode 0 read gives.
  uint32_t mapMask_ = 0;
  uint32_t bitMask_ = 0;
  uint32_t setReset_ = 0;
  uint32_t enableSetReset_ = 0;
  uint32_t colourCompare_ = 0;
  uint32_t colourDontCare_ = 0;
  uint8_t writeMode_ = 0;
  uint8_t function_ = 0;
  uint8_t rotate_ = 0;
  uint8_t readShift_ = 0;
  bool readMode1_ = false;

  // Planes whose copy in planeViews_ is out of date (bit p for plane p).
  mutable uint8_t viewStale_ = 0x0F;
  mutable std::vector<uint8_t> planeViews_;
};

// Stores the register and its decoded form; the drawing code writes these
// between nearly every two accesses, so the decode is inline.
inline void EgaAdapter::WriteGraphics(uint8_t index, uint8_t value) {
  if (index >= ega::kGraphicsRegisters) return;
  gc_[index] = value;
  switch (index) {
    case ega::kSetReset:
      setReset_ = kPlaneBytes[value & 0x0F];
      break;
    case ega::kEnableSetReset:
      enableSetReset_ = kPlaneBytes[value & 0x0F];
      break;
    case ega::kColourCompare:
      colourCompare_ = kPlaneBytes[value & 0x0F];
      break;
    case ega::kDataRotate:
      rotate_ = value & ega::kRotateCount;
      function_ = (value >> ega::kFunctionShift) & 3;
      break;
    case ega::kReadMapSelect:
      readShift_ = uint8_t(8 * (value & 3));
      break;
    case ega::kGraphicsMode:
      writeMode_ = value & ega::kWriteModeBits;
      readMode1_ = (value & ega::kReadMode1) != 0;
      break;
    case ega::kColourDontCare:
      colourDontCare_ = kPlaneBytes[value & 0x0F];
      break;
    case ega::kBitMask:
      bitMask_ = value * 0x01010101u;
      break;
    default:
      break;
  }
}

}  // namespace machine
