#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine/machine_config.h"

namespace machine {

// The display adapter: video memory in the layouts of BIOS modes 01h, 04h,
// 09h, 0Dh and 13h, the EGA Sequencer and Graphics Controller with latches,
// the CGA colour-select register, the DAC, and the monochrome text memory.
// Pure state: no I/O of its own.
//
// Every adapter kind decodes every mode, so that a mode chosen by hand still
// shows; the kind decides what adapter detection sees (the BIOS answers and
// the ROM bytes) and whether 0800h aliases the B800h memory (PCjr).
class VideoHardware {
 public:
  explicit VideoHardware(AdapterKind adapter);

  // True when `linear` lies in memory this adapter decodes (A0000h-BFFFFh,
  // and 08000h-0FFFFh on a PCjr).
  bool ClaimsAddress(uint32_t linear) const {
    if (linear >= kPlanarBase && linear < 0xC0000) return true;
    return adapter_ == AdapterKind::kPcJr && linear >= kPcJrBase && linear < kPcJrBase + kCgaSize;
  }
  // A read of planar memory loads all four latches.
  uint8_t ReadByte(uint32_t linear) {
    if (linear - kPlanarBase < kPlaneSize) {
      const uint32_t offset = linear - kPlanarBase;
      return mode_ == 0x13 ? linear_[offset] : ReadPlanar(offset);
    }
    if (const int32_t off = CgaOffset(linear); off >= 0) return cga_[std::size_t(off)];
    if (linear >= kMonoBase && linear < kCgaBase) return mono_[(linear - kMonoBase) % kMonoSize];
    return 0xFF;
  }
  void WriteByte(uint32_t linear, uint8_t value) {
    if (linear - kPlanarBase < kPlaneSize) {
      const uint32_t offset = linear - kPlanarBase;
      if (mode_ == 0x13)
        linear_[offset] = value;
      else
        WritePlanar(offset, value);
    } else if (const int32_t off = CgaOffset(linear); off >= 0) {
      cga_[std::size_t(off)] = value;
    } else if (linear >= kMonoBase && linear < kCgaBase) {
      mono_[(linear - kMonoBase) % kMonoSize] = value;
    } else {
      return;
    }
    ++changeCount_;
  }

  // String operations on video memory, `count` bytes from `linear` upwards
  // (the whole range within 1 MiB), each byte exactly as the single reads
  // and writes in that order would leave memory, latches and the change
  // count. FillBytes is REP STOSB; ExchangeBytes reads each byte, loading
  // the latches from it, then writes `value` there (XCHG in a loop).
  void FillBytes(uint32_t linear, uint8_t value, uint32_t count);
  void ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count);
  // The packed memory (B800h, 0800h on a PCjr, mode 13h's A000h) that the
  // whole range lies in, where reads have no side effect; else null.
  uint8_t* PackedMemoryAt(uint32_t linear, uint32_t count) {
    if (count == 0) return nullptr;
    const uint32_t last = linear + count - 1;
    if (mode_ == 0x13 && linear >= kPlanarBase && last < kPlanarBase + kPlaneSize)
      return linear_.data() + (linear - kPlanarBase);
    const int32_t first = CgaOffset(linear);
    if (first >= 0 && CgaOffset(last) == first + int32_t(count - 1)) return cga_.data() + first;
    return nullptr;
  }
  // The same for the two bytes at `linear` and `linear` + 1, for word accesses.
  uint8_t* PackedPairAt(uint32_t linear) {
    if (linear - kPlanarBase < kPlaneSize) {
      if (mode_ != 0x13 || linear - kPlanarBase == kPlaneSize - 1) return nullptr;
      return linear_.data() + (linear - kPlanarBase);
    }
    if (linear - kCgaBase < kCgaSize - 1) return cga_.data() + (linear - kCgaBase);
    if (adapter_ == AdapterKind::kPcJr && linear - kPcJrBase < kCgaSize - 1)
      return cga_.data() + (linear - kPcJrBase);
    return nullptr;
  }
  // True with the plane offset when the whole range lies in the EGA planes.
  bool PlanarRangeAt(uint32_t linear, uint32_t count, uint32_t* offset) const {
    if (mode_ == 0x13 || linear < kPlanarBase || linear + count > kPlanarBase + kPlaneSize) return false;
    *offset = linear - kPlanarBase;
    return true;
  }
  // Counts `count` writes to the adapter that were made through PackedMemoryAt.
  void NoteWrites(uint32_t count) { changeCount_ += count; }

  static bool ClaimsPort(uint16_t port) {
    switch (port) {
      case 0x3C4:
      case 0x3C5:
      case 0x3CE:
      case 0x3CF:
      case 0x3C6:
      case 0x3C7:
      case 0x3C8:
      case 0x3C9:
      case 0x3D9:
      case 0x3DA:
        return true;
      default:
        return false;
    }
  }
  uint8_t PortIn(uint16_t port);
  // OUT of an index to 3C4h or 3CEh, then of `value` to the register port after it.
  void IndexedOut(uint16_t indexPort, uint8_t index, uint8_t value) {
    if (indexPort == 0x3C4) {
      seqIndex_ = index;
      seq_[index & 7] = value;
    } else {
      gcIndex_ = index;
      gc_[index & 15] = value;
    }
  }
  void PortOut(uint16_t port, uint8_t value) {
    // The Sequencer and Graphics Controller registers change nothing visible.
    switch (port) {
      case 0x3C4:
        seqIndex_ = value;
        return;
      case 0x3C5:
        seq_[seqIndex_ & 7] = value;
        return;
      case 0x3CE:
        gcIndex_ = value;
        return;
      case 0x3CF:
        gc_[gcIndex_ & 15] = value;
        return;
      default:
        PaletteOut(port, value);
    }
  }

