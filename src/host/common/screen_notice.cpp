// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/screen_notice.h"

#include <algorithm>

#include "platform/machine/cp437_font.h"

namespace {

constexpr int kGlyph = 8;
constexpr int kLineGap = 3;  // rows between lines, so that descenders stay apart
constexpr uint8_t kBand[4] = {16, 16, 32, 224};
constexpr uint8_t kInk[4] = {255, 255, 255, 255};

}  // namespace

std::vector<std::string> NoticeLines(const std::string& text, int columns, int maxLines) {
  std::vector<std::string> lines;
  columns = std::max(columns, 4);
  size_t at = 0;
  while (at < text.size() && int(lines.size()) < maxLines) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    size_t end = std::min(text.size(), at + size_t(columns));
    if (end < text.size() && text[end] != ' ') {
      // Break at the last space of the line, if there is one.
      const size_t space = text.rfind(' ', end);
      if (space != std::string::npos && space > at) end = space;
    }
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    last = last.substr(0, std::min(last.size(), size_t(columns - 3))) + "...";
  }
  return lines;
}

NoticeImage DrawNoticeImage(const std::vector<std::string>& lines, int scale) {
  NoticeImage image;
  if (lines.empty() || scale < 1) return image;
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int margin = kGlyph / 2 * scale;
  image.width = int(longest) * kGlyph * scale + 2 * margin;
  image.height = (int(lines.size()) * (kGlyph + kLineGap) - kLineGap) * scale + 2 * margin;
  image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(kBand, kBand + 4, image.rgba.begin() + long(i));
  for (size_t row = 0; row < lines.size(); ++row) {
    for (size_t column = 0; column < lines[row].size(); ++column) {
      const uint8_t* glyph = machine::Cp437Glyph(uint8_t(lines[row][column]));
      for (int gy = 0; gy < kGlyph; ++gy)
        for (int gx = 0; gx < kGlyph; ++gx) {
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
