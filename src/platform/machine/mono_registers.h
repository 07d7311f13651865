// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monochrome text memory (IBM Monochrome Display Adapter, and the EGA
// on a monochrome display).
#include <cstdint>

namespace machine::mono {

inline constexpr uint8_t kMode = 0x07;
// 4 KiB at B000h, repeated up to B7FFFh: 80 x 25 cells of (character,
// attribute).
inline constexpr uint32_t kBase = 0xB0000;
inline constexpr uint32_t kWindow = 0x8000;
inline constexpr uint32_t kSize = 0x1000;
inline constexpr int kColumns = 80;
// The cursor's default scan lines in the 14-line cell.
inline constexpr uint8_t kCursorStart = 0x0B;
inline constexpr uint8_t kCursorEnd = 0x0C;

}  // namespace machine::mono
