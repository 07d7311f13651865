// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/text_pages.h"

#include <cstring>

#include "platform/dos_files.h"
#include "resources/program_texts.h"

namespace {

// Indexed by port number, so the order must match the port constants.
const char* const kDeviceNames[5] = {"LPT1", "LPT2", "COM1", "COM2", "PRN"};

// The calendar's heading names the month in capitals, letters spaced out.
// TRANSLATORS: the printed calendar's month, in capital letters (each at most 29 columns).
const char* const kMonthNames[12] = {M_("JANUARY"),   M_("FEBRUARY"), M_("MARCH"),    M_("APRIL"),
                                     M_("MAY"),       M_("JUNE"),     M_("JULY"),     M_("AUGUST"),
                                     M_("SEPTEMBER"), M_("OCTOBER"),  M_("NOVEMBER"), M_("DECEMBER")};

// Every line end of the calendar leaves the next line in column six.
constexpr char kLineEnd[] = "\n     ";
constexpr char kIndent[] = "          ";  // ten spaces
// TRANSLATORS: the printed calendar's row of weekdays, each name starting at
// a column of ten (1, 11, 21, ...) above its days, from the day the week
// starts on (see calendar:week_start); keep the spacing so that the row is
// exactly as long (exactly 69 columns).
constexpr const char* kWeekdays = M_(" Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday");
constexpr char kCellBorder[] = "+---------";
constexpr char kEmptyCell[] = "|         ";
constexpr char kCellBeforeFirst[] = "          ";

DosStream* OpenDevice(int16_t port) {
  if (port < 0 || port > 4) return nullptr;
  return DosOpenStream(kDeviceNames[port], "w");
}

void Put(DosStream* s, const char* text) { DosStreamWriteText(text, s); }

void PutBorder(DosStream* s) {
  char border[72];
  border[0] = '+';
  std::memset(border + 1, '-', 69);
  border[70] = '+';
  border[71] = 0;
  Put(s, border);
  Put(s, kLineEnd);
}

void PutTitle(DosStream* s, int16_t month, int16_t year) {
  // The empty title line with its line end is 77 characters; the name's
  // letters and the year's four digits are spaced out across its middle.
  char line[78];
  line[0] = '|';
  std::memset(line + 1, ' ', 69);
  line[70] = '|';
  std::memcpy(line + 71, kLineEnd, 7);
  const char* name = Msg(kMonthNames[month - 1]);
  // A name too long for the line (from a broken texts file) is not used.
  if (2 * std::strlen(name) + 10 > 69) name = kMonthNames[month - 1];
  const int length = int(std::strlen(name));
  const int start = (77 - (2 * length + 10)) / 2;
  for (int i = 0; i < length; ++i) {
    const char c = name[i];
    line[start + 2 * i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  int digits = year % 10000;
  for (int i = 3; i >= 0; --i) {
    line[start + 2 * length + 2 + 2 * i] = char('0' + digits % 10);
    digits /= 10;
  }
  Put(s, line);
}

}  // namespace

// Years start in March so that the leap day falls at the end; January and February count as months
// 10 and 11 of the year before. The century is added first, so January of year 0 is taken from
// 1900 and not from a negative year.
int32_t CalendarDayNumber(int32_t month, int32_t day, int32_t year) {
  if (year < 100) year += 1900;
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  month -= 3;
  // (153 * month + 2) / 5 is the number of days before the month, counted from March: 0, 31, 61,
  // 92 and so on.
  return (year / 400) * 146097 + ((year % 400) / 100) * 36524 + ((year % 100) / 4) * 1461 + (year % 4) * 365 +
         (153 * month + 2) / 5 + day;
}

int CalendarWeekday(int32_t month, int32_t day, int32_t year) {
  // The 2 aligns the remainder with Sunday as 0: 1 March 2000 has day number 730486, and 730488 %
  // 7 = 3, a Wednesday.
  return int((CalendarDayNumber(month, day, year) + 2) % 7);
}

bool WriteLineFeeds(int16_t port, int count) {
  DosStream* s = OpenDevice(port);
  if (!s) return false;
  for (int i = 0; i < count; ++i) Put(s, "\n");
  return DosCloseStream(s);
}

bool WriteIndentedPage(int16_t port, const uint8_t* text, uint16_t length) {
  DosStream* s = OpenDevice(port);
  if (!s) return false;
  Put(s, "\n");
  Put(s, kIndent);
  // The file's last byte (normally the end-of-file mark) is left out; an
  // empty file gives an empty page.
  // Each line goes out in one write, its line end included, then the indent.
  const size_t count = length > 0 ? size_t(length - 1) : 0;
  for (size_t start = 0; start < count;) {
    const void* lineFeed = std::memchr(text + start, '\n', count - start);
    const size_t end = lineFeed ? size_t(static_cast<const uint8_t*>(lineFeed) - text) + 1 : count;
    DosStreamWrite(text + start, 1, end - start, s);
    if (lineFeed) Put(s, kIndent);
    start = end;
  }
  Put(s, "\f");
  return DosCloseStream(s);
}

bool WriteCalendarPage(int16_t port, int16_t month, int16_t year) {
  DosStream* s = OpenDevice(port);
  if (!s) return false;
  Put(s, kLineEnd);
  PutBorder(s);
  PutTitle(s, month, year);
  PutBorder(s);
  Put(s, Msg(kWeekdays));
  Put(s, kLineEnd);

  // The year is widened before the next month's year is taken, so that
  // December of a stored year 99 ends at January 2000 and not of year 100.
  const int32_t fullYear = year < 100 ? year + 1900 : year;
  // TRANSLATORS: the day the printed calendar's week starts on: keep the
  // text and end it in 0 for Sunday or 1 for Monday; the row of weekdays
  // then starts with that day (exactly 21 columns).
  const int startsOn = std::strcmp(Msg(M_("calendar:week_start:0")), "calendar:week_start:1") == 0 ? 1 : 0;
  const int first = (CalendarWeekday(month, 1, fullYear) + 7 - startsOn) % 7;
  const int32_t next =
      month == 12 ? CalendarDayNumber(1, 1, fullYear + 1) : CalendarDayNumber(month + 1, 1, fullYear);
  const int32_t days = next - CalendarDayNumber(month, 1, fullYear);

  for (int32_t w = -first; w < days; w += 7) {
    const int lines = w + 7 >= days ? 5 : 4;
    for (int r = 0; r < lines; ++r) {
      for (int32_t d = w; d <= w + 6; ++d) {
        const bool last = d == w + 6 || (r > 0 && d >= days - 1);
        if (d < 0) {
          Put(s, kCellBeforeFirst);
        } else if (r == 0 || r == 4) {
          Put(s, kCellBorder);
          if (last) {
            Put(s, "+");
            Put(s, kLineEnd);
          }
        } else {
          if (r == 1) {
            const int32_t day = d + 1;
            const char cell[] = {'|',
                                 ' ',
                                 day < 10 ? ' ' : char('0' + day / 10),
                                 char('0' + day % 10),
                                 ' ',
                                 ' ',
                                 ' ',
                                 ' ',
                                 ' ',
                                 ' ',
                                 0};
            Put(s, cell);
          } else {
            Put(s, kEmptyCell);
          }
          if (last) {
            Put(s, "|");
            Put(s, kLineEnd);
          }
        }
        if (last) break;
      }
    }
  }
  Put(s, "\f");
  return DosCloseStream(s);
}
