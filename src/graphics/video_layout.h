// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Addresses in each mode's video memory and the EGA register writes the
// drawing routines share.
#include <cstdint>

#include "graphics/display_mode.h"
#include "platform/ports.h"

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// Offset of the byte holding pixel column 0 of screen row y.
inline uint16_t RowOffset(uint8_t mode, int y) {
  switch (mode) {
    case EGA16:
      return uint16_t(y * 40);
    case CGA4:
      return uint16_t((y & 1) * 8192 + (y >> 1) * 80);
    case TANDY16:
      return uint16_t((y & 3) * 8192 + (y >> 2) * 160);
    default:
      return uint16_t(y * 320);
  }
}

// Bytes per screen row and pixels per byte in each mode.
inline constexpr int kRowBytes[4] = {40, 80, 160, 320};
inline constexpr int kPixelsPerByte[4] = {8, 4, 2, 1};

// Scratch byte of the EGA pattern and the off-screen stores behind it.
inline constexpr uint16_t kEgaScratchOffset = 8000;
inline constexpr uint16_t kEgaUndoOffset = 8002;
inline constexpr uint16_t kEgaPointerStoreOffset = 13762;

enum : uint8_t {
  kGcSetReset = 0,
  kGcEnableSetReset = 1,
  kGcDataRotate = 3,
  kGcReadMapSelect = 4,
  kGcMode = 5,
  kGcBitMask = 8,
  kSeqMapMask = 2,
};
// Data Rotate bits 3-4: the ALU combines the data with the latches by XOR.
inline constexpr uint8_t kGcFunctionXor = 0x18;
inline constexpr uint16_t kSeqIndexPort = 0x3C4;
inline constexpr uint16_t kGcIndexPort = 0x3CE;
inline constexpr uint16_t kGcDataPort = 0x3CF;

// One 16-bit output: index in the low byte, value in the high byte.
inline void SetGc(uint8_t index, uint8_t value) { PortOut16(kGcIndexPort, uint16_t(index | value << 8)); }
inline void SetSeq(uint8_t index, uint8_t value) { PortOut16(kSeqIndexPort, uint16_t(index | value << 8)); }
