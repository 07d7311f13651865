// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/escape_reader.h"

#include <algorithm>
#include <cstdio>

namespace vprinter {

// Parses printer streams one byte at a time and supplies helpers for decimal counts, line movement
// and stray control codes. Feed dispatches on state_: plain bytes go to the family's Plain, which
// may begin a command, and ParameterCount then picks how its parameters are collected. When they
// are complete the family's handler runs, and Execute may turn the following bytes into data,
// skipped bytes or a stream. Finish reports a stream that stops midway and closes the head.
bool ParseDecimal(const uint8_t* digits, int count, int* value) {
  int v = 0;
  for (int i = 0; i < count; ++i) {
    // The result is stored only after every digit has passed, so a failed parse leaves the
    // caller's value untouched; "012" runs through 0, 1 and 12.
    if (digits[i] < '0' || digits[i] > '9') return false;
    v = v * 10 + (digits[i] - '0');
  }
  *value = v;
  return true;
}

bool ReadDecimal(PrintHead& head, const uint8_t* digits, int count, const char* what, int* value) {
  if (ParseDecimal(digits, count, value)) return true;
  static const char* const kWords[] = {"one", "two", "three", "four"};
  const std::string digitsWord = count >= 1 && count <= 4 ? kWords[count - 1] : std::to_string(count);
  head.Warn(std::string(what) + " that is not " + digitsWord + " digits ignored");
  return false;
}

bool LineControl(PrintHead& head, uint8_t b, double spacing, double margin) {
  switch (b) {
    case 0x0D:
      head.SetX(margin);
      return true;
    case 0x0A:
      head.Feed(spacing);
      return true;
    case 0x0C:
      head.SetX(margin);
      head.FormFeed();
      return true;
    default:
      return false;
  }
}

std::string Hex(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}

bool SkipControlCode(PrintHead& head, uint8_t b, std::span<const uint8_t> quiet) {
  // The quiet list is checked before the range, so DEL (7F) can be swallowed although it lies
  // above the control codes.
  if (std::find(quiet.begin(), quiet.end(), b) != quiet.end()) return true;
  if (b >= 0x20) return false;
  head.Warn("unknown control code " + Hex(b) + " ignored");
  return true;
}

void EscapeReader::ExpectData(long columns, int bytesPerColumn) {
  // A zero count must not enter the data state: remaining_ is decremented before it is compared
  // with zero, so the run would not end.
  if (columns <= 0) return;
  state_ = State::kData;
  remaining_ = columns * bytesPerColumn;
  bytesPerColumn_ = bytesPerColumn;
  columnFill_ = 0;
}

void EscapeReader::ExpectSkip(long count) {
  if (count <= 0) return;
  state_ = State::kSkip;
  remaining_ = count;
}

void EscapeReader::Feed(uint8_t b) {
  switch (state_) {
    case State::kPlain:
      Plain(b);
      return;
    case State::kCommand: {
      command_ = b;
      const int count = ParameterCount(b);
      // Reset before Execute runs, because Execute may start a data, skip or stream run that a
      // later reset would cancel. An unknown command loses only its command byte; what follows is
      // read as plain bytes.
      state_ = State::kPlain;
      if (count == kUnknown) {
        head_.Warn("unknown command ESC " + Hex(b) + " skipped");
      } else if (count == kUntilNul) {
        list_.clear();
        state_ = State::kUntilNul;
      } else if (count == kLengthPrefixed) {
        params_.Expect(1);
        state_ = State::kLengthLow;
      } else if (count == 0) {
        // The buffer may still hold an earlier command's bytes here, so Execute must not read
        // parameters for such a command.
        Execute(b, params_.bytes);
      } else {
        params_.Expect(count);
        state_ = State::kParams;
      }
      return;
    }
    case State::kParams:
      if (params_.Add(b)) {
        state_ = State::kPlain;
        Execute(command_, params_.bytes);
      }
      return;
    case State::kUntilNul:
      if (b == 0) {
        state_ = State::kPlain;
        ListCommand(command_, list_);
      } else if (list_.size() < 64) {
        list_.push_back(b);
      }
      return;
    case State::kLengthLow:
      // ESC ( c: the byte after "(" names the command, then a 16-bit length.
      if (params_.have == 0) {
        params_.Add(b);
        return;
      }
      lengthLow_ = b;
      state_ = State::kLengthHigh;
      return;
    case State::kLengthHigh: {
      state_ = State::kPlain;
      const long length = lengthLow_ + 256L * b;
      longName_ = params_.bytes[0];
      // longParams_ has room for eight bytes, so a longer run is skipped whole and LongCommand is
      // not called.
      if (length > 8) {
        ExpectSkip(length);
      } else if (length == 0) {
        LongCommand(longName_, longParams_, 0);
      } else {
        longHave_ = 0;
        longNeed_ = int(length);
        state_ = State::kLongParams;
      }
      return;
    }
    case State::kLongParams:
      longParams_[longHave_++] = b;
      if (longHave_ == longNeed_) {
        state_ = State::kPlain;
        LongCommand(longName_, longParams_, longNeed_);
      }
      return;
    case State::kStream:
      if (!StreamByte(b)) state_ = State::kPlain;
      return;
    case State::kData:
      column_[columnFill_++] = b;
      --remaining_;
      if (columnFill_ == bytesPerColumn_) {
        columnFill_ = 0;
        // remaining_ starts as a whole number of columns, so it reaches zero only on a full one:
        // two columns of three bytes leave 3, then 0.
        if (remaining_ == 0) state_ = State::kPlain;
        Column(column_);
      }
      return;
    case State::kSkip:
      if (--remaining_ == 0) state_ = State::kPlain;
      return;
  }
}

void EscapeReader::Finish() {
  switch (state_) {
    case State::kPlain:
      break;
    case State::kData:
      head_.Warn("graphics count promised " + std::to_string(remaining_) +
                 " more bytes than the stream holds");
      break;
    case State::kStream:
      head_.Warn("stream ended inside raster graphics");
      break;
    default:
      head_.Warn("stream ended inside a command");
      break;
  }
  state_ = State::kPlain;
  head_.Finish();
}

}  // namespace vprinter
