// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

struct DosStream;

// Text pages go through the DOS character device of the printer port as a
// text stream. These open the device, write, and close it; they return
// false when the device could not be opened.
bool WriteLineFeeds(int16_t port, int count);
// A loaded text (every byte but its last), indented by ten columns, then a
// form feed.
bool WriteIndentedPage(int16_t port, const uint8_t* text, uint16_t length);
// The month calendar for `month` 1..12 of `year` (0 or more; below 100 means
// 1900 + year for the dates, the title shows the year as stored).
bool WriteCalendarPage(int16_t port, int16_t month, int16_t year);

// Day number of a date, in the calendar arithmetic of the calendar page
// (Gregorian; March is month 0 of its year internally).
int32_t CalendarDayNumber(int32_t month, int32_t day, int32_t year);
// 0 Sunday .. 6 Saturday.
int CalendarWeekday(int32_t month, int32_t day, int32_t year);
