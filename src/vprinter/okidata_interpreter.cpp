// SPDX-License-Identifier: GPL-3.0-or-later
// Okidata Microline standard mode. ETX (03h) switches to graphics mode, in
// which every byte is a column of seven pins, bit 0 at the top, and ETX
// introduces the graphics controls: ETX ETX a column of value 03h, ETX SO a
// graphics line feed (7/72 inch) with carriage return, ETX DC4 the same
// without it, ETX LF and ETX DC2 a text line feed with and without it, and
// ETX STX the return to text. The graphics density follows the character
// pitch: 10 characters per inch (RS) gives 60 dots per inch, 12 (FS) 72.
#include <cmath>

#include "vprinter/escape_reader.h"

namespace vprinter {
namespace {

class OkidataInterpreter : public EscapeReader {
 public:
  explicit OkidataInterpreter(PrintHead& head) : EscapeReader(head) {}
  void Finish() override {
    if (afterEtx_) head_.Warn("stream ended inside a command");
    afterEtx_ = false;
    EscapeReader::Finish();
  }

 private:
  static constexpr double kGraphicsLineFeed = 7.0 / 72;

  void Plain(uint8_t b) override {
    if (graphics_) {
      Graphics(b);
      return;
    }
    if (LineControl(head_, b, lineSpacing_)) return;
    switch (b) {
      case 0x03:
        graphics_ = true;
        return;
      case 0x1B:
        BeginCommand();
        return;
      case 0x1E:
        cpi_ = 10;
        dpi_ = 60;
        return;
      case 0x1C:
        cpi_ = 12;
        dpi_ = 72;
        return;
      case 0x1D:
        cpi_ = 17.1;
        return;  // condensed text; graphics keep their density
      case 0x1F:
        doubleWidth_ = true;
        return;
      default:
        if (!SkipControlCode(head_, b)) head_.PrintCharacter(b, Font());
    }
  }

  const DotFont& Font() const {
    const double cpi = doubleWidth_ ? cpi_ / 2 : cpi_;
    return DotFontFor(cpi, std::max(5, static_cast<int>(std::lround(120 / cpi))), 9, 1.0 / 72);
  }

  void Graphics(uint8_t b) {
    if (!afterEtx_) {
      if (b == 0x03)
        afterEtx_ = true;
      else
        StrikeColumn(b);
      return;
    }
    afterEtx_ = false;
    switch (b) {
      case 0x03:
        StrikeColumn(0x03);
        return;
      case 0x0E:
        head_.Feed(kGraphicsLineFeed);
        head_.CarriageReturn();
        return;
      case 0x14:
        head_.Feed(kGraphicsLineFeed);
        return;
      case 0x0A:
        head_.Feed(lineSpacing_);
        head_.CarriageReturn();
        return;
      case 0x12:
        head_.Feed(lineSpacing_);
        return;
      case 0x02:
        graphics_ = false;
        return;
      default:
        head_.Warn("unknown graphics control ETX " + Hex(b) + " ignored");
        return;
    }
  }

  void StrikeColumn(uint8_t b) {
    uint32_t bits = 0;
    for (int i = 0; i < 7; ++i)
      if (b & (1 << i)) bits |= 1u << (6 - i);
    head_.StrikeColumn(bits, 7, 1.0 / 72, 1 / dpi_);
  }

  int ParameterCount(uint8_t c) override {
    switch (c) {
      // Line spacing 6 and 8 lines an inch, and the mode switches of the
      // standard set that take no parameter (ESC R among them).
      case '6':
      case '8':
      case 'R':
      case 'C':
      case 'H':
      case 'T':
      case 'N':
      case '0':
      case '1':
      case '3':
      case '4':
      case 'D':
      case 'E':
      case 'F':
      case 'L':
      case 'M':
      case 'Q':
      case 'S':
        return 0;
      case '%':
      case '*':
      case 'Y':
      case 'X':
        return 2;
      default:
        return kUnknown;
    }
  }

  void Execute(uint8_t c, const uint8_t* p) override {
    switch (c) {
      case '6':
        lineSpacing_ = 1.0 / 6;
        return;
      case '8':
        lineSpacing_ = 1.0 / 8;
        return;
      case '%':
        if (p[0] == '9') lineSpacing_ = p[1] / 144.0;
        return;
      default:
        return;  // print quality and emphasis leave the dot positions as they are
    }
  }

  void Column(const uint8_t*) override {}

  bool graphics_ = false;
  bool afterEtx_ = false;
  bool doubleWidth_ = false;
  double cpi_ = 10;
  double dpi_ = 60;
  double lineSpacing_ = 1.0 / 6;
};

}  // namespace

std::unique_ptr<Interpreter> MakeOkidataInterpreter(PrintHead& head) {
  return std::make_unique<OkidataInterpreter>(head);
}

}  // namespace vprinter
