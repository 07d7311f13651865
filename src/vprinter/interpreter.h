#pragma once
// One printer language, read byte by byte. Each family's interpreter is a
// state machine: Feed takes one byte, Finish closes the stream (a command
// cut off by the end of the stream is reported there).
#include <cstdint>
#include <memory>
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

// Parses four ASCII decimal digits; false when one is not a digit.
bool ParseDecimal(const uint8_t* digits, int count, int* value);

}  // namespace vprinter
