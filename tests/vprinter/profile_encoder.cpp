/*
 * Turns a black-and-white pattern into the byte stream of one of ten printer profiles, driven by a
 * table of sizes, flags and control sequences. EncodeDump() runs a one-shot Dumper that gathers
 * the start sequence, the bands and the end sequence in out_. For each column Build() collects
 * pixels into an accumulator, and SendColumn(), Encode() and Data() turn it into bytes.
 * SetPrintWidth() has to come before the first band, since StartBand() uses the margin and line
 * start it prepares.
 */
#include "profile_encoder.h"

#include <cstdio>
#include <string>

namespace {

struct Profile {
  int lineDots, pins, sidewaysRepeat, bytesPerColumn;
  bool blankColumnAfter, blankPinAfter, lowBitTop;
  // A doubledByte of 0 means no byte is doubled. Where it is 3, that value also opens the line-end
  // sequence, so as data it is sent twice.
  uint8_t doubledByte, dataMask, dataOr, marginByte;
  std::vector<uint8_t> init, lineStart, lineEnd, jobEnd;
};

// The profile table: dots per line, pins, sideways repeat, bytes a column,
// the three flags, doubled byte, masks, margin byte and the sequences
// (count fields as zeros, filled in per dump).
const Profile& ProfileOf(int n) {
  static const Profile kTable[10] = {
      {960,
       8,
       4,
       1,
       false,
       false,
       false,
       0,
       0xFF,
       0,
       0,
       {0x0D, 0x1B, 0x41, 0x08, 0x1B, 0x32, 0x1B, 0x41, 0x08},
       {0x1B, 0x4C, 0, 0},
       {0x0D, 0x0A},
       {0x1B, 0x32, 0x1B, 0x41, 0x0C, 0x1B, 0x32, 0x0D}},
      {720,
       24,
       3,
       3,
       false,
       true,
       false,
       0,
       0xFF,
       0,
       0,
       {0x0D, 0x1B, 0x33, 0x18, 0x0D},
       {0x1B, 0x2A, 0x26, 0, 0},
       {0x0D, 0x0A},
       {0x0D, 0x1B, 0x32, 0x0D}},
      {768,
       8,
       3,
       1,
       false,
       false,
       true,
       0,
       0xFF,
       0,
       0,
       {0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32, 0x1B, 0x3E},
       {0x1B, 0x47, '0', '0', '0', '0'},
       {0x0D, 0x0A},
       {0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x1B, 0x3C, 0x0D}},
      {768,
       8,
       3,
       1,
       false,
       false,
       true,
       0,
       0xFF,
       0,
       0,
       {0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32, 0x1B, 0x5B},
       {0x1B, 0x53, '0', '0', '0', '0'},
       {0x0D, 0x0A},
       {0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x1B, 0x5D, 0x0D}},
      {672, 7, 3, 1, false, false, true, 3, 0x7F, 0, 0, {0x0D, 0x03}, {}, {0x03, 0x0E}, {0x03, 0x02, 0x0D}},
      {1440,
       24,
       3,
       4,
       true,
       true,
       false,
       0,
       0x3F,
       0,
       0,
       {0x0D, 0x1B, 0x1E, 0x08},
       {0x1B, 0x3B, '0', '0', '0', '0'},
       {0x0D, 0x0A},
       {0x1B, 0x1E, 0x09, 0x0D}},
      {960,
       7,
       4,
       1,
       false,
       false,
       true,
       3,
       0x7F,
       0,
       0,
       {0x0D, 0x1C, 0x1B, 0x52, 0x03},
       {},
       {0x03, 0x0E},
       {0x03, 0x02, 0x0D}},
      {960,
       7,
       4,
       1,
       false,
       false,
       true,
       3,
       0x7F,
       0,
       0,
       {0x0D, 0x1B, 0x2A, 0x65, 0x40, 0x03},
       {},
       {0x03, 0x0E},
       {0x03, 0x02, 0x0D}},
      {768,
       8,
       3,
       1,
       false,
       false,
       true,
       0,
       0xFF,
       0,
       0,
       {0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32},
       {0x1B, 0x53, '0', '0', '0', '0'},
       {0x0D, 0x0A},
       {0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x0D}},
      {750,
       6,
       3,
       1,
       false,
       false,
       false,
       0,
       0x3F,
       0x40,
       0x40,
       {0x0D, 0x1C},
       {0x3B, 0x30, 0x31, 0x35},
       {0x36},
       {0x1D, 0x0D}},
  };
  return kTable[n - 1];
}

class Dumper {
 public:
  Dumper(int number, const Pattern& black, const DumpArea& area)
      : n_(number), p_(ProfileOf(number)), black_(black), area_(area) {}

  std::vector<uint8_t> Run(bool sideways) {
    Send(p_.init);
    if (sideways)
      Sideways();
    else
      Upright();
    Send(p_.jobEnd);
    return out_;
  }

 private:
  void Send(const std::vector<uint8_t>& s) { out_.insert(out_.end(), s.begin(), s.end()); }

