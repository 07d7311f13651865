// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/virtual_printer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vprinter {

// Turns a printer byte stream into pages of dots, for a family picked by name, by profile number
// or by a guess from the stream. A table of family records gives the head's geometry, the usual
// line and whether code page characters are held. RenderStream lays out a sheet from these, lets a
// PrintHead write into the document and pushes the bytes one by one through the family's
// interpreter. The document must exist before the head and the head before the interpreter, and
// Finish must come after the last byte.
std::unique_ptr<Interpreter> MakeEpsonInterpreter(PrintHead& head, bool twentyFourPin);
std::unique_ptr<Interpreter> MakeImageWriterInterpreter(PrintHead& head);
std::unique_ptr<Interpreter> MakeOkidataInterpreter(PrintHead& head);
std::unique_ptr<Interpreter> MakeToshibaInterpreter(PrintHead& head);
std::unique_ptr<Interpreter> MakeSixPinInterpreter(PrintHead& head);

namespace {

// Per family: name, carriage width, pin pitch, dot diameter, usual line,
// and whether its printers had code page character tables (850, 852, 866)
// to print a translation's letters: only the 24-pin Epsons with ESC ( t.
// The others had italics or 437 above 7Fh and national letters only in
// place of 12 ASCII characters (ESC R), which the program does not send.
struct FamilyRecord {
  Family family;
  const char* name;
  double carriageInches;
  double pinPitchInches;
  double dotDiameterInches;
  double usualLineInches;
  bool codePageTables;
};
// Indexed by the enumerator's value, so the rows must stand in the order of Family. The sixpin
// line is 750 columns of 15/1440 inch, 7.8125 inches.
constexpr FamilyRecord kFamilies[kFamilyCount] = {
    {Family::kEpson9, "epson9", 8, 1.0 / 72, 0.0150, 8, false},
    {Family::kEpson24, "epson24", 8, 1.0 / 180, 0.0085, 8, true},
    {Family::kImageWriter, "imagewriter", 8, 1.0 / 72, 0.0150, 8, false},
    {Family::kOkidata, "okidata", 13.6, 1.0 / 72, 0.0150, 960.0 / 72, false},
    {Family::kToshiba24, "toshiba24", 8, 1.0 / 180, 0.0085, 8, false},
    {Family::kSixPin, "sixpin", 8, 1.0 / 72, 0.0150, 750.0 * 15 / 1440, false},
};

const FamilyRecord& RecordOf(Family family) { return kFamilies[static_cast<int>(family)]; }

}  // namespace

const char* FamilyName(Family family) { return RecordOf(family).name; }

bool PrintsCodePageLetters(Family family) { return RecordOf(family).codePageTables; }

bool FamilyFromName(const std::string& name, Family* family) {
  for (const FamilyRecord& r : kFamilies) {
    if (name == r.name) {
      *family = r.family;
      return true;
    }
  }
  // *family keeps its old value when no name matches exactly.
  return false;
}

HeadGeometry GeometryOf(Family family) {
  const FamilyRecord& r = RecordOf(family);
  return {r.carriageInches, r.pinPitchInches, r.dotDiameterInches};
}

std::unique_ptr<Interpreter> MakeInterpreter(Family family, PrintHead& head) {
  switch (family) {
    case Family::kEpson9:
      return MakeEpsonInterpreter(head, false);
    case Family::kEpson24:
      return MakeEpsonInterpreter(head, true);
    case Family::kImageWriter:
      return MakeImageWriterInterpreter(head);
    case Family::kOkidata:
      return MakeOkidataInterpreter(head);
    case Family::kToshiba24:
      return MakeToshibaInterpreter(head);
    case Family::kSixPin:
      return MakeSixPinInterpreter(head);
  }
  return nullptr;
}

namespace {

// Each printer profile's family, in profile order, and its line: the dots
// per line over the density its streams select.
struct ProfilePrinter {
  Family family;
  double lineInches;
};
// Row 0 is profile 1, so a new profile goes at the end. One family can have several lines:
// Okidata's are 11.2, 13.33 and 16 inches, the last wider than its 13.6 inch carriage.
constexpr ProfilePrinter kProfilePrinters[] = {
    {Family::kEpson9, 960.0 / 120},       {Family::kEpson24, 720.0 / 90}, {Family::kImageWriter, 768.0 / 96},
    {Family::kImageWriter, 768.0 / 96},   {Family::kOkidata, 672.0 / 60}, {Family::kToshiba24, 1440.0 / 180},
    {Family::kOkidata, 960.0 / 72},       {Family::kOkidata, 960.0 / 60}, {Family::kImageWriter, 768.0 / 96},
    {Family::kSixPin, 750.0 * 15 / 1440},
};

}  // namespace

int ProfileCount() { return int(std::size(kProfilePrinters)); }

bool PrinterForProfile(int profileNumber, Family* family, double* lineInches) {
  if (profileNumber < 1 || profileNumber > ProfileCount()) return false;
  *family = kProfilePrinters[profileNumber - 1].family;
  *lineInches = kProfilePrinters[profileNumber - 1].lineInches;
  return true;
}

