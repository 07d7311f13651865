// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_encoder.h"

#include <cstdio>
#include <string>

#include "print/printer_profiles.h"

namespace {

struct Profile {
  int lineDots, pins, sidewaysRepeat, bytesPerColumn;
  bool blankColumnAfter, blankPinAfter, lowBitTop;
  uint8_t doubledByte, dataMask, dataOr, marginByte;
  std::vector<uint8_t> init, lineStart, lineEnd, jobEnd;
  CountFieldPlace countField;
};

// Taking the array by reference keeps its size N, which is passed on as the limit for the length
// search.
template <size_t N>
std::vector<uint8_t> Sequence(const uint8_t (&field)[N]) {
  return {field, field + SequenceLength(field, int(N))};
}

// Profile `n` as the program's table has it; the band start runs to its
// count field's end where it has one (the field's bytes are zeros there,
// filled in per dump). The table's bytes themselves are checked against
// the printers' sequences in tests/print and by the golden pages.
Profile ProfileOf(int n) {
  const PrinterProfile& t = printerTable[n];
  Profile p{t.lineDots,
            t.pins,
            t.sidewaysRepeat,
            t.bytesPerColumn,
            t.blankColumnAfter != 0,
            t.blankPinAfter != 0,
            t.lowBitTop != 0,
            t.doubledByte,
            t.dataMask,
            t.dataOr,
            t.marginByte,
            Sequence(t.initSequence),
            Sequence(t.lineStart),
            Sequence(t.lineEnd),
            Sequence(t.jobEnd),
            CountFieldOf(n)};
  const int fieldBytes = p.countField.kind == CountField::kBinary    ? 2
                         : p.countField.kind == CountField::kDecimal ? 4
                                                                     : 0;
  // Replaces the cut made by Sequence, so that SetPrintWidth can write the whole count inside the
  // vector: a two-byte field at offset 3 gives five bytes.
  if (fieldBytes) p.lineStart.assign(t.lineStart, t.lineStart + p.countField.offset + fieldBytes);
  return p;
}

// Encodes one dump as the printer's byte stream. Use a new object for each dump, since out_ is
// never cleared and a second Run would append to the first.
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

  // Centres `w` columns on the line and writes the column count into the band start; it must run
  // before StartBand. With 960 line dots and w = 568 the margin is 196 and the count 764, which
  // goes out as FC 02 in binary or "0764" in decimal.
  void SetPrintWidth(int w) {
    // Each column will be followed by an empty one, so the line needs twice the room. SendColumn
    // adds those blanks.
    if (p_.blankColumnAfter) w *= 2;
    margin_ = (p_.lineDots - w) / 2;
    const int count = margin_ + w;
    lineStart_ = p_.lineStart;
    const int at = p_.countField.offset;
    if (p_.countField.kind == CountField::kBinary) {
      lineStart_[at] = count & 0xFF;
      lineStart_[at + 1] = count >> 8;
    }
    if (p_.countField.kind == CountField::kDecimal) {
      char digits[8];
      // The modulo keeps the number to four digits, the width of the field.
      std::snprintf(digits, sizeof digits, "%04d", count % 10000);
      for (int i = 0; i < 4; ++i) lineStart_[at + i] = static_cast<uint8_t>(digits[i]);
    }
  }

  void StartBand() {
    Send(lineStart_);
    // The count covers the margin too, so these bytes must be sent in full or the printer would
    // take later bytes as graphics. They bypass Data, so neither mask nor OR touches them.
    for (int i = 0; i < margin_ * p_.bytesPerColumn; ++i) out_.push_back(p_.marginByte);
  }

  void Data(uint8_t b) { out_.push_back((b & p_.dataMask) | p_.dataOr); }

  // Expects the first pin in the highest of the `pins` bits of `acc`, as Build leaves it.
  void Encode(uint32_t acc) {
    if (n_ == 2) {
      Data(acc >> 16);
      Data(acc >> 8);
      Data(acc);
      return;
    }
    // Four groups of six bits, first pins first; Data then adds the profile's fixed bits.
    if (n_ == 6) {
      Data((acc >> 18) & 0x3F);
      Data((acc >> 12) & 0x3F);
      Data((acc >> 6) & 0x3F);
      Data(acc & 0x3F);
      return;
    }
    uint32_t b = acc & 0xFF;
    // Mirrors the column over its pins: with seven pins, 40h becomes 01h.
    if (p_.lowBitTop) {
      uint32_t r = 0;
      for (int i = 0; i < p_.pins; ++i)
        if (b & (1u << i)) r |= 1u << (p_.pins - 1 - i);
      b = r;
    }
    Data(static_cast<uint8_t>(b));
    // A column equal to this byte goes out twice, so that the printer takes it as data. The test
    // looks at the masked value before dataOr is added; 0 means no byte is doubled.
    if (p_.doubledByte && (b & p_.dataMask) == p_.doubledByte) Data(static_cast<uint8_t>(b));
  }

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
    // Pins still to fill. A blank pin uses up a slot of its own, so `pins` must be even when
    // blankPinAfter is set.
    int slots = p_.pins;
    for (;;) {
      const int cx = down ? x : pos, cy = down ? pos : y;
      acc = (acc << 1) | (black_(cx, cy) ? 1u : 0u);
      if (p_.blankPinAfter) {
        acc <<= 1;
        --slots;
      }
      // `k` counts how many more pins repeat this position. With V = 3 and eight pins, positions 0
      // and 1 take three pins each and position 2 takes two, leaving k = 1 for the next band.
      if (--k == 0) {
        k = V;
        ++pos;
      }
      if (pos > end) {
        // The area ended inside the column, so the used pins are shifted up to the top. The
        // current dot's slot is not yet deducted, hence the - 1: three dots on eight pins shift by
        // 5.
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
      // All columns of a band start from the same row and carry. They also end alike, because the
      // advance does not depend on the pattern, so the last column's result serves for the next
      // band.
      int nextY = y, nextK = carry;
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

  void Sideways() {
    // The picture is turned clockwise: its rows run across the paper, bottom row at the left, and
    // its columns run down it.
    SetPrintWidth((area_.bottom - area_.top + 1) * p_.sidewaysRepeat);
    int x = area_.left;
    while (x <= area_.right) {
      StartBand();
      int nextX = x;
      for (int y = area_.bottom; y >= area_.top; --y) {
        // Each picture column takes one pin, so nothing carries over between bands; the repeat is
        // made across the paper by SendColumn.
        int pos = x, k = 1;
        SendColumn(Build(0, y, false, pos, k, 1, area_.right), p_.sidewaysRepeat);
        nextX = pos;
      }
      Send(p_.lineEnd);
      x = nextX;
    }
  }

  int n_;
  const Profile p_;
  // Only a reference: the caller's pattern must stay alive until Run returns.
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
  const Profile p = ProfileOf(profile);
  return {p.pins, p.blankColumnAfter, p.blankPinAfter, p.sidewaysRepeat, p.lineDots};
}
