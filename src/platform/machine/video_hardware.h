#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine/cga_adapter.h"
#include "platform/machine/ega_adapter.h"
#include "platform/machine/frame_conversion.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/machine_config.h"
#include "platform/machine/mono_console.h"
#include "platform/machine/tandy_adapter.h"
#include "platform/machine/vga_adapter.h"

namespace machine {

// The display: the adapters behind the video BIOS, each with its own ports,
// memory and picture (cga_adapter, tandy_adapter, ega_adapter, vga_adapter,
// mono_console), and the BIOS mode that decides which of them the screen
// shows. Pure state: no I/O of its own.
//
// Every adapter kind carries all of them, so a mode the chosen card lacks
// (MCGA's 13h on a CGA machine, say) is still entered and shown, where a
// real BIOS would refuse it; the kind decides what adapter detection sees
// (the BIOS answers and the ROM bytes) and whether 0800h holds the B800h
// memory too (PCjr).
class VideoHardware {
 public:
  explicit VideoHardware(AdapterKind adapter);
  VideoHardware(const VideoHardware&) = delete;
  VideoHardware& operator=(const VideoHardware&) = delete;

  // Claims the adapters' ports in the machine's port map.
  void AttachPorts(PortMap& ports);

  // True when `linear` lies in memory an adapter holds (A0000h-BFFFFh, and
  // 08000h-0FFFFh on a PCjr).
  bool ClaimsAddress(uint32_t linear) const { return memory_.Owner(linear) != nullptr; }
  // A read of planar memory loads all four latches. The planes, the drawing
  // code's busiest window, are reached without the call through the map
  // while they hold A000h, and packed memory (B800h, mode 13h's A000h) is
  // read and written as it is, as the block operations do.
  uint8_t ReadByte(uint32_t linear) {
    if (linear - kPlanarBase < kPlaneSize && planesMapped_) return ega_.ReadAt(linear - kPlanarBase);
    if (const uint8_t* packed = PackedMemoryAt(linear, 1)) return *packed;
    if (MemoryDevice* d = memory_.Owner(linear)) return d->Read(linear);
    return 0xFF;
  }
  void WriteByte(uint32_t linear, uint8_t value) {
    if (linear - kPlanarBase < kPlaneSize && planesMapped_) {
      ega_.WriteAt(linear - kPlanarBase, value);
      ++changeCount_;
    } else if (uint8_t* packed = PackedMemoryAt(linear, 1)) {
      *packed = value;
      ++changeCount_;
    } else if (MemoryDevice* d = memory_.Owner(linear)) {
      d->Write(linear, value);
      ++changeCount_;
    }
  }

  // The planes at A000h, for the platform's byte accesses to that segment:
  // true while the EGA holds the window, then PlanarRead and PlanarWrite are
  // ReadByte and WriteByte of A0000h + `offset`.
  bool PlanesMapped() const { return planesMapped_; }
  uint8_t PlanarRead(uint16_t offset) { return ega_.ReadAt(offset); }
  void PlanarWrite(uint16_t offset, uint8_t value) {
    ega_.WriteAt(offset, value);
    ++changeCount_;
  }
  // FillBytes and ExchangeBytes of `count` (> 0) bytes from A0000h +
  // `offset`, all inside the planes.
  void PlanarFill(uint16_t offset, uint8_t value, uint32_t count) {
    ega_.FillBytes(offset, value, count);
    changeCount_ += count;
  }
  void PlanarExchange(uint16_t offset, uint8_t value, uint32_t count) {
    ega_.ExchangeBytes(offset, value, count);
    changeCount_ += count;
  }
  // OUT to the EGA's data ports 3C5h and 3CFh, as the port map routes it.
  void EgaDataOut(uint16_t port, uint8_t value) { ega_.DataOut(port, value); }

  // String operations on video memory, `count` bytes from `linear` upwards
  // (the whole range within 1 MiB), each byte exactly as the single reads
  // and writes in that order would leave memory, latches and the change
  // count. FillBytes is REP STOSB; ExchangeBytes reads each byte, loading
  // the latches from it, then writes `value` there (XCHG in a loop).
  void FillBytes(uint32_t linear, uint8_t value, uint32_t count);
  void ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count);
  // The packed memory (B800h, 0800h on a PCjr, mode 13h's A000h) that the
  // whole range lies in, where reads have no side effect; else null. The
  // drawing code's two windows, B800h (always the CGA's) and A000h, are
  // found without the map.
  uint8_t* PackedMemoryAt(uint32_t linear, uint32_t count) {
    if (count == 0) return nullptr;
    if (linear - cga::kBase < cga::kSize) return cga_.Packed(linear, count);
    if (linear - vga::kBase < vga::kSize) return planesMapped_ ? nullptr : vga_.Packed(linear, count);
    MemoryDevice* d = memory_.Owner(linear);
    return d ? d->Packed(linear, count) : nullptr;
  }
  // The same for the two bytes at `linear` and `linear` + 1, for word accesses.
  uint8_t* PackedPairAt(uint32_t linear) { return PackedMemoryAt(linear, 2); }
  // Counts `count` writes to the adapter that were made through PackedMemoryAt.
  void NoteWrites(uint32_t count) { changeCount_ += count; }

