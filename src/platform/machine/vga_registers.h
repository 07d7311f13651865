// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MCGA/VGA DAC ports and the memory of mode 13h (IBM PS/2 technical
// reference).
#include <cstdint>

namespace machine::vga {

inline constexpr uint16_t kPelMaskPort = 0x3C6;
inline constexpr uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr uint16_t kDacDataPort = 0x3C9;

inline constexpr uint8_t kMode = 0x13;
// Mode 13h: one byte a pixel, 320 a row, at A000h.
inline constexpr uint32_t kBase = 0xA0000;
inline constexpr uint32_t kSize = 0x10000;
inline constexpr int kDacEntries = 256;
// The DAC keeps 6 bits of each of red, green and blue.
inline constexpr uint8_t kDacBits = 0x3F;

}  // namespace machine::vga
