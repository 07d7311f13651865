// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of numbers in option values, shared by the program's and the
// tool's command lines.
#include "host/common/option_numbers.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a text with whether it is taken and the number it gives. Digits with an optional
// leading minus pass; spaces, a plus sign, hex and trailing text are refused.
TEST(OptionNumbers, OnlyAWholeNumberInRangeIsTaken) {
  const struct {
    const char* text;
    bool taken;
    long long value;
  } integers[] = {
      {"0", true, 0},   {"16", true, 16},  {"-3", true, -3},   {"007", true, 7},
      {"", false, 0},   {"-", false, 0},   {"1x", false, 0},   {"10abc", false, 0},
      {" 5", false, 0}, {"5 ", false, 0},  {"+5", false, 0},   {"1.0", false, 0},
      {"17", false, 0}, {"-11", false, 0}, {"0x10", false, 0}, {"99999999999999999999", false, 0},
  };
  for (const auto& c : integers) {
    // 42 lies outside the range -10 to 16, so it marks an output left untouched: "17" is refused
    // and must leave 42 behind.
    long long value = 42;
    EXPECT_EQ(ParseWholeNumber(c.text, -10LL, 16LL, &value), c.taken) << c.text;
    EXPECT_EQ(value, c.taken ? c.value : 42) << c.text;
  }
  int small = 0;
  // With an int output and its largest value as the limit, one more is refused, not wrapped round.
  EXPECT_TRUE(ParseWholeNumber("2147483647", 0, 2147483647, &small));
  EXPECT_EQ(small, 2147483647);
  EXPECT_FALSE(ParseWholeNumber("2147483648", 0, 2147483647, &small));

  const struct {
    const char* text;
    bool taken;
    double value;
  } decimals[] = {
      {"300", true, 300},   {"72.5", true, 72.5},  {"-0.5", true, -0.5}, {"10", true, 10},
      {"1200", true, 1200}, {"nan", false, 0},     {"NaN", false, 0},    {"inf", false, 0},
      {"-inf", false, 0},   {"1e2", false, 0},     {"0x1p3", false, 0},  {".5", false, 0},
      {"5.", false, 0},     {"10abc", false, 0},   {" 300", false, 0},   {"+300", false, 0},
      {"", false, 0},       {"1200.01", false, 0}, {"-1", false, 0},
  };
  for (const auto& c : decimals) {
    // 42 is within -0.5 to 1200 here, but no row gives it, so it still shows an untouched output.
    double value = 42;
    EXPECT_EQ(ParseWholeDecimal(c.text, -0.5, 1200, &value), c.taken) << c.text;
    EXPECT_EQ(value, c.taken ? c.value : 42) << c.text;
  }
}

}  // namespace
