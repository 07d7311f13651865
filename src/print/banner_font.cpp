// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/banner_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// The pen: a design unit is 4.8 dots, and the pen's radius gives strokes
// 9 dots thick, so that a stroke on y = 0 inks rows 20 to 28 and one on
// y = 10 rows 68 to 76.
constexpr double kDotsPerUnit = 4.8;
constexpr double kPenRadius = 4.4;
constexpr double kOriginColumn = 5.0;
constexpr double kOriginRow = 24.0;
constexpr int kLowestRow = 1;
constexpr int kHighestRow = 80;
constexpr int kMaxColumns = 80;
// Blank columns after each drawn glyph, besides the gap of byte 00.
constexpr int kRightBearing = 2;

using Column = std::array<bool, kBannerRows>;

struct Segment {
  double x0, y0, x1, y1;  // in dots
};

// Parses "M x y", "L x y" and "A cx cy rx ry from to" (degrees, counter-
// clockwise when `to` > `from`) into pen segments in dot coordinates.
std::vector<Segment> ParseStrokes(const char* text) {
  std::vector<Segment> segments;
  double px = 0, py = 0;
  auto toDots = [](double x, double y, double* dx, double* dy) {
    *dx = kOriginColumn + x * kDotsPerUnit;
    *dy = kOriginRow + y * kDotsPerUnit;
  };
  const char* p = text;
  auto number = [&p]() {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    p = end;
    return v;
  };
  while (*p) {
    const char command = *p++;
    if (command == ' ') continue;
    if (command == 'M' || command == 'L') {
      const double x = number(), y = number();
      double dx, dy;
      toDots(x, y, &dx, &dy);
      if (command == 'L')
        segments.push_back({px, py, dx, dy});
      else
        segments.push_back({dx, dy, dx, dy});
      px = dx;
      py = dy;
    } else if (command == 'A') {
      const double cx = number(), cy = number(), rx = number(), ry = number();
      const double from = number(), to = number();
      const int steps = std::max(8, int(std::abs(to - from) / 10));
      for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * M_PI / 180.0;
        double dx, dy;
        toDots(cx + rx * std::cos(a), cy + ry * std::sin(a), &dx, &dy);
        if (i == 0)
          segments.push_back({dx, dy, dx, dy});
        else
          segments.push_back({px, py, dx, dy});
        px = dx;
        py = dy;
      }
    } else {
      std::abort();  // a typing error in the glyph table
    }
  }
  return segments;
}

