// SPDX-License-Identifier: GPL-3.0-or-later
// Epson ESC/P, 9-pin (FX) and 24-pin (LQ) heads. The two families share the
// language; they differ in pin pitch, the unit of ESC 3/ESC J (1/216 inch on
// 9-pin, 1/180 inch on 24-pin), the unit of ESC A (1/72 and 1/60) and the
// ESC * modes they accept. The ESC/P2 additions of later 24-pin models are
// read too: ESC . raster graphics (plain or run-length coded), ESC ( U units
// and ESC ( V / ESC ( v vertical moves.
#include <cmath>
#include <vector>

#include "vprinter/escape_reader.h"

namespace vprinter {
namespace {

class EpsonInterpreter : public EscapeReader {
 public:
  EpsonInterpreter(PrintHead& head, bool twentyFourPin) : EscapeReader(head), lq_(twentyFourPin) { Reset(); }

 private:
  void Reset() {
    lineSpacing_ = 1.0 / 6;
    cpi_ = 10;
    condensed_ = false;
    doubleWidth_ = false;
    lineDoubleWidth_ = false;
    leftMargin_ = 0;
    unit_ = 0;
    DefaultTabs();
  }

  double FineUnit() const { return lq_ ? 1.0 / 180 : 1.0 / 216; }

  void Plain(uint8_t b) override {
    switch (b) {
      case 0x1B:
        BeginCommand();
        return;
      case 0x0D:
        head_.SetX(leftMargin_);
        return;
      case 0x0A:
      case 0x0B:  // VT with no tabs set: one line
        head_.Feed(lineSpacing_);
        lineDoubleWidth_ = false;  // SO holds for one line
        return;
      case 0x0C:
        head_.SetX(leftMargin_);
        head_.FormFeed();
        lineDoubleWidth_ = false;
        return;
      case 0x08:
        head_.SetX(std::max(0.0, head_.X() - CellWidth()));
        return;
      case 0x09:
        Tab();
        return;
      case 0x0E:
        lineDoubleWidth_ = true;
        return;
      case 0x14:
        lineDoubleWidth_ = false;
        return;
      case 0x0F:
        condensed_ = true;
        return;
      case 0x12:
        condensed_ = false;
        return;
      default:
        if (!SkipControlCode(head_, b)) head_.PrintCharacter(b, Font());
    }
  }

  double EffectiveCpi() const {
    double cpi = condensed_ ? (cpi_ == 12 ? 20 : 17.125) : cpi_;
    return doubleWidth_ || lineDoubleWidth_ ? cpi / 2 : cpi;
  }
  double CellWidth() const { return 1 / EffectiveCpi(); }
  const DotFont& Font() const {
    const double cpi = EffectiveCpi();
    if (lq_) return DotFontFor(cpi, std::max(6, static_cast<int>(std::lround(180 / cpi))), 24, 1.0 / 180);
    return DotFontFor(cpi, std::max(5, static_cast<int>(std::lround(120 / cpi))), 9, 1.0 / 72);
  }
  // To the next tab stop right of the head; none left: the head stays.
  void Tab() {
    for (double stop : tabs_) {
      if (stop > head_.X() + 1e-6) {
        head_.SetX(stop);
        return;
      }
    }
  }
  void DefaultTabs() {
    // Every eight characters at 10 characters an inch.
    tabs_.clear();
    for (int column = 8; column < 136; column += 8) tabs_.push_back(column / 10.0);
  }

  void ListCommand(uint8_t c, const std::vector<uint8_t>& list) override {
    if (c != 'D') return;
    // ESC D n1 n2 ... NUL: stops at those columns of the current pitch,
    // counted from the left margin, in rising order; ESC D NUL clears them.
    tabs_.clear();
    for (uint8_t column : list) {
      const double stop = leftMargin_ + column * CellWidth();
      if (!tabs_.empty() && stop <= tabs_.back()) break;
      tabs_.push_back(stop);
    }
  }

