// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace machine {

// The code pages whose 8 x 8 fonts the emulated video BIOS carries.
bool HasTextFont(uint16_t codePage);

// The glyph of `code` in the video BIOS's font for `codePage` (437, 850, 852
// or 866; any other page draws as 437): eight bytes, top row first. Codes
// 00h-7Fh are the same in every page.
const uint8_t* TextGlyph(uint16_t codePage, uint8_t code);

// The Unicode characters of bytes 80h-FFh of `codePage` (437, 850, 852 or
// 866), 128 of them; null for any other page.
const uint16_t* CodePageCharacters(uint16_t codePage);

// The byte of the Unicode character `c` in `codePage`: itself below 80h,
// else its place in CodePageCharacters; -1 where the page lacks it.
int CodePageByte(uint16_t codePage, char32_t c);

}  // namespace machine