  // The adapters' ports, for a display on its own (the machine routes ports
  // through its own map, which AttachPorts fills alike).
  bool ClaimsPort(uint16_t port) const { return ports_.Owner(port) != nullptr; }
  uint8_t PortIn(uint16_t port) {
    PortDevice* d = ports_.Owner(port);
    return d ? d->PortIn(port, 0) : 0xFF;
  }
  void PortOut(uint16_t port, uint8_t value) {
    if (PortDevice* d = ports_.Owner(port)) d->PortOut(port, value, 0);
  }
  // OUT of an index to 3C4h or 3CEh, then of `value` to the register port after it.
  void IndexedOut(uint16_t indexPort, uint8_t index, uint8_t value) {
    ega_.IndexedOut(indexPort, index, value);
  }

  // The hardware side of INT 10h function 00h: registers to the mode's
  // defaults and the mode's memory cleared. Every adapter kind enters every
  // mode it knows (see above); other mode numbers are ignored.
  void SetMode(uint8_t biosMode);
  uint8_t Mode() const { return mode_; }
  void SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples) {
    vga_.SetDac(first, count, rgbTriples);
    ++changeCount_;
  }

  // The picture a person would see: 320 x 200 pixels, 3 bytes each (RGB),
  // as the adapter of the current mode makes it.
  static constexpr int kFrameWidth = machine::kFrameWidth;
  static constexpr int kFrameHeight = machine::kFrameHeight;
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
  const uint8_t* MonoText() const { return mono_.Memory(); }

  AdapterKind Adapter() const { return adapter_; }
  // The code page of the BIOS font that text is drawn with (text_font.h).
  uint16_t CodePage() const { return codePage_; }
  void SetCodePage(uint16_t codePage) { codePage_ = codePage; }
  static bool IsSupportedMode(uint8_t biosMode);
  static bool IsTextMode(uint8_t biosMode) { return biosMode <= 3 || biosMode == 7; }
  bool InTextMode() const { return IsTextMode(mode_); }
  // Character cells per row of the current mode (40 in the graphics modes).
  int TextColumns() const { return mode_ == 2 || mode_ == 3 || mode_ == 7 ? 80 : 40; }
  static constexpr int kTextRows = 25;
  // Page 0 of the current text mode's memory (B000h in mode 07h, else B800h)
  // and its size in bytes.
  uint8_t* TextMemory() { return mode_ == mono::kMode ? mono_.Memory() : cga_.Memory(); }
  const uint8_t* TextMemory() const { return mode_ == mono::kMode ? mono_.Memory() : cga_.Memory(); }
  uint32_t TextMemorySize() const { return mode_ == mono::kMode ? 4000 : uint32_t(TextColumns()) * 50; }

  // Direct pixel access in the current graphics mode, bypassing the EGA
  // registers and latches (the BIOS's own view). Outside 320 x 200 or in a
  // text mode: reads give 0, writes do nothing.
  uint8_t PixelAt(int x, int y) const;
  void PutPixel(int x, int y, uint8_t value);
  // Puts the Sequencer and Graphics Controller back to the BIOS defaults
  // (all planes enabled, write mode 0, no set/reset, rotate or function,
  // Bit Mask FFh), as the BIOS leaves them after drawing.
  void ResetPlanarRegisters() { ega_.ResetRegisters(); }

  // Register and memory views for tests and rendering.
  uint8_t SequencerRegister(int index) const { return ega_.SequencerRegister(index); }
  uint8_t GraphicsRegister(int index) const { return ega_.GraphicsRegister(index); }
  uint8_t Latch(int plane) const { return ega_.Latch(plane); }
  uint64_t LatchLoads() const { return ega_.LatchLoads(); }
  const uint8_t* Plane(int plane) const { return ega_.Plane(plane); }
  const uint8_t* LinearMemory() const { return vga_.Memory(); }
  const uint8_t* CgaMemory() const { return cga_.Memory(); }
  uint8_t ColourSelect() const { return cga_.ColourSelect(); }
  // One DAC entry: three 6-bit intensities.
  std::array<uint8_t, 3> DacEntry(int index) const { return vga_.DacEntry(index); }

  static constexpr uint32_t kPlaneSize = ega::kPlaneSize;
  static constexpr uint32_t kCgaSize = cga::kSize;
  static constexpr uint32_t kMonoSize = mono::kSize;
  static constexpr uint32_t kPlanarBase = ega::kPlanarBase;
  static constexpr uint32_t kMonoBase = mono::kBase;
  static constexpr uint32_t kCgaBase = cga::kBase;
  static constexpr uint32_t kPcJrBase = tandy::kPcJrBase;

 private:
  // True with the plane offset when the whole range lies in the EGA planes.
  bool PlanarRangeAt(uint32_t linear, uint32_t count, uint32_t* offset) const {
    if (memory_.Owner(linear) != &ega_ || linear + count > kPlanarBase + kPlaneSize) return false;
    *offset = linear - kPlanarBase;
    return true;
  }

  AdapterKind adapter_;
  uint16_t codePage_ = 437;
  uint8_t mode_ = 3;
  // The EGA holds A000h (every mode but 13h).
  bool planesMapped_ = true;
  uint64_t changeCount_ = 0;
  CgaAdapter cga_;
  TandyAdapter tandy_;
  EgaAdapter ega_;
  VgaAdapter vga_;
  MonoConsole mono_;
  PortMap ports_;
  MemoryMap memory_;
};

class SystemMemory;

// Puts the video BIOS's ROM data for the adapter into the address space: the
// static functionality table that INT 10h function 1Bh points at, and the
// model bytes at F000:FFFE and F000:C000 that adapter detection reads.
void InstallVideoRom(SystemMemory& memory, AdapterKind adapter);

}  // namespace machine
