// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One printer language, read byte by byte. Each family's interpreter is a
// state machine: Feed takes one byte, Finish closes the stream (a command
// cut off by the end of the stream is reported there).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "vprinter/dot_font.h"
#include "vprinter/print_head.h"

namespace vprinter {

enum class Family {
  kEpson9,       // Epson ESC/P 9-pin (FX and compatibles)
  kEpson24,      // Epson ESC/P 24-pin (LQ and compatibles)
  kImageWriter,  // Apple ImageWriter / C.Itoh 8510
  kOkidata,      // Okidata Microline standard graphics
  kToshiba24,    // Toshiba 24-pin
  kSixPin,       // the 6-pin family of profile 10
};

constexpr int kFamilyCount = 6;

const char* FamilyName(Family family);  // "epson9", "epson24", ...
bool FamilyFromName(const std::string& name, Family* family);

class Interpreter {
 public:
  virtual ~Interpreter() = default;
  virtual void Feed(uint8_t byte) = 0;
  virtual void Finish() = 0;
};

// The head as each family is built: carriage width, pin pitch, dot size.
HeadGeometry GeometryOf(Family family);

std::unique_ptr<Interpreter> MakeInterpreter(Family family, PrintHead& head);

// Reads a run of fixed-length parameters, then hands them over.
struct ParameterBuffer {
  uint8_t bytes[8] = {};
  int have = 0;
  int need = 0;
  void Expect(int count) {
    have = 0;
    need = count;
  }
  bool Add(uint8_t b) {
    if (have < 8) bytes[have] = b;
    ++have;
    return have >= need;
  }
};

// Parses `count` ASCII decimal digits; false when one is not a digit.
bool ParseDecimal(const uint8_t* digits, int count, int* value);
// The same for a command's count, warning "<what> that is not <count>
// digits ignored" when one is not a digit.
bool ReadDecimal(PrintHead& head, const uint8_t* digits, int count, const char* what, int* value);

// CR, LF and FF: CR back to `margin`, LF by `spacing`, FF back to `margin`
// and on to the next sheet. False for any other byte. (Epson's LF and FF
// also end a line of double width, so it reads them itself.)
bool LineControl(PrintHead& head, uint8_t b, double spacing, double margin = 0);

// A byte as warnings name it: two upper-case hex digits.
std::string Hex(uint8_t b);

// The control codes a text mode passes over without a mark: NUL, BEL, BS,
// HT, DC1, DC3, CAN (the virtual printer keeps no line buffer) and DEL. A
// family that gives one of them a meaning handles it before asking.
inline constexpr uint8_t kQuietControls[] = {0x00, 0x07, 0x08, 0x09, 0x11, 0x13, 0x18, 0x7F};

// For a text-mode byte no command took: true when it is a control code,
// passed over when it is in `quiet` and warned about otherwise; false for a
// printable byte, which the caller prints.
bool SkipControlCode(PrintHead& head, uint8_t b, std::span<const uint8_t> quiet = kQuietControls);

}  // namespace vprinter
