// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/printer_list.h"

#include <cstring>

#include "resources/file_loader.h"
#include "resources/program_texts.h"

namespace {
// TRANSLATORS: the chosen printer is missing from the book's printers.txt;
// keep the file name (at most 35 columns).
constexpr const char* kNotListed = M_("(not in printers.txt)");
}  // namespace

void ParsePrinterList(const char* source, size_t length, PrinterList* list) {
  // A copy with room for a string end behind the last byte.
  if (length > PrinterList::kTextCapacity - 1) length = PrinterList::kTextCapacity - 1;
  char* text = list->text;
  if (length) std::memcpy(text, source, length);
  text[length] = 0;
  list->count = 0;
  size_t pos = 0;
  // The last slot stays free for the terminating entry written after the loop.
  while (pos < length && text[pos] != '^' && list->count < PrinterList::kCapacity - 1) {
    uint8_t letter = uint8_t(text[pos]);
    if (letter >= 'a' && letter <= 'z') letter = uint8_t(letter - 32);
    size_t end = pos;
    while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '^') ++end;
    // Skips the letter and its separator: "b-  Laser" gives profile 2 and the name "Laser". A line
    // too short for a name gets an empty one, at its own end.
    size_t name = pos + 2 < end ? pos + 2 : end;
    while (name < end && text[name] == ' ') ++name;
    PrinterEntry& entry = list->entries[list->count++];
    entry.profile = uint8_t(letter - 64);
    entry.name = text + name;
    if (end >= length || text[end] == '^') {
      // At the end of the text this rewrites the string end already there; at a "^" it cuts the
      // last name off.
      text[end] = 0;
      break;
    }
    // Read before the zero overwrites it, since the step over a following LF depends on it.
    const bool carriageReturn = text[end] == '\r';
    text[end] = 0;
    pos = end + 1;
    if (carriageReturn && pos < length && text[pos] == '\n') text[pos++] = 0;
  }
  // Its name points at the final string end, so it reads as empty rather than null.
  list->entries[list->count] = PrinterEntry{0, text + length};
}

void LoadPrinterList() {
  uint8_t* block = nullptr;
  uint16_t length = 0;
  LoadFile("printers.txt", &block, &length);
  ParsePrinterList(reinterpret_cast<const char*>(block), length, &printerList);
  // The list keeps its own copy, so no name points into the block.
  ReleaseNearBlock(block);
}

// The entries stay in place, but with a zero count PrinterName answers every index with the note.
void ReleasePrinterList() { printerList.count = 0; }

const char* PrinterName(int index) {
  if (index < 0 || index >= printerList.count) return Msg(kNotListed);
  return printerList.entries[index].name;
}