  int ParameterCount(uint8_t c) override {
    switch (c) {
      case '@':
      case '2':
      case '0':
      case '1':
      case 'E':
      case 'F':
      case 'G':
      case 'H':
      case '4':
      case '5':
      case 'M':
      case 'P':
      case 'g':
      case 'O':
      case '8':
      case '9':
      case 'T':
      case '<':
      case '#':
      case '=':
      case '>':
      case '6':
      case '7':
      case 0x0F:
      case 0x0E:
      case 0x12:
      case 0x14:
        return 0;
      case 'A':
      case '3':
      case 'J':
      case 'j':
      case 'W':
      case '-':
      case 'S':
      case 'x':
      case 'k':
      case 'p':
      case 'U':
      case 'R':
      case 't':
      case '!':
      case 'N':
      case 'Q':
      case 'l':
      case 'I':
      case 's':
      case ' ':
      case 'a':
      case 'q':
      case '/':
      case 'r':
      case 'i':
      case '%':
      case 'C':
      case 'w':
      case '+':
      case 'm':
      case 0x19:
        return 1;
      case 'K':
      case 'L':
      case 'Y':
      case 'Z':
      case '$':
      case '\\':
      case '?':
      case 'e':
      case 'f':
        return 2;
      case '*':
      case '^':
      case ':':
        return 3;
      case '.':
        return 6;
      case 'D':
      case 'B':
        return kUntilNul;
      case '(':
        return kLengthPrefixed;
      default:
        return kUnknown;
    }
  }

  void Execute(uint8_t c, const uint8_t* p) override {
    switch (c) {
      case '@':
        Reset();
        return;
      case '2':
        lineSpacing_ = 1.0 / 6;
        return;
      case '0':
        lineSpacing_ = 1.0 / 8;
        return;
      case '1':
        lineSpacing_ = 7.0 / 72;
        return;
      case 'A':
        lineSpacing_ = p[0] / (lq_ ? 60.0 : 72.0);
        return;
      case '3':
        lineSpacing_ = p[0] * FineUnit();
        return;
      case '+':
        lineSpacing_ = p[0] / 360.0;
        return;
      case 'J':
        head_.Feed(p[0] * FineUnit());
        return;
      case 'j':
        head_.Feed(-p[0] * FineUnit());
        return;
      case 'M':
        cpi_ = 12;
        return;
      case 'P':
        cpi_ = 10;
        return;
      case 'g':
        cpi_ = 15;
        return;
      case 'W':
        doubleWidth_ = (p[0] & 1) != 0;
        return;
      case '!':
        // Master select: bit 0 elite, bit 2 condensed, bit 5 double width.
        cpi_ = (p[0] & 0x01) ? 12 : 10;
        condensed_ = (p[0] & 0x04) != 0;
        doubleWidth_ = (p[0] & 0x20) != 0;
        return;
      case 'l':
        leftMargin_ = p[0] / cpi_;
        return;
      case 0x0F:
        condensed_ = true;
        return;
      case 0x0E:
        lineDoubleWidth_ = true;
        return;
      case 'C':
        if (p[0] == 0) ExpectSkip(1);
        return;  // ESC C 0 n: length in inches
      case '$':
        head_.SetX(leftMargin_ + (p[0] + 256 * p[1]) * (unit_ > 0 ? unit_ : 1.0 / 60));
        return;
      case '\\':
        head_.SetX(
            std::max(leftMargin_, head_.X() + static_cast<int16_t>(p[0] + 256 * p[1]) * (unit_ > 0 ? unit_
                                                                                         : lq_     ? 1.0 / 180
                                                                                               : 1.0 / 120)));
        return;
      case '.':
        StartRaster(p);
        return;
      case 'K':
        StartGraphics(0, p[0] + 256 * p[1]);
        return;
      case 'L':
        StartGraphics(1, p[0] + 256 * p[1]);
        return;
      case 'Y':
        StartGraphics(2, p[0] + 256 * p[1]);
        return;
      case 'Z':
        StartGraphics(3, p[0] + 256 * p[1]);
        return;
      case '*':
        StartGraphics(p[0], p[1] + 256 * p[2]);
        return;
      case '^':
        StartNinePin(p[0], p[1] + 256 * p[2]);
        return;
      default:
        return;  // accepted: type style, tabs and other settings that leave no mark
    }
  }

