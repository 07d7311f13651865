// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/character_tables.h"

namespace vprinter {

// Looks a byte up in its code page's table, for the code to strike or the character it stands for;
// the tables start at 80h, so 82h reads entry 2.
uint8_t PrintedCode(uint16_t codePage, uint8_t code) {
  if (code < 0x80) return code;
  switch (codePage) {
    case 850:
      return uint8_t(kCp850Printed[code - 0x80]);
    case 852:
      return uint8_t(kCp852Printed[code - 0x80]);
    case 866:
      return uint8_t(kCp866Printed[code - 0x80]);
    default:
      return code;
  }
}

uint16_t CodePageCharacter(uint16_t codePage, uint8_t code) {
  if (code < 0x80) return 0;
  switch (codePage) {
    case 850:
      return kCp850Characters[code - 0x80];
    case 852:
      return kCp852Characters[code - 0x80];
    case 866:
      return kCp866Characters[code - 0x80];
    default:
      // Zero tells the caller that no table covers this code page.
      return 0;
  }
}

}  // namespace vprinter
