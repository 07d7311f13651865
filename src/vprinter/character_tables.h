#pragma once
// The character table the virtual printer is set to, as the switches of a
// printer chose it: the code page its text arrives in. The face holds ASCII
// only, so a byte 80h-FFh of 850, 852 or 866 is struck as its nearest ASCII
// character (the letter without its accent; a Latin letter for a Cyrillic
// one).
#include <cstdint>

namespace vprinter {

extern const char kCp850Printed[129];
extern const char kCp852Printed[129];
extern const char kCp866Printed[129];

// The code the face draws for `code` in `codePage`: `code` itself below 80h
// and in 437 (whose letters the face already maps), else the ASCII
// character of the table (a blank where none is near).
uint8_t PrintedCode(uint16_t codePage, uint8_t code);

}  // namespace vprinter
