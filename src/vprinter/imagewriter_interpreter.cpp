// SPDX-License-Identifier: GPL-3.0-or-later
// Apple ImageWriter and C.Itoh 8510: graphics columns of eight pins with
// bit 0 at the top, counts in ASCII decimal digits, and a horizontal dot
// density that follows the selected character pitch.
// The paper moves by exactly the line feed set with ESC T nn (nn/144 inch),
// whatever the graphics just printed: an eight-pin band is 16/144 inch
// tall, so a stream that feeds ESC T 12 between bands has the next band
// strike the last two dot rows again, as the printer itself does.
#include <cmath>

#include "vprinter/escape_reader.h"

namespace vprinter {
namespace {

// Character pitch commands: letter, characters per inch, graphics dots per inch.
struct Pitch {
  uint8_t letter;
  double cpi;
  double dpi;
};
constexpr Pitch kPitches[] = {
    {'n', 9, 72},   {'N', 10, 80},  {'E', 12, 96},  {'e', 13.4, 107},
    {'q', 15, 120}, {'Q', 17, 136}, {'p', 10, 144}, {'P', 12, 160},
};

uint32_t ReverseByte(uint8_t b) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r |= 1u << (7 - i);
  return r;
}

class ImageWriterInterpreter : public EscapeReader {
 public:
  explicit ImageWriterInterpreter(PrintHead& head) : EscapeReader(head) {}

 private:
  double CellWidth() const { return (doubleWidth_ ? 2 : 1) / cpi_; }
  const DotFont& Font() const {
    const double cpi = doubleWidth_ ? cpi_ / 2 : cpi_;
    return DotFontFor(cpi, std::max(5, static_cast<int>(std::lround(dpi_ / cpi_))) * (doubleWidth_ ? 2 : 1),
                      9, 1.0 / 72);
  }

  void Plain(uint8_t b) override {
    if (LineControl(head_, b, reverse_ ? -lineFeed_ : lineFeed_, leftMargin_)) return;
    switch (b) {
      case 0x1B:
        BeginCommand();
        return;
      case 0x0E:
        doubleWidth_ = true;
        return;
      case 0x0F:
        doubleWidth_ = false;
        return;
      case 0x08:
        head_.SetX(std::max(0.0, head_.X() - CellWidth()));
        return;
      default:
        if (!SkipControlCode(head_, b)) head_.PrintCharacter(b, Font());
    }
  }

  int ParameterCount(uint8_t c) override {
    for (const Pitch& pitch : kPitches)
      if (pitch.letter == c) return 0;
    switch (c) {
      // Line feed 6 or 8 lines an inch, feed direction, print direction
      // (ESC > and ESC [ one way, ESC < and ESC ] both ways), underline, bold,
      // slashed zero, half-height, proportional and reset settings.
      case 'A':
      case 'B':
      case 'f':
      case 'r':
      case '>':
      case '<':
      case '[':
      case ']':
      case 'X':
      case 'Y':
      case '!':
      case '"':
      case 'c':
      case 'w':
      case 'W':
      case 'x':
      case 'y':
      case 'm':
      case 'M':
      case '?':
      case '$':
      case '&':
      case '\'':
      case 'O':
      case 'o':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
        return 0;
      case 'K':
      case 's':
      case 'a':
      case 'l':
      case 'Z':
      case 'D':
        return c == 'Z' || c == 'D' ? 2 : 1;
      case 'T':
        return 2;
      case 'L':
      case 'g':
        return 3;
      case 'G':
      case 'S':
      case 'H':
      case 'F':
        return 4;
      case 'V':
        return 5;
      default:
        return kUnknown;
    }
  }

  void Execute(uint8_t c, const uint8_t* p) override {
    for (const Pitch& pitch : kPitches) {
      if (pitch.letter == c) {
        cpi_ = pitch.cpi;
        dpi_ = pitch.dpi;
        return;
      }
    }
    int n = 0;
    switch (c) {
      case 'c':  // back to the power-on settings
        cpi_ = 10;
        dpi_ = 80;
        lineFeed_ = 24.0 / 144;
        reverse_ = false;
        doubleWidth_ = false;
        leftMargin_ = 0;
        return;
      case 'L':  // left margin nnn characters in from the left end
        if (ReadDecimal(head_, p, 3, "ESC L with a count", &n)) leftMargin_ = n / cpi_;
        return;
      case 'A':
        lineFeed_ = 24.0 / 144;
        return;
      case 'B':
        lineFeed_ = 18.0 / 144;
        return;
      case 'f':
        reverse_ = false;
        return;
      case 'r':
        reverse_ = true;
        return;
      case 'T':
        if (ReadDecimal(head_, p, 2, "ESC T with a count", &n)) lineFeed_ = n / 144.0;
        return;
      case 'G':
      case 'S':
        if (ReadDecimal(head_, p, 4, "graphics count", &n)) ExpectData(n, 1);
        return;
      case 'g':
        if (ReadDecimal(head_, p, 3, "graphics count", &n)) ExpectData(n * 8L, 1);
        return;
      case 'V':
        if (!ReadDecimal(head_, p, 4, "repeat count", &n)) return;
        for (int i = 0; i < n; ++i) Column(p + 4);
        return;
      case 'F':
        // Place the head nnnn dots from the left end, at the current density.
        if (ParseDecimal(p, 4, &n)) head_.SetX(n / dpi_);
        return;
      default:
        return;
    }
  }

  void Column(const uint8_t* b) override { head_.StrikeColumn(ReverseByte(b[0]), 8, 1.0 / 72, 1 / dpi_); }

  double cpi_ = 10;
  double dpi_ = 80;
  double lineFeed_ = 24.0 / 144;
  bool reverse_ = false;
  bool doubleWidth_ = false;
  double leftMargin_ = 0;
};

}  // namespace

std::unique_ptr<Interpreter> MakeImageWriterInterpreter(PrintHead& head) {
  return std::make_unique<ImageWriterInterpreter>(head);
}

}  // namespace vprinter
