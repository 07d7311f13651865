// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/screen_notice.h"

#include <algorithm>
#include <string_view>

#include "host/common/codepage_keys.h"
#include "platform/machine/text_font.h"

namespace {

constexpr int kGlyph = 8;
constexpr int kLineGap = 3;  // rows between lines, so that descenders stay apart
// Bytes in R, G, B, A order, as NoticeImage holds them; kInk too.
constexpr uint8_t kBand[4] = {16, 16, 32, 224};
constexpr uint8_t kInk[4] = {255, 255, 255, 255};

// The letters without their marks, for U+00C0-U+017F ('?': none).
constexpr char kLatin1Bases[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY?saaaaaaaceeeeiiiidnooooo/ouuuuy?y";
// One letter for each code point from U+0100 on, so the index is the code point less 0x100: ł,
// U+0142, is entry 66, 'l'. Adding or dropping a letter would shift all those after it.
constexpr char kLatinExtendedABases[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// 64 and 128 letters, plus the closing zero of each string: StandIn indexes both tables without
// any other bound than its own range tests.
static_assert(sizeof kLatin1Bases == 0x40 + 1 && sizeof kLatinExtendedABases == 0x80 + 1);

// What stands for `c` in a code page that lacks it.
std::string StandIn(char32_t c) {
  switch (c) {
    case 0xDF:
      return "ss";
    case 0xC6:
      return "AE";
    case 0xE6:
      return "ae";
    case 0x152:
      return "OE";
    case 0x153:
      return "oe";
    case 0xA0:
    case 0x202F:
      return " ";
    case 0xAB:
    case 0xBB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
      return "\"";
    case 0x2018:
    case 0x2019:
    case 0x201A:
      return "'";
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    // The arrows of the font's control codes, the same in every code page.
    case 0x2190:
      return "\x1B";
    case 0x2191:
      return "\x18";
    case 0x2192:
      return "\x1A";
    case 0x2193:
      return "\x19";
    default:
      break;
  }
  // The switch has already taken ß, Æ and æ, so the single letters that the table holds for them
  // are not reached.
  if (c >= 0xC0 && c < 0x100) return std::string(1, kLatin1Bases[c - 0xC0]);
  if (c >= 0x100 && c < 0x180) return std::string(1, kLatinExtendedABases[c - 0x100]);
  return "?";
}

}  // namespace

std::string NoticeBytes(const std::string& text, uint16_t codePage) {
  const uint16_t* characters = machine::CodePageCharacters(codePage);
  if (!characters) characters = machine::CodePageCharacters(437);  // other pages draw as 437
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    const uint8_t lead = uint8_t(text[at]);
    if (lead < 0x80) {
      bytes += char(lead);
      ++at;
      continue;
    }
    // A byte that cannot lead a sequence counts as one byte long. At the end of the text substr
    // gives what is left, so a sequence cut short is not read past the end.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const char32_t c = OnlyUtf8Letter(std::string_view(text).substr(at, length));
    // Only the lead byte is skipped, so that a good character right after a broken sequence is
    // still found.
    if (!c) {
      bytes += '?';
      ++at;
      continue;
    }
    at += length;
    // The page's table covers bytes 0x80 to 0xFF: é is entry 2 of page 437 and becomes 0x82.
    // Characters above 0xFFFF are not looked up, since cut to 16 bits they could match a wrong
    // entry.
    const uint16_t* found =
        c <= 0xFFFF ? std::find(characters, characters + 128, uint16_t(c)) : characters + 128;
    bytes += found != characters + 128 ? std::string(1, char(0x80 + (found - characters))) : StandIn(c);
  }
  return bytes;
}

std::vector<std::string> NoticeLines(const std::string& text, int columns, int maxLines) {
  std::vector<std::string> lines;
  // At least 4, so that a shortened last line keeps one character before its "...".
  columns = std::max(columns, 4);
  size_t at = 0;
  while (at < text.size() && int(lines.size()) < maxLines) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    size_t end = std::min(text.size(), at + size_t(columns));
    // A space right at `end` means that the word just fits. "one two three" in 9 columns would end
    // inside "three"; the last space, at 7, makes the line "one two", and the next one starts
    // after that space.
    if (end < text.size() && text[end] != ' ') {
      // Break at the last space of the line, if there is one.
      const size_t space = text.rfind(' ', end);
      // A space before `at` belongs to an earlier line; the word is then longer than the line and
      // is cut at `columns`.
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  while (at < text.size() && text[at] == ' ') ++at;
  // Text is left over, so the last line gives up its end for the dots: with 10 columns it keeps at
  // most 7 characters.
  if (at < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    last = last.substr(0, std::min(last.size(), size_t(columns - 3))) + "...";
  }
  return lines;
}

NoticeImage DrawNoticeImage(const std::vector<std::string>& lines, int scale, uint16_t codePage) {
  NoticeImage image;
  if (lines.empty() || scale < 1) return image;
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int margin = kGlyph / 2 * scale;
  image.width = int(longest) * kGlyph * scale + 2 * margin;
  // The last line has no gap below it. Two lines at scale 2 have a margin of 8 and are (2 * 11 -
  // 3) * 2 + 16 = 54 pixels high.
  image.height = (int(lines.size()) * (kGlyph + kLineGap) - kLineGap) * scale + 2 * margin;
  image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(kBand, kBand + 4, image.rgba.begin() + long(i));
  for (size_t row = 0; row < lines.size(); ++row) {
    for (size_t column = 0; column < lines[row].size(); ++column) {
      const uint8_t* glyph = machine::TextGlyph(codePage, uint8_t(lines[row][column]));
      for (int gy = 0; gy < kGlyph; ++gy)
        for (int gx = 0; gx < kGlyph; ++gx) {
          // The top bit of a glyph row is its leftmost pixel.
          if (!(glyph[gy] & (0x80 >> gx))) continue;
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) {
              const int x = margin + (int(column) * kGlyph + gx) * scale + sx;
              const int y = margin + (int(row) * (kGlyph + kLineGap) + gy) * scale + sy;
              std::copy(kInk, kInk + 4, image.rgba.begin() + (long(y) * image.width + x) * 4);
            }
        }
    }
  }
  return image;
}