  // Centres w columns on the line. The margin is sent as blank columns, so the count includes it:
  // for w = 80 profile 1 gets a margin of (960 - 80) / 2 = 440 and a count of 520, stored as 08
  // 02, low byte first. The width must not exceed lineDots, or the margin turns negative.
  void SetPrintWidth(int w) {
    if (p_.blankColumnAfter) w *= 2;
    margin_ = (p_.lineDots - w) / 2;
    const int count = margin_ + w;
    lineStart_ = p_.lineStart;
    if (n_ == 1) {
      lineStart_[2] = count & 0xFF;
      lineStart_[3] = count >> 8;
    }
    if (n_ == 2) {
      lineStart_[3] = count & 0xFF;
      lineStart_[4] = count >> 8;
    }
    if (n_ == 3 || n_ == 4 || n_ == 6 || n_ == 9) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04d", count % 10000);
      for (int i = 0; i < 4; ++i) lineStart_[2 + i] = static_cast<uint8_t>(digits[i]);
    }
  }

  void StartBand() {
    Send(lineStart_);
    for (int i = 0; i < margin_ * p_.bytesPerColumn; ++i) out_.push_back(p_.marginByte);
  }

  void Data(uint8_t b) { out_.push_back((b & p_.dataMask) | p_.dataOr); }

  void Encode(uint32_t acc) {
    if (n_ == 2) {
      Data(acc >> 16);
      Data(acc >> 8);
      Data(acc);
      return;
    }
    if (n_ == 6) {
      Data((acc >> 18) & 0x3F);
      Data((acc >> 12) & 0x3F);
      Data((acc >> 6) & 0x3F);
      Data(acc & 0x3F);
      return;
    }
    uint32_t b = acc & 0xFF;
    // The accumulator holds the top pin in its highest bit; here that order is reversed. With 7
    // pins the top two dots are 0x60 and become 0x03, which profiles 5, 7 and 8 then send twice.
    if (p_.lowBitTop) {
      uint32_t r = 0;
      for (int i = 0; i < p_.pins; ++i)
        if (b & (1u << i)) r |= 1u << (p_.pins - 1 - i);
      b = r;
    }
    Data(static_cast<uint8_t>(b));
    if (p_.doubledByte && (b & p_.dataMask) == p_.doubledByte) Data(static_cast<uint8_t>(b));
  }

  // The blank follows each repeat, not the whole run, which is why SetPrintWidth() doubles a width
  // that already includes the repeats.
  void SendColumn(uint32_t acc, int repeat) {
    for (int i = 0; i < repeat; ++i) {
      Encode(acc);
      if (p_.blankColumnAfter) Encode(0);
    }
  }

  // Builds one column from (x, y) stepping along `pos`; returns the
  // accumulator and leaves the position and carry for the next band.
  uint32_t Build(int x, int y, bool down, int& pos, int& k, int V, int end) {
    uint32_t acc = 0;
    int slots = p_.pins;
    for (;;) {
      const int cx = down ? x : pos, cy = down ? pos : y;
      acc = (acc << 1) | (black_(cx, cy) ? 1u : 0u);
      if (p_.blankPinAfter) {
        acc <<= 1;
        --slots;
      }
      // k counts the prints still due for the current pixel. With 7 pins and V = 2 a band takes
      // rows 0, 0, 1, 1, 2, 2, 3 and leaves pos = 3, k = 1, so the next band starts with the
      // second print of row 3.
      if (--k == 0) {
        k = V;
        ++pos;
      }
      // Past the last pixel the unused slots become blanks, so the first pixel still lands in the
      // top bit. The current slot is not counted off yet, hence slots - 1: after one pixel on 8
      // pins the shift is 7.
      if (pos > end) {
        acc <<= (slots - 1);
        break;
      }
      if (--slots == 0) break;
    }
    return acc;
  }

  void Upright() {
    const int V = area_.rowsRepeat;
    SetPrintWidth(area_.right - area_.left + 1);
    int y = area_.top, carry = V;
    while (y <= area_.bottom) {
      StartBand();
      int nextY = y, nextK = carry;
      // Every column of a band starts at the same y and carry and so ends at the same place; the
      // last one's result serves for all. The area needs at least one column, or y would not move
      // on.
      for (int x = area_.left; x <= area_.right; ++x) {
        int pos = y, k = carry;
        SendColumn(Build(x, 0, true, pos, k, V, area_.bottom), 1);
        nextY = pos;
        nextK = k;
      }
      Send(p_.lineEnd);
      y = nextY;
      carry = nextK;
    }
  }

  // Rows become print columns, bottom row first, and pattern columns run down the pins. Pixels are
  // not repeated down the paper, so rowsRepeat plays no part; sidewaysRepeat widens them across
  // it.
  void Sideways() {
    SetPrintWidth((area_.bottom - area_.top + 1) * p_.sidewaysRepeat);
    int x = area_.left;
    while (x <= area_.right) {
      StartBand();
      int nextX = x;
      for (int y = area_.bottom; y >= area_.top; --y) {
        int pos = x, k = 1;
        SendColumn(Build(0, y, false, pos, k, 1, area_.right), p_.sidewaysRepeat);
        nextX = pos;
      }
      Send(p_.lineEnd);
      x = nextX;
    }
  }

  int n_;
  const Profile& p_;
  const Pattern& black_;
  DumpArea area_;
  int margin_ = 0;
  std::vector<uint8_t> lineStart_;
  std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> EncodeDump(int profile, const Pattern& black, const DumpArea& area, bool sideways) {
  return Dumper(profile, black, area).Run(sideways);
}

ProfileShape ShapeOf(int profile) {
  const Profile& p = ProfileOf(profile);
  // The values go by position, so their order must match the fields of ProfileShape.
  return {p.pins, p.blankColumnAfter, p.blankPinAfter, p.sidewaysRepeat, p.lineDots};
}
