// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

// One record of the built-in printer table: everything that distinguishes
// one family of dot-matrix printers from another. Flags hold 0 (off) or 99.
struct PrinterProfile {
  uint8_t number;  // must equal the record's position in the table, from 1
  uint16_t lineDots;
  uint8_t pins;
  uint8_t sidewaysRepeat;
  uint8_t bytesPerColumn;
  uint8_t blankColumnAfter;
  uint8_t blankPinAfter;
  uint8_t lowBitTop;
  uint8_t doubledByte;
  uint8_t dataMask;
  uint8_t dataOr;
  uint8_t marginByte;
  uint8_t bannerAcross[4];
  uint8_t bannerAlong[4];
  uint8_t initSequence[10];  // zero-terminated
  uint8_t lineStart[8];      // zero-terminated, may hold a count field
  uint8_t lineEnd[3];
  uint8_t jobEnd[10];

  bool operator==(const PrinterProfile&) const = default;
};

inline constexpr int kPrinterProfileCount = 10;

// The table, indexed by profile number (record 0 is unused), as built in
// and as the program holds it: the count fields in `lineStart` keep the
// last value written into them.
using PrinterTable = std::array<PrinterProfile, kPrinterProfileCount + 1>;
extern const PrinterTable kBuiltInPrinterTable;
extern PrinterTable& printerTable;

// Where a profile's band start holds its count field.
enum class CountField : uint8_t { kNone, kBinary, kDecimal };
struct CountFieldPlace {
  CountField kind;
  uint8_t offset;  // first byte of the field within `lineStart`
};
CountFieldPlace CountFieldOf(int profileNumber);

// Length of a zero-terminated sequence held in a field of `capacity` bytes.
int SequenceLength(const uint8_t* sequence, int capacity);

// Binds the names above to the fields of the print state.
#include "print/print_state.h"
