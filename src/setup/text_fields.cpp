// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/text_fields.h"

#include <cstring>

#include "setup/setup_record.h"
#include "setup/text_screen.h"
#include "sound/speaker.h"

namespace {

// Runs two modal one-line fields: each loop draws the field, waits in ReadKey, applies the key and
// goes round until Enter or Escape. EditText works on a local copy and writes it back on leaving,
// whichever key ended it. EditDate edits the caller's buffer directly and stores month and year in
// setupParams only when Enter is accepted. Both report an impossible key with the error tone and
// stay in the field.
constexpr int kFieldBytes = 37;
constexpr int kDateMaskLength = 7;

// Copies at most size - 1 bytes and always terminates, so a source without a zero in that range is
// cut instead of read past it. `size` must be at least 1.
void CopyText(char* to, const char* from, size_t size) {
  const size_t length = strnlen(from, size - 1);
  std::memcpy(to, from, length);
  to[length] = 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A filled place still counts as a place, so the cursor can return to a digit and overtype it.
bool IsPlace(char c) { return IsDigit(c) || IsDateMaskLetter(c); }

// The decimal number of the digits in text[from, to).
int NumberOf(const char* text, int from, int to) {
  // Stops at the first character that is no digit: "07" gives 7, "1M" gives 1 and "MM" gives 0,
  // which the month check then refuses.
  int value = 0;
  for (int i = from; i < to && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  return value;
}

void ShowField(int column, int row, const char* text, int position) {
  HideTextCursor();
  PutText(column, row, text);
  SetTextCursor(column + position, row);
  ShowTextCursor();
}

}  // namespace

int EditText(int column, int row, int maxLength, char* text) {
  // Keeps the text and its terminator inside the 37 bytes of `copy`, whatever the caller asks for.
  if (maxLength > kFieldBytes - 1) maxLength = kFieldBytes - 1;
  char copy[kFieldBytes];
  CopyText(copy, text, sizeof copy);
  char original[kFieldBytes];
  CopyText(original, copy, sizeof original);
  int position = int(std::strlen(copy));
  int key;
  for (;;) {
    HideTextCursor();
    // Blanks go first because PutText writes only the characters it is given; a shortened text
    // would leave its old tail on the screen.
    PutText(column, row, "                                     ");
    PutText(column, row, copy);
    SetTextCursor(column + position, row);
    ShowTextCursor();
    key = ReadKey();
    const int length = int(std::strlen(copy));
    if (key == kKeyEnter || key == kKeyEscape) break;
    switch (key) {
      case kKeyCtrlX:
        copy[0] = 0;
        position = 0;
        break;
      case kKeyCtrlR:
        // Brings back the text as it was on entering the field, however many edits came between.
        CopyText(copy, original, sizeof copy);
        position = int(std::strlen(copy));
        break;
      case kKeyLeft:
        if (position > 0)
          --position;
        else
          PlayErrorTone();
        break;
      case kKeyRight:
        if (position < length)
          ++position;
        else
          PlayErrorTone();
        break;
      case kKeyBackspace:
        if (position > 0) {
          // The count includes the terminator: in "ABCD" with position 2, three bytes ("CD" and
          // the zero) move down to index 1, giving "ACD".
          std::memmove(copy + position - 1, copy + position, size_t(length - position + 1));
          --position;
        } else {
          PlayErrorTone();
        }
        break;
      case kKeyDelete:
      case kKeyCtrlD:
        if (position == 0) {
          PlayErrorTone();
        } else if (position < length) {
          std::memmove(copy + position, copy + position + 1, size_t(length - position));
        }
        break;
      case kKeyHome:
      case kKeyCtrlB:
        position = 0;
        break;
      case kKeyEnd:
      case kKeyCtrlN:
        position = length;
        break;
      case kKeyInsert:
      case kKeyTab:
        // The mode lives in the setup state, so the next field opens in the mode this one was left
        // in.
        insertMode = !insertMode;
        break;
      default:
        // Any character but the controls and DEL: the code page's letters
        // (80h-FFh) are typed as well as ASCII.
        if (key >= 32 && key <= 255 && key != 127 && position < maxLength &&
            (!insertMode || length < maxLength)) {
          if (insertMode) {
            std::memmove(copy + position + 1, copy + position, size_t(length - position + 1));
          } else if (position == length) {
            // Overwriting at the end lengthens the text, so the zero moves on first. As position
            // is below maxLength, position + 1 is at most 36, the last byte of `copy`.
            copy[position + 1] = 0;
          }
          copy[position] = char(key);
          ++position;
        } else {
          PlayErrorTone();
        }
        break;
    }
  }
  // Like a string copy: bytes of the caller's text behind the new end stay.
  std::memcpy(text, copy, std::strlen(copy) + 1);
  HideTextCursor();
  return key;
}

bool IsDateMaskLetter(char c) {
  // The cast matters where char is signed: code page letters from 80h up would otherwise be
  // negative and fail the comparison.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

int EditDate(int column, int row, char* text) {
  char mask[kDateMaskLength + 1];
  // Taken before any editing, so Ctrl+X restores the text as it was on entry, including digits
  // already in it.
  CopyText(mask, text, sizeof mask);
  const int length = int(strnlen(text, kDateMaskLength));
  text[length] = 0;
  int position = 0;
  ShowField(column, row, text, position);
  for (;;) {
    const int key = ReadKey();
    switch (key) {
      case kKeyEscape:
        // Digits typed so far stay in `text`, but the stored month and year are untouched.
        return kKeyEscape;
      case kKeyEnter: {
        const int month = NumberOf(text, 0, 2);
        const int year = NumberOf(text, 3, length);
        // The cursor cannot pass a letter without a digit being typed, so position == length
        // proves every place is filled. Without that test "05-19YY" would pass as year 19.
        if (year >= 1 && month >= 1 && month <= 12 && position == length) {
          setupParams.calendarMonth = int16_t(month);
          setupParams.calendarYear = int16_t(year);
          HideTextCursor();
          return kKeyEnter;
        }
        PlayErrorTone();
        position = 0;
        break;
      }
      case kKeyLeft:
      case kKeyBackspace:
        if (position == 0) {
          PlayErrorTone();
        } else {
          --position;
          while (position > 0 && !IsPlace(text[position])) --position;
        }
        break;
      case kKeyCtrlX:
        CopyText(text, mask, sizeof mask);
        position = 0;
        break;
      default: {
        const bool digit = key >= '0' && key <= '9';
        if (key != kKeyRight && !digit) {
          PlayErrorTone();
          break;
        }
        // Right moves only over filled places; a digit is taken on any place, filled or not.
        if (position >= length || (!digit && IsDateMaskLetter(text[position]))) {
          PlayErrorTone();
          break;
        }
        if (digit) text[position] = char(key);
        // Steps on to the next place, past separators: in "MM-YYYY" the second month digit takes
        // the cursor from 1 over the "-" to 3.
        ++position;
        while (position < length && !IsPlace(text[position])) ++position;
        break;
      }
    }
    ShowField(column, row, text, position);
  }
}
