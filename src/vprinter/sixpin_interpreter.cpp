// SPDX-License-Identifier: GPL-3.0-or-later
// The 6-pin family of profile 10. No command documentation for it was at
// hand, so this is our own model, chosen so that the family's streams print
// as their sender meant them:
// - text mode prints characters at 10 per inch; CR, LF (1/6 inch), FF;
// - FS (1Ch) enters graphics mode, GS (1Dh) leaves it;
// - in graphics mode a byte 40h-7Fh is a column of six pins, bit 5 the top
//   pin and bit 0 the bottom one; ";" and three decimal digits ddd return
//   the carriage and set the column pitch to ddd/1440 inch (";015" gives 96
//   columns an inch, the default); "6" feeds the paper by the six pins'
//   height (6/72 inch) and returns the carriage; CR returns the carriage.
#include <cmath>

#include "vprinter/escape_reader.h"

namespace vprinter {
namespace {

// Fewer than the escape families pass over: BS, HT, DC1, DC3 and CAN are
// warned about here. GS outside graphics mode has nothing to leave.
constexpr uint8_t kQuietTextControls[] = {0x00, 0x07, 0x1D, 0x7F};

class SixPinInterpreter : public Interpreter {
 public:
  explicit SixPinInterpreter(PrintHead& head) : head_(head) {}

  void Feed(uint8_t b) override {
    if (digitsWanted_ > 0) {
      digits_[3 - digitsWanted_] = b;
      if (--digitsWanted_ == 0) {
        int n = 0;
        if (ParseDecimal(digits_, 3, &n) && n > 0)
          pitch_ = n / 1440.0;
        else
          head_.Warn("column pitch that is not three digits ignored");
      }
      return;
    }
    if (graphics_) {
      Graphics(b);
      return;
    }
    if (LineControl(head_, b, 1.0 / 6)) return;
    switch (b) {
      case 0x1C:
        graphics_ = true;
        return;
      default:
        if (!SkipControlCode(head_, b, kQuietTextControls))
          head_.PrintCharacter(b, DotFontFor(10, 12, 9, 1.0 / 72));
    }
  }

  void Finish() override {
    if (digitsWanted_ > 0) head_.Warn("stream ended inside a command");
    head_.Finish();
  }

 private:
  void Graphics(uint8_t b) {
    if (b >= 0x40 && b <= 0x7F) {
      head_.StrikeColumn(b & 0x3F, 6, 1.0 / 72, pitch_);
      return;
    }
    switch (b) {
      case ';':
        head_.CarriageReturn();
        digitsWanted_ = 3;
        return;
      case '6':
        head_.Feed(6.0 / 72);
        head_.CarriageReturn();
        return;
      case 0x0D:
        head_.CarriageReturn();
        return;
      case 0x1D:
        graphics_ = false;
        return;
      case 0x1C:
        return;
      default:
        head_.Warn("unknown graphics byte " + Hex(b) + " ignored");
        return;
    }
  }

  PrintHead& head_;
  bool graphics_ = false;
  int digitsWanted_ = 0;
  uint8_t digits_[3] = {};
  double pitch_ = 15.0 / 1440;
};

}  // namespace

std::unique_ptr<Interpreter> MakeSixPinInterpreter(PrintHead& head) {
  return std::make_unique<SixPinInterpreter>(head);
}

}  // namespace vprinter