  // The hardware side of INT 10h function 00h: registers to the mode's
  // defaults and the mode's memory cleared. Modes this adapter cannot show
  // are ignored, as the BIOS does.
  void SetMode(uint8_t biosMode);
  uint8_t Mode() const { return mode_; }
  void SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples);

  // The picture a person would see: 320 x 200 pixels, 3 bytes each (RGB).
  static constexpr int kFrameWidth = 320;
  static constexpr int kFrameHeight = 200;
  void RenderFrame(uint8_t* rgb) const;
  // Increases whenever something visible may have changed.
  uint64_t ChangeCount() const { return changeCount_; }
  // For state changed from outside (the cursor fields below).
  void MarkChanged() { ++changeCount_; }

  // Text-mode cursor, kept here so that the frame can show it.
  uint8_t cursorRow = 0;
  uint8_t cursorColumn = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;

  // The monochrome text screen at B000h: 80 x 25 cells of (char, attr).
  const uint8_t* MonoText() const;

  AdapterKind Adapter() const { return adapter_; }
  static bool IsSupportedMode(uint8_t biosMode);
  static bool IsTextMode(uint8_t biosMode) { return biosMode <= 3 || biosMode == 7; }
  bool InTextMode() const { return IsTextMode(mode_); }
  // Character cells per row of the current mode (40 in the graphics modes).
  int TextColumns() const { return mode_ == 2 || mode_ == 3 || mode_ == 7 ? 80 : 40; }
  static constexpr int kTextRows = 25;
  // Page 0 of the current text mode's memory (B000h in mode 07h, else B800h)
  // and its size in bytes.
  uint8_t* TextMemory();
  const uint8_t* TextMemory() const;
  uint32_t TextMemorySize() const;

  // Direct pixel access in the current graphics mode, bypassing the EGA
  // registers and latches (the BIOS's own view). Outside 320 x 200 or in a
  // text mode: reads give 0, writes do nothing.
  uint8_t PixelAt(int x, int y) const;
  void PutPixel(int x, int y, uint8_t value);
  // Puts the Sequencer and Graphics Controller back to the BIOS defaults
  // (all planes enabled, write mode 0, no set/reset, rotate or function,
  // Bit Mask FFh), as the BIOS leaves them after drawing.
  void ResetPlanarRegisters();

  // Register and memory views for tests and rendering.
  uint8_t SequencerRegister(int index) const { return seq_[index & 7]; }
  uint8_t GraphicsRegister(int index) const { return gc_[index & 15]; }
  uint8_t Latch(int plane) const { return latch_[plane & 3]; }
  const uint8_t* Plane(int plane) const { return planes_[plane & 3].data(); }
  const uint8_t* LinearMemory() const { return linear_.data(); }
  const uint8_t* CgaMemory() const { return cga_.data(); }
  uint8_t ColourSelect() const { return colourSelect_; }
  // One DAC entry: three 6-bit intensities.
  std::array<uint8_t, 3> DacEntry(int index) const { return dac_[index & 255]; }

  static constexpr uint32_t kPlaneSize = 0x10000;
  static constexpr uint32_t kCgaSize = 0x8000;
  static constexpr uint32_t kMonoSize = 0x1000;
  static constexpr uint32_t kPlanarBase = 0xA0000;
  static constexpr uint32_t kMonoBase = 0xB0000;
  static constexpr uint32_t kCgaBase = 0xB8000;
  static constexpr uint32_t kPcJrBase = 0x08000;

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
  void PaletteOut(uint16_t port, uint8_t value);
  // The B800h memory offset for `linear`, or -1 when it is not there.
  int32_t CgaOffset(uint32_t linear) const {
    if (linear - kCgaBase < kCgaSize) return int32_t(linear - kCgaBase);
    if (adapter_ == AdapterKind::kPcJr && linear - kPcJrBase < kCgaSize) return int32_t(linear - kPcJrBase);
    return -1;
  }
  void LoadDefaultDac();

  AdapterKind adapter_;
  uint8_t mode_ = 3;
  uint64_t changeCount_ = 0;

  std::array<std::vector<uint8_t>, 4> planes_;
  std::array<uint8_t, 4> latch_{};
  std::array<uint8_t, 8> seq_{};
  std::array<uint8_t, 16> gc_{};
  uint8_t seqIndex_ = 0;
  uint8_t gcIndex_ = 0;

  std::vector<uint8_t> linear_;  // mode 13h, A000h
  std::vector<uint8_t> cga_;     // B800h (CGA, Tandy, colour text), 0800h on a PCjr
  std::vector<uint8_t> mono_;    // B000h
  uint8_t colourSelect_ = 0;

  std::array<std::array<uint8_t, 3>, 256> dac_{};
  uint8_t dacWriteIndex_ = 0;
  uint8_t dacReadIndex_ = 0;
  uint8_t dacComponent_ = 0;
  uint8_t dacReadComponent_ = 0;
  uint8_t dacMask_ = 0xFF;
  uint8_t statusToggle_ = 0;
};

class SystemMemory;

// Puts the video BIOS's ROM data for the adapter into the address space: the
// static functionality table that INT 10h function 1Bh points at, and the
// model bytes at F000:FFFE and F000:C000 that adapter detection reads.
void InstallVideoRom(SystemMemory& memory, AdapterKind adapter);

}  // namespace machine
