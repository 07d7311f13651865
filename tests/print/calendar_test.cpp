// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar page and its date arithmetic.
#include <chrono>

#include "print/text_pages.h"
#include "print_fixture.h"

namespace {

// The page as it reaches the printer, split at its line ends (carriage
// return and line feed), each line with the five columns of indent.
std::vector<std::string> PageLines(const Bytes& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  size_t start = 0;
  // Each search starts two characters past the last match, beyond the carriage return and line
  // feed. A page that opens with a line end therefore gives an empty first line.
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  // What follows the last line end is kept even if it is empty, so there is one more line than
  // there are line ends. On a calendar page this is the indent and the form feed.
  lines.push_back(text.substr(start));
  return lines;
}

// `Page` prints one month to COM1 and returns it as lines, so a test can compare a whole page or
// pick lines by index.
class CalendarTest : public PrintTest {
 protected:
  std::vector<std::string> Page(int month, int year) {
    // Drops what an earlier page left on the port, so that the result holds this page alone even
    // when a test prints several.
    host.printerBytes[kPortCom1].clear();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(WriteCalendarPage(kPortCom1, int16_t(month), int16_t(year)));
    return PageLines(Port(kPortCom1));
  }
};

TEST_F(CalendarTest, February1990IsTheExamplePage) {
  // Five heading lines come first, the empty one included. Each week then adds four lines: its top
  // border, the day line and two blank cell rows. The last week adds a bottom border, and the form
  // feed line closes the page: 5 + 5 x 4 + 1 + 1 = 27 lines. A border between two weeks belongs to
  // both, so it is full width even under the short first week.
  const std::vector<std::string> expected = {
      "",
      "     +---------------------------------------------------------------------+",
      "     |                        F E B R U A R Y   1 9 9 0                    |",
      "     +---------------------------------------------------------------------+",
      "      Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday",
      "                                             +---------+---------+---------+",
      "                                             |  1      |  2      |  3      |",
      "                                             |         |         |         |",
      "                                             |         |         |         |",
      "     +---------+---------+---------+---------+---------+---------+---------+",
      "     |  4      |  5      |  6      |  7      |  8      |  9      | 10      |",
      "     |         |         |         |         |         |         |         |",
      "     |         |         |         |         |         |         |         |",
      "     +---------+---------+---------+---------+---------+---------+---------+",
      "     | 11      | 12      | 13      | 14      | 15      | 16      | 17      |",
      "     |         |         |         |         |         |         |         |",
      "     |         |         |         |         |         |         |         |",
      "     +---------+---------+---------+---------+---------+---------+---------+",
      "     | 18      | 19      | 20      | 21      | 22      | 23      | 24      |",
      "     |         |         |         |         |         |         |         |",
      "     |         |         |         |         |         |         |         |",
      "     +---------+---------+---------+---------+---------+---------+---------+",
      "     | 25      | 26      | 27      | 28      |",
      "     |         |         |         |         |",
      "     |         |         |         |         |",
      "     +---------+---------+---------+---------+",
      "     \f",
  };
  EXPECT_EQ(Page(2, 1990), expected);
}

// Seven cells of ten columns and a closing plus sign, 71 columns after the indent of five, the
// same width as the title box.
constexpr char kFullBorder[] = "     +---------+---------+---------+---------+---------+---------+---------+";

struct MonthCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and made of plain letters and
  // digits, without spaces.
  const char* name;
  int month, year;
  const char* title;      // the letters and digits of the title line
  // Four lines a week and one for the bottom border: 21 for five weeks, 25 for six.
  size_t weekLines;       // lines after the weekday header
  // Its blank lead gives the weekday of the 1st: five columns of indent and ten for each day after
  // Sunday. June 1990 starts on a Friday, so 5 + 5 x 10 = 55 blanks.
  const char* firstLine;  // the first week's top border
  const char* lastDays;   // the last week's day line
  const char* lastLine;   // the last week's bottom border
};

class CalendarMonthTest : public CalendarTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(CalendarMonthTest, WeeksOfTheMonth) {
  const MonthCase& c = GetParam();
  const std::vector<std::string> lines = Page(c.month, c.year);
  // Five heading lines, the weeks and the form feed line. This must be an ASSERT, since the
  // indexes below would run outside a page that came out too short.
  ASSERT_EQ(lines.size(), 5 + c.weekLines + 1);
  // Looks for the text anywhere in the line; its exact position is checked by the tests that
  // compare a whole title line.
  EXPECT_NE(lines[2].find(c.title), std::string::npos) << lines[2];
  EXPECT_EQ(lines[5], c.firstLine);
  // Counted from the end, so that it fits five and six weeks alike: form feed, bottom border, two
  // blank cell rows, then the day line. With 27 lines that is index 22, and the border is index
  // 25.
  EXPECT_EQ(lines[lines.size() - 5], c.lastDays);
  EXPECT_EQ(lines[lines.size() - 2], c.lastLine);
  EXPECT_EQ(lines.back(), "     \f");
}