PrintedDocument RenderStream(const uint8_t* data, size_t size, const RenderOptions& options) {
  const FamilyRecord& r = RecordOf(options.family);
  const PaperDimensions paper = DimensionsOf(options.paper);
  // The carriage caps the line, so Okidata's 16 inches become 13.6 before the sheet is sized.
  const double line =
      std::min(options.lineInches > 0 ? options.lineInches : r.usualLineInches, r.carriageInches);
  // A quarter inch either side of the line; a wider line gets a sheet of the
  // paper's proportions that is shrunk onto the paper.
  const double scale = std::min(1.0, paper.widthInches / (line + 0.5));
  // On 8.5 by 11 inch paper an 8 inch line needs just 8.5 inches, scale 1. A 13.6 inch line needs
  // 14.1, scale about 0.603, and gets a sheet 14.1 inches wide and about 18.25 high.
  SheetLayout sheet;
  sheet.pageWidthInches = paper.widthInches / scale;
  sheet.pageHeightInches = paper.heightInches / scale;
  // Centres the line, not the carriage: a 7.8125 inch line on an 8.5 inch sheet starts 0.34 inch
  // from the edge.
  sheet.carriageLeftInches = (sheet.pageWidthInches - line) / 2;
  sheet.topOfFormInches = 0.25;

  PrintedDocument document;
  PrintHead head(GeometryOf(options.family), sheet, document);
  head.SetCharacterTable(options.codePage, r.codePageTables);
  auto interpreter = MakeInterpreter(options.family, head);
  for (size_t i = 0; i < size; ++i) interpreter->Feed(data[i]);
  interpreter->Finish();
  document.paperWidthInches = paper.widthInches;
  document.paperHeightInches = paper.heightInches;
  return document;
}

bool DetectFamily(const uint8_t* d, size_t n, Family* family) {
  int score[kFamilyCount] = {};
  auto add = [&](Family f, int points) { score[static_cast<int>(f)] += points; };
  auto digits = [&](size_t at, int count) {
    // The length is checked first, so digits cut off by the end of the stream count as absent and
    // are not read.
    if (at + count > n) return false;
    for (int k = 0; k < count; ++k)
      if (d[at + k] < '0' || d[at + k] > '9') return false;
    return true;
  };
  bool sawEtx = false;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = d[i];
    if (b == 0x1B && i + 1 < n) {
      const uint8_t c = d[i + 1];
      // Epson counts are two binary bytes, so four ASCII digits here speak against an Epson.
      if ((c == 'K' || c == 'L' || c == 'Y' || c == 'Z') && !digits(i + 2, 4)) add(Family::kEpson9, 3);
      if (c == '*' && i + 2 < n) add(d[i + 2] >= 32 ? Family::kEpson24 : Family::kEpson9, 3);
      if (c == 'A' || c == '2') add(Family::kEpson9, 1);
      if (c == '3') add(Family::kEpson24, 1);
      // ESC/P2 raster graphics and extended commands: 24-pin models.
      if (c == '.' && i + 2 < n && d[i + 2] <= 1) add(Family::kEpson24, 3);
      if (c == '(' && i + 2 < n && (d[i + 2] == 'U' || d[i + 2] == 'V' || d[i + 2] == 'v'))
        add(Family::kEpson24, 1);
      if ((c == 'G' || c == 'S') && digits(i + 2, 4)) add(Family::kImageWriter, 3);
      if (c == 'T' && digits(i + 2, 2)) add(Family::kImageWriter, 2);
      if (c == ';' && digits(i + 2, 4)) add(Family::kToshiba24, 3);
      if (c == 0x1E) add(Family::kToshiba24, 2);
      // Steps over the command letter, or the ';' of a Toshiba ESC ; could also score as a six-pin
      // pitch command. Parameters and graphics data are still scanned like other bytes.
      i += 1;
      continue;
    }
    if (b == 0x03 && i + 1 < n && (d[i + 1] == 0x0E || d[i + 1] == 0x02 || d[i + 1] == 0x14))
      add(Family::kOkidata, 3);
    if (b == 0x03) sawEtx = true;
    // A pitch such as ";015" counts only with a column byte right behind it, since ';' and digits
    // also occur in text.
    if (b == ';' && digits(i + 1, 3) && i + 4 < n && d[i + 4] >= 0x40 && d[i + 4] <= 0x7F)
      add(Family::kSixPin, 2);
    // Once an ETX has been seen, FS no longer speaks for the six-pin family.
    if (b == 0x1C && !sawEtx) add(Family::kSixPin, 1);
  }
  int best = -1, bestScore = 0;
  for (int f = 0; f < kFamilyCount; ++f) {
    // Strictly greater: a tie goes to the family that comes first in the enumeration, and a score
    // of zero never wins.
    if (score[f] > bestScore) {
      bestScore = score[f];
      best = f;
    }
  }
  if (best < 0) return false;
  *family = static_cast<Family>(best);
  return true;
}

}  // namespace vprinter
