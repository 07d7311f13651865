#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/machine_config.h"

namespace machine {

// The display adapter: video memory in the layouts of BIOS modes 01h, 04h,
// 09h, 0Dh and 13h, the EGA Sequencer and Graphics Controller with latches,
// the CGA colour-select register, the DAC, and the monochrome text memory.
// Pure state: no I/O of its own.
class VideoHardware {
 public:
  explicit VideoHardware(AdapterKind adapter);

  // True when `linear` lies in memory this adapter decodes (A0000h-BFFFFh,
  // and 08000h-0FFFFh on a PCjr).
  bool ClaimsAddress(uint32_t linear) const;
  // A read of planar memory loads all four latches.
  uint8_t ReadByte(uint32_t linear);
  void WriteByte(uint32_t linear, uint8_t value);

  bool ClaimsPort(uint16_t port) const;
  uint8_t PortIn(uint16_t port);
  void PortOut(uint16_t port, uint8_t value);

  // The hardware side of INT 10h function 00h: registers to the mode's
  // defaults and the mode's memory cleared.
  void SetMode(uint8_t biosMode);
  uint8_t Mode() const { return mode_; }
  void SetDac(uint16_t first, uint16_t count, const uint8_t* rgbTriples);

  // The picture a person would see: 320 x 200 pixels, 3 bytes each (RGB).
  static constexpr int kFrameWidth = 320;
  static constexpr int kFrameHeight = 200;
  void RenderFrame(uint8_t* rgb) const;
  // Increases whenever something visible may have changed.
  uint64_t ChangeCount() const { return changeCount_; }

  // Text-mode cursor, kept here so that the frame can show it.
  uint8_t cursorRow = 0;
  uint8_t cursorColumn = 0;
  uint8_t cursorStart = 6;
  uint8_t cursorEnd = 7;

  // The monochrome text screen at B000h: 80 x 25 cells of (char, attr).
  const uint8_t* MonoText() const;

 private:
  AdapterKind adapter_;
  uint8_t mode_ = 3;
  uint64_t changeCount_ = 0;
  // Implementation state is added by the implementation.
};

class SystemMemory;

// Puts the video BIOS's ROM data for the adapter into the address space: the
// static functionality table that INT 10h function 1Bh points at, and the
// model bytes at F000:FFFE and F000:C000 that adapter detection reads.
void InstallVideoRom(SystemMemory& memory, AdapterKind adapter);

}  // namespace machine
