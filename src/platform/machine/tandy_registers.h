// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Tandy 1000 and PCjr video memory for mode 09h.
#include <cstdint>

namespace machine::tandy {

inline constexpr uint8_t kMode = 0x09;
// Four banks of 8 KiB, row y in bank y mod 4, 160 bytes a row, two pixels a
// byte (the left one in the high nibble).
inline constexpr uint32_t kBankSize = 0x2000;
inline constexpr int kRowBytes = 160;
// The PCjr shows the same 32 KiB at 0800h too (the top of its system RAM).
inline constexpr uint32_t kPcJrBase = 0x08000;
inline constexpr uint32_t kPcJrSize = 0x8000;

}  // namespace machine::tandy
