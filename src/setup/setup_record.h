// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The setup record: the whole content of parm.dat, 57 bytes, eleven fields
// stored in this order, 16-bit fields signed and little-endian.
struct SetupParams {
  int16_t displayChoice;   // 0 Automatic .. 4 MCGA; 128..32767 first-run marker
  int16_t printerProfile;  // 1..kPrinterProfileCount
  int16_t printerEntry;    // line of printers.txt, 0 = no printer
  int16_t printerPort;     // 0 LPT1, 1 LPT2, 2 COM1, 3 COM2, 4 PRN
  int16_t printOption;     // PrintOption 0..5
  int16_t calendarMonth;   // 1..12
  int16_t calendarYear;    // below 100 means 1900 + value
  int16_t inputChoice;     // 0 Automatic, 1 Mouse, 2 Joystick, 3 Keyboard
  char bannerText[37];     // at most 36 printable characters and a zero
  int16_t bannerSize;      // 0 large, 1 medium, 2 small
  int16_t bannerColour;    // carried through unchanged

  bool operator==(const SetupParams&) const = default;
};

inline constexpr int kSetupRecordBytes = 57;

// The record as the book ships it: Automatic everywhere, no printer, and the
// first-run marker so that the setup program runs at the first start. It is
// also what the record in memory holds until a parm.dat has been read, so a
// book without parm.dat starts with a first run instead of with zeros.
extern const SetupParams kDefaultSetupParams;

// The record in memory, read at start-up and edited by the setup run.
extern SetupParams& setupParams;

// Reads the record from `fileName`; returns false (leaving the record as it
// was) when the file is missing or shorter than the record. A banner text
// without its terminator is cut to 36 characters. After a write that failed
// it keeps the record in memory, which is newer than any file.
bool ReadSetupRecord(const char* fileName);
// Writes the record to parm.dat through a temporary file that replaces it
// in one step, so parm.dat is always either the old or the new record.
// Returns false, leaving the old file, when it could not be written.
bool WriteSetupRecord();
// True when displayChoice, as a signed value, carries the first-run marker.
bool IsFirstRun();

// The 57 bytes of the record in file order, and back.
void EncodeSetupRecord(const SetupParams& params, uint8_t bytes[kSetupRecordBytes]);
void DecodeSetupRecord(const uint8_t bytes[kSetupRecordBytes], SetupParams* params);

// Binds the names above to the fields of the setup state.
#include "setup/setup_state.h"
