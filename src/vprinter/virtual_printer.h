// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual dot-matrix printer: a printer byte stream in, pages out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/interpreter.h"
#include "vprinter/printed_document.h"

namespace vprinter {

struct RenderOptions {
  Family family = Family::kEpson9;
  PaperSize paper = PaperSize::kLetter;
  // Width of the line the sender centres its print in; 0 = the family's
  // usual line. The line is centred on the sheet; a line wider than the
  // paper is printed on a wider sheet that is shrunk to the paper.
  double lineInches = 0;
  // The character table the printer is set to: the code page of its text.
  uint16_t codePage = 437;
};

// The sheets a job may fill: the program's own jobs take a few (a banner of
// 36 wide letters in the large size 25); a stream of endless form feeds
// must not keep anyone waiting for minutes while pages are written.
inline constexpr size_t kMaxSheets = 50;

PrintedDocument RenderStream(const uint8_t* data, size_t size, const RenderOptions& options);
inline PrintedDocument RenderStream(const std::vector<uint8_t>& bytes, const RenderOptions& options) {
  return RenderStream(bytes.data(), bytes.size(), options);
}

// Whether the family's printers held the code page tables 850, 852 and 866
// and so print a translation's letters; the others strike the nearest
// ASCII letters (character_tables.h).
bool PrintsCodePageLetters(Family family);

// The number of printer profiles the virtual printer knows: 1 to this.
int ProfileCount();
// The family a printer profile drives and the width of its line (its dots
// per line at its graphics density). False for other numbers.
bool PrinterForProfile(int profileNumber, Family* family, double* lineInches);

// Guesses the family from the commands a stream uses; false when nothing
// in it points to one family.
bool DetectFamily(const uint8_t* data, size_t size, Family* family);

}  // namespace vprinter