// The cases cover both edges of the week, five and six week months, and the century rule: February
// has 29 days in 2000, which 400 divides, but 28 in 1900. The stored years 90, 99 and 0 keep their
// own digits in the title while the days fall as in 1990, 1999 and 1900.
INSTANTIATE_TEST_SUITE_P(
    Months, CalendarMonthTest,
    ::testing::Values(
        // Starts on a Sunday: no cells before the first day.
        MonthCase{"April1990", 4, 1990, "A P R I L   1 9 9 0", 21, kFullBorder, "     | 29      | 30      |",
                  "     +---------+---------+"},
        // Ends on a Saturday: a full bottom border.
        MonthCase{"June1990", 6, 1990, "J U N E   1 9 9 0", 21,
                  "                                                       +---------+---------+",
                  "     | 24      | 25      | 26      | 27      | 28      | 29      | 30      |",
                  kFullBorder},
        // Starts on a Saturday, 30 days: six weeks, the last holding the 30th.
        MonthCase{"September1990", 9, 1990, "S E P T E M B E R   1 9 9 0", 25,
                  "                                                                 +---------+",
                  "     | 30      |", "     +---------+"},
        MonthCase{"February2000", 2, 2000, "F E B R U A R Y   2 0 0 0", 21,
                  "                         +---------+---------+---------+---------+---------+",
                  "     | 27      | 28      | 29      |", "     +---------+---------+---------+"},
        MonthCase{"February1900", 2, 1900, "F E B R U A R Y   1 9 0 0", 21,
                  "                                             +---------+---------+---------+",
                  "     | 25      | 26      | 27      | 28      |",
                  "     +---------+---------+---------+---------+"},
        // A stored year below 100 is 1900 + year for the dates only.
        MonthCase{"StoredYear90", 2, 90, "F E B R U A R Y   0 0 9 0", 21,
                  "                                             +---------+---------+---------+",
                  "     | 25      | 26      | 27      | 28      |",
                  "     +---------+---------+---------+---------+"},
        // December of a stored 99 ends at January 2000: 31 days.
        MonthCase{"December99", 12, 99, "D E C E M B E R   0 0 9 9", 21,
                  "                                   +---------+---------+---------+---------+",
                  "     | 26      | 27      | 28      | 29      | 30      | 31      |",
                  "     +---------+---------+---------+---------+---------+---------+"},
        // Year 0 is widened like every stored year below 100.
        MonthCase{"StoredYear0", 1, 0, "J A N U A R Y   0 0 0 0", 21,
                  "               +---------+---------+---------+---------+---------+---------+",
                  "     | 28      | 29      | 30      | 31      |",
                  "     +---------+---------+---------+---------+"}),
    [](const ::testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, TitleKeepsTheLastFourDigits) {
  // The title takes 17 of the 69 columns inside the box. The other 52 are split 28 to 24, so the
  // text sits two columns right of the centre.
  EXPECT_EQ(Page(7, 12345)[2],
            "     |" + std::string(28, ' ') + "J U L Y   2 3 4 5" + std::string(24, ' ') + "|");
}

// Checked against the standard library's calendar: the weekday of every
// first of a month, and the month lengths, 1900 to 2100.
TEST(CalendarArithmetic, AgreesWithTheGregorianCalendar) {
  using namespace std::chrono;
  // The range holds both kinds of century year, 1900 and 2100 without a leap day and 2000 with
  // one. None of its years is below 100, so the widening of stored years needs the separate check
  // after the loop.
  for (int y = 1900; y <= 2100; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const year_month_day first{year{y}, month{m}, day{1}};
      // `c_encoding` counts from 0 for Sunday to 6 for Saturday, the order of the page's columns,
      // so `CalendarWeekday` must use the same numbers.
      EXPECT_EQ(CalendarWeekday(int(m), 1, y), int(weekday{sys_days{first}}.c_encoding())) << y << "-" << m;
      // A month's length is the distance from its first day to the first of the next month, and
      // December reaches into January of the following year. Only differences are compared here,
      // so the test does not fix the day from which the numbers count.
      const int32_t next = m == 12 ? CalendarDayNumber(1, 1, y + 1) : CalendarDayNumber(int(m) + 1, 1, y);
      const unsigned length = unsigned(year_month_day_last{year{y}, month_day_last{month{m}}}.day());
      EXPECT_EQ(next - CalendarDayNumber(int(m), 1, y), int32_t(length)) << y << "-" << m;
    }
  }
  // A stored 90 must give the very same day number as 1990, not merely the same month length.
  EXPECT_EQ(CalendarDayNumber(2, 1, 90), CalendarDayNumber(2, 1, 1990));
}

}  // namespace
