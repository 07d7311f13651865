// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

// The parsed printers.txt, held during a setup run. Each line gives a
// profile letter ("A" selects profile 1, "B" 2 and so on, in either case), one
// separator character and the printer's name; entry 0 is the no-printer
// line. The list ends at a "^", or at the end of the text.
struct PrinterEntry {
  uint8_t profile;   // the upper-cased letter's code minus 64
  const char* name;  // points into the list's own copy of the text

  bool operator==(const PrinterEntry&) const = default;
};

struct PrinterList {
  static constexpr int kCapacity = 110;  // 109 printers and the terminator
  // The most bytes of printers.txt kept: as many as a file the loader
  // takes, and the string end.
  static constexpr size_t kTextCapacity = 0x10000;
  PrinterEntry entries[kCapacity] = {};
  int count = 0;  // printers, without the terminating empty entry
  char text[kTextCapacity] = {};

  bool operator==(const PrinterList&) const = default;
};

extern PrinterList& printerList;

// Parses `length` bytes of printers.txt into `list` (at most the bytes its
// text holds). Lines may end in CR LF
// (or LF alone); a "^" anywhere ends the list, a last line without its line
// end is still a printer, and printers past the 109th are left out. Blanks
// at the start of a name are skipped so that no name reads as a gap.
void ParsePrinterList(const char* text, size_t length, PrinterList* list);
// Loads printers.txt through the file loader (a missing file is fatal).
void LoadPrinterList();
void ReleasePrinterList();
// The name of entry `index`, or a note when the list has no such entry.
const char* PrinterName(int index);

// Binds the names above to the fields of the setup state.
#include "setup/setup_state.h"
