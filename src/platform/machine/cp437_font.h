// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace machine {

// An 8 x 8 font for all 256 codes of code page 437, as the BIOS draws text:
// eight bytes a glyph, top row first, the most significant bit leftmost.
const uint8_t* Cp437Glyph(uint8_t code);

}  // namespace machine
