#include "vprinter/character_tables.h"

namespace vprinter {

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

}  // namespace vprinter