  void LongCommand(uint8_t c, const uint8_t* p, int length) override {
    switch (c) {
      case 'U':
        if (length >= 1 && p[0] > 0) unit_ = p[0] / 3600.0;
        return;
      case 'V':  // absolute vertical position below the top of form
        if (length >= 2) head_.Feed((p[0] + 256 * p[1]) * VerticalUnit() - head_.DownFromTopOfForm());
        return;
      case 'v':  // relative vertical move
        if (length >= 2) head_.Feed(static_cast<int16_t>(p[0] + 256 * p[1]) * VerticalUnit());
        return;
      default:
        return;  // page format, graphics mode, dot size: no mark of their own
    }
  }
  double VerticalUnit() const { return unit_ > 0 ? unit_ : 1.0 / 360; }

  // ESC . c v h m nL nH: m rows of nL + 256 nH dots, each row (dots + 7) / 8
  // bytes with the leftmost dot in the high bit, at 3600/v by 3600/h dots an
  // inch; c = 1 codes the bytes in runs. The head then stands after the
  // last dot.
  void StartRaster(const uint8_t* p) {
    rasterCompressed_ = p[0] == 1;
    rasterRowPitch_ = p[1] / 3600.0;
    rasterDotPitch_ = p[2] / 3600.0;
    rasterRows_ = p[3];
    rasterDots_ = p[4] + 256 * p[5];
    if (p[0] > 1) {
      // An unknown coding cannot be sized; what follows is read as text.
      head_.Warn("raster graphics coding " + std::to_string(p[0]) + " not supported");
      return;
    }
    rasterPrints_ = p[1] != 0 && p[2] != 0;
    if (!rasterPrints_) head_.Warn("raster graphics without a density; its data skipped");
    raster_.assign(static_cast<size_t>(rasterRows_) * RasterRowBytes(), 0);
    rasterFill_ = 0;
    runLeft_ = 0;
    runRepeat_ = false;
    if (raster_.empty()) return;
    rasterOpen_ = true;
    ExpectStream();
  }
  size_t RasterRowBytes() const { return (rasterDots_ + 7) / 8; }

  bool StreamByte(uint8_t b) override {
    if (!rasterCompressed_) {
      raster_[rasterFill_++] = b;
    } else if (runLeft_ == 0) {
      // Counter: 0-127 = that many plus one bytes follow; 128-255 = the
      // next byte repeats 257 minus the counter times.
      runRepeat_ = b >= 128;
      runLeft_ = runRepeat_ ? 257 - b : b + 1;
      return true;
    } else if (runRepeat_) {
      while (runLeft_ > 0 && rasterFill_ < raster_.size()) {
        raster_[rasterFill_++] = b;
        --runLeft_;
      }
      runLeft_ = 0;
    } else {
      raster_[rasterFill_++] = b;
      --runLeft_;
    }
    if (rasterFill_ < raster_.size()) return true;
    rasterOpen_ = false;
    PrintRaster();
    return false;
  }

  // A stream that ends inside raster data prints the rows that arrived.
  void Finish() override {
    if (rasterOpen_) PrintRaster();
    rasterOpen_ = false;
    EscapeReader::Finish();
  }

  void PrintRaster() {
    if (!rasterPrints_) return;
    const size_t rowBytes = RasterRowBytes();
    for (int row = 0; row < rasterRows_; ++row) {
      for (int dot = 0; dot < rasterDots_; ++dot) {
        if (raster_[row * rowBytes + dot / 8] & (0x80 >> (dot % 8)))
          head_.StrikeAt(dot * rasterDotPitch_, row * rasterRowPitch_);
      }
    }
    head_.SetX(head_.X() + rasterDots_ * rasterDotPitch_);
  }

