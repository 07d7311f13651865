// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/option_numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

bool ParseWholeNumber(const std::string& text, long long low, long long high, long long* value) {
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || v < low || v > high) return false;
  *value = v;
  return true;
}

bool ParseWholeNumber(const std::string& text, int low, int high, int* value) {
  long long v = 0;
  if (!ParseWholeNumber(text, low, high, &v)) return false;
  *value = int(v);
  return true;
}

bool ParseWholeDecimal(const std::string& text, double low, double high, double* value) {
  // The grammar is checked first: strtod alone would also take blanks in
  // front, hexadecimal, exponents, "nan" and "inf".
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i != text.size()) return false;
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  // Written as a test for the range, so that nothing unordered gets through.
  if (errno == ERANGE || !std::isfinite(v) || !(v >= low && v <= high)) return false;
  *value = v;
  return true;
}

bool ParsePictureSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  // Digits only: ParseWholeNumber would take a "-", which the range refuses.
  for (const char c : text)
    if (c != 'x' && (c < '0' || c > '9')) return false;
  if (!ParseWholeNumber(text.substr(0, x), 1, kMaxPictureSide, &w) ||
      !ParseWholeNumber(text.substr(x + 1), 1, kMaxPictureSide, &h))
    return false;
  *width = w;
  *height = h;
  return true;
}