double DistanceToSegment(double x, double y, const Segment& s) {
  const double vx = s.x1 - s.x0, vy = s.y1 - s.y0;
  const double length2 = vx * vx + vy * vy;
  double t = length2 > 0 ? ((x - s.x0) * vx + (y - s.y0) * vy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = s.x0 + t * vx - x, ey = s.y0 + t * vy - y;
  return std::sqrt(ex * ex + ey * ey);
}

// Rasterises the strokes into columns, without blank columns at the left.
std::vector<Column> DrawGlyph(const char* strokes) {
  std::vector<Column> columns(kMaxColumns, Column{});
  for (const Segment& s : ParseStrokes(strokes)) {
    const int c0 = int(std::floor(std::min(s.x0, s.x1) - kPenRadius));
    const int c1 = int(std::ceil(std::max(s.x0, s.x1) + kPenRadius));
    const int r0 = std::max(kLowestRow, int(std::floor(std::min(s.y0, s.y1) - kPenRadius)));
    const int r1 = std::min(kHighestRow, int(std::ceil(std::max(s.y0, s.y1) + kPenRadius)));
    for (int c = std::max(0, c0); c <= c1 && c < kMaxColumns; ++c) {
      for (int r = r0; r <= r1; ++r) {
        if (DistanceToSegment(c, r, s) <= kPenRadius) columns[c][r] = true;
      }
    }
  }
  auto blank = [](const Column& c) {
    for (bool b : c)
      if (b) return false;
    return true;
  };
  size_t first = 0, last = columns.size();
  while (first < last && blank(columns[first])) ++first;
  while (last > first && blank(columns[last - 1])) --last;
  return std::vector<Column>(columns.begin() + std::ptrdiff_t(first), columns.begin() + std::ptrdiff_t(last));
}

void EmitRun(std::vector<uint8_t>* out, bool ink, int length, bool completes) {
  while (length > 63) {
    out->push_back(uint8_t((ink ? 0 : kGlyphRunBlank) | 63));
    length -= 63;
  }
  out->push_back(uint8_t((ink ? 0 : kGlyphRunBlank) | (completes ? kGlyphRunCompletes : 0) | length));
}

void EmitRepeat(std::vector<uint8_t>* out, int times) {
  while (times > 0) {
    const int n = std::min(times, 255);
    if (n <= 12)
      out->push_back(uint8_t(kGlyphRepeatShort | n));
    else {
      out->push_back(kGlyphRepeatLong);
      out->push_back(uint8_t(n));
    }
    times -= n;
  }
}

// Encodes the columns of one glyph. Every glyph sets its own start row, so
// that it does not depend on the glyph before it.
std::vector<uint8_t> EncodeGlyph(const std::vector<Column>& columns) {
  std::vector<uint8_t> out;
  int startRow = -1;
  const Column* previous = nullptr;  // the column buffer, when it is printable again
  size_t i = 0;
  while (i < columns.size()) {
    const Column& column = columns[i];
    int low = 0, high = -1;
    for (int r = 0; r < kBannerRows; ++r) {
      if (column[r]) {
        if (high < 0) low = r;
        high = r;
      }
    }
    if (high < 0) {
      out.push_back(kGlyphBlankColumn);
      ++i;
      continue;
    }
    if (previous && *previous == column) {
      int times = 0;
      while (i < columns.size() && columns[i] == column) ++times, ++i;
      EmitRepeat(&out, times);
      continue;
    }
    if (startRow < 0 || low < startRow) {
      out.push_back(kGlyphStartRow);
      out.push_back(low == 1 ? 0xFF : uint8_t(low));
      startRow = low;
    }
    int row = startRow;
    while (row <= high) {
      const bool ink = column[row];
      int length = 0;
      while (row + length <= high && column[row + length] == ink) ++length;
      row += length;
      EmitRun(&out, ink, length, row > high);
    }
    previous = &column;
    ++i;
  }
  for (int b = 0; b < kRightBearing; ++b) out.push_back(kGlyphBlankColumn);
  out.push_back(kGlyphEnd);
  return out;
}

struct BuiltFont {
  std::vector<uint8_t> groups[3];
  const uint8_t* glyphs[96];
};

const BuiltFont& Font() {
  static const BuiltFont font = [] {
    BuiltFont f;
    for (int code = 32; code < 128; ++code) {
      const std::vector<uint8_t>* fixed = FixedBannerGlyph(uint8_t(code));
      const std::vector<uint8_t> bytes =
          fixed ? *fixed : EncodeGlyph(DrawGlyph(BannerGlyphStrokes(uint8_t(code))));
      std::vector<uint8_t>& group = f.groups[(code >> 5) - 1];
      group.insert(group.end(), bytes.begin(), bytes.end());
    }
    // The glyph of a code is the one behind (code AND 31) zero bytes of its
    // group; glyph strings hold no zero byte but their end.
    for (int g = 0; g < 3; ++g) {
      const uint8_t* p = f.groups[g].data();
      for (int k = 0; k < 32; ++k) {
        f.glyphs[g * 32 + k] = p;
        while (*p != kGlyphEnd) ++p;
        ++p;
      }
    }
    return f;
  }();
  return font;
}

}  // namespace

const std::vector<uint8_t>& BannerFontGroup(int group) { return Font().groups[group]; }

const uint8_t* FindBannerGlyph(uint8_t code) {
  // Bits 5 and 6 choose the group and bits 0 to 4 the glyph; bit 7 plays
  // no part, so 0xC1 prints as "A" and the codes 128 to 159 as nothing.
  if ((code & 0x60) == 0) return nullptr;
  return Font().glyphs[(code & 0x7F) - 32];
}

std::vector<BannerColumn> DecodeBannerGlyph(const uint8_t* glyph, int* startRow) {
  std::vector<BannerColumn> out;
  BannerColumn column(kBannerRows, false);
  const BannerColumn blank(kBannerRows, false);
  int nextRow = *startRow;
  bool complete = true;
  for (;;) {
    const uint8_t byte = *glyph++;
    if (byte == kGlyphEnd) {
      for (int i = 0; i < 5; ++i) out.push_back(blank);
      return out;
    }
    if (byte <= 0xEF) {
      if (complete) {
        column = blank;
        nextRow = *startRow;
        complete = false;
      }
      for (int i = 0; i < (byte & 0x3F); ++i, ++nextRow) {
        if (nextRow < kBannerRows) column[nextRow] = (byte & kGlyphRunBlank) == 0;
      }
      if (byte & kGlyphRunCompletes) {
        complete = true;
        out.push_back(column);
      }
    } else if (byte == kGlyphStartRow) {
      const uint8_t v = *glyph++;
      *startRow = nextRow = v == 0xFF ? 1 : v;
    } else if (byte == kGlyphRepeatLong) {
      for (int n = *glyph++; n > 0; --n) out.push_back(column);
    } else if (byte == kGlyphBlankColumn) {
      out.push_back(blank);
    } else {
      for (int n = byte & 0x0F; n > 0; --n) out.push_back(column);
    }
  }
}