  // Horizontal density of the ESC * modes, dots per inch; 0 = not a mode.
  static double Density(int mode) {
    switch (mode & 0x1F) {
      case 0:
        return 60;
      case 1:
      case 2:
        return 120;
      case 3:
        return 240;
      case 4:
        return 80;
      case 5:
        return 72;
      case 6:
        return 90;
      case 7:
        return 144;
      case 8:
        return 90;  // 24-pin mode 38 is 32 + 6; handled by the caller
      default:
        return 0;
    }
  }

  void StartGraphics(int mode, long columns) {
    pins_ = 8;
    bytesPerColumn_ = 1;
    pinPitch_ = lq_ ? 1.0 / 60 : 1.0 / 72;
    double dpi = 0;
    if (mode < 8) {
      dpi = Density(mode);
    } else if (lq_) {
      switch (mode) {
        case 32:
          dpi = 60;
          break;
        case 33:
          dpi = 120;
          break;
        case 38:
          dpi = 90;
          break;
        case 39:
          dpi = 180;
          break;
        case 40:
          dpi = 360;
          break;
        case 64:
        case 65:
        case 70:
        case 71:
        case 72:
        case 73:
          // 48-dot modes: six bytes a column on printers with that head.
          head_.Warn("48-dot graphics mode " + std::to_string(mode) + " skipped");
          ExpectSkip(columns * 6);
          return;
      }
      pins_ = 24;
      bytesPerColumn_ = 3;
      pinPitch_ = 1.0 / 180;
    }
    if (dpi == 0) {
      // An undefined mode: its data cannot be sized, so it is read as
      // single-byte columns and not printed.
      head_.Warn("graphics mode " + std::to_string(mode) + " not supported; its data skipped");
      ExpectSkip(columns);
      return;
    }
    advance_ = 1 / dpi;
    ExpectData(columns, bytesPerColumn_);
  }

  void StartNinePin(int mode, long columns) {
    const double dpi = mode < 8 ? Density(mode) : 0;
    if (lq_ || dpi == 0) {
      head_.Warn("9-pin graphics mode not supported; its data skipped");
      ExpectSkip(columns * 2);
      return;
    }
    pins_ = 9;
    bytesPerColumn_ = 2;
    pinPitch_ = 1.0 / 72;
    advance_ = 1 / dpi;
    ExpectData(columns, 2);
  }

  void Column(const uint8_t* b) override {
    uint32_t bits = b[0];
    if (pins_ == 24) bits = (b[0] << 16) | (b[1] << 8) | b[2];
    if (pins_ == 9) bits = (b[0] << 1) | (b[1] >> 7);
    head_.StrikeColumn(bits, pins_, pinPitch_, advance_);
  }

  bool lq_;
  double lineSpacing_ = 1.0 / 6;
  double cpi_ = 10;
  bool condensed_ = false;
  bool doubleWidth_ = false;
  bool lineDoubleWidth_ = false;
  int pins_ = 8;
  int bytesPerColumn_ = 1;
  double pinPitch_ = 1.0 / 72;
  double advance_ = 1.0 / 60;
  double leftMargin_ = 0;     // inches from the carriage's left end
  double unit_ = 0;           // ESC ( U unit in inches; 0 = not set
  std::vector<double> tabs_;  // inches from the carriage's left end, rising
  std::vector<uint8_t> raster_;
  size_t rasterFill_ = 0;
  bool rasterCompressed_ = false;
  bool rasterPrints_ = true;
  bool rasterOpen_ = false;
  double rasterRowPitch_ = 0, rasterDotPitch_ = 0;
  int rasterRows_ = 0, rasterDots_ = 0;
  int runLeft_ = 0;
  bool runRepeat_ = false;
};

}  // namespace

std::unique_ptr<Interpreter> MakeEpsonInterpreter(PrintHead& head, bool twentyFourPin) {
  return std::make_unique<EpsonInterpreter>(head, twentyFourPin);
}

}  // namespace vprinter
