// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character table the virtual printer is set to, as the switches of a
// printer chose it: the code page its text arrives in. A family whose
// printers held that table strikes a byte 80h-FFh of 850, 852 or 866 as its
// own character where the face has it; otherwise, and in the other
// families, as its nearest ASCII character (the letter without its accent;
// a Latin letter for a Cyrillic one).
#include <cstdint>

namespace vprinter {

extern const char kCp850Printed[129];
extern const char kCp852Printed[129];
extern const char kCp866Printed[129];
extern const uint16_t kCp850Characters[128];
extern const uint16_t kCp852Characters[128];
extern const uint16_t kCp866Characters[128];

// The Unicode character of byte `code` (80h-FFh) of 850, 852 or 866; 0 for
// a byte below 80h and for any other code page (437 keeps its own mapping).
uint16_t CodePageCharacter(uint16_t codePage, uint8_t code);

// The code the face draws for `code` in `codePage`: `code` itself below 80h
// and in 437 (whose letters the face already maps), else the ASCII
// character of the table (a blank where none is near).
uint8_t PrintedCode(uint16_t codePage, uint8_t code);

}  // namespace vprinter
