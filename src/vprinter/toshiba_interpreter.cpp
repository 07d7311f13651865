// SPDX-License-Identifier: GPL-3.0-or-later
// Toshiba 24-pin. ESC ; dddd prints dddd columns at 180 dots per inch, each
// column four bytes of six pins (bits 5 to 0, bit 5 the higher pin), the
// first byte at the top; ESC RS n sets the line spacing to (n - 1)/48 inch
// (ESC RS 9 is the usual six lines an inch) and ESC L nn to nn/48 inch.
// A line feed moves the paper by that spacing and no more or less: after a
// 24-pin band (24/180 inch) at ESC RS 8 (7/48 inch) the next band starts
// 1/80 inch lower than the first one ended, a thin white line on paper.
#include <cmath>

#include "vprinter/escape_reader.h"

namespace vprinter {
namespace {

class ToshibaInterpreter : public EscapeReader {
 public:
  explicit ToshibaInterpreter(PrintHead& head) : EscapeReader(head) {}

 private:
  void Plain(uint8_t b) override {
    if (LineControl(head_, b, lineSpacing_)) return;
    switch (b) {
      case 0x1B:
        BeginCommand();
        return;
      default:
        if (!SkipControlCode(head_, b))
          head_.PrintCharacter(b, DotFontFor(cpi_, static_cast<int>(std::lround(180 / cpi_)), 24, 1.0 / 180));
    }
  }

  int ParameterCount(uint8_t c) override {
    switch (c) {
      case 0x1E:
        return 1;
      case 'L':
        return 2;
      case ';':
        return 4;
      case 'E':
      case 'N':
      case '*':
      case '&':
      case '!':
      case '"':
      case 'I':
      case 'J':
      case 'K':
      case 'M':
      case '[':
      case ']':
        return 0;
      default:
        return kUnknown;
    }
  }

  void Execute(uint8_t c, const uint8_t* p) override {
    int n = 0;
    switch (c) {
      case 0x1E:
        lineSpacing_ = std::max(0, p[0] - 1) / 48.0;
        return;
      case 'L':
        if (ReadDecimal(head_, p, 2, "ESC L with a count", &n)) lineSpacing_ = n / 48.0;
        return;
      case ';':
        if (ReadDecimal(head_, p, 4, "graphics count", &n)) ExpectData(n, 4);
        return;
      case 'E':
        cpi_ = 12;
        return;
      case 'N':
        cpi_ = 10;
        return;
      default:
        return;
    }
  }

  void Column(const uint8_t* b) override {
    const uint32_t bits =
        ((b[0] & 0x3Fu) << 18) | ((b[1] & 0x3Fu) << 12) | ((b[2] & 0x3Fu) << 6) | (b[3] & 0x3Fu);
    head_.StrikeColumn(bits, 24, 1.0 / 180, 1.0 / 180);
  }

  double lineSpacing_ = 1.0 / 6;
  double cpi_ = 10;
};

}  // namespace

std::unique_ptr<Interpreter> MakeToshibaInterpreter(PrintHead& head) {
  return std::make_unique<ToshibaInterpreter>(head);
}

}  // namespace vprinter
