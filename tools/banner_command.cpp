// tintamo-tool banner: shows the built-in banner font, so that its glyphs can
// be checked by eye.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/files/png_file.h"
#include "print/banner_font.h"
#include "tool_command.h"

namespace {

// Renders glyphs of the banner font into an RGB buffer and writes it as a PNG. Run reads the
// arguments and calls ShowFont, which lays out either one line of given text or six lines of
// sixteen character codes, 32 to 127. ColumnsOfText turns characters into dot columns and
// DrawColumns paints them through Image::Set, which ignores points outside the image, so callers
// need not clip. The buffer must be filled to width * height * 3 bytes before the first Set.
struct Image {
  int width, height;
  std::vector<uint8_t> rgb;
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    p[0] = r, p[1] = g, p[2] = b;
  }
};

// Draws the columns of a text from (x, top); row 94 at the top, so the
// letters stand upright as on the turned paper. Returns the width used.
int DrawColumns(Image* image, const std::vector<BannerColumn>& columns, int x, int top, int scale) {
  for (size_t c = 0; c < columns.size(); ++c) {
    for (int row = 0; row < kBannerRows; ++row) {
      if (!columns[c][row]) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          image->Set(x + int(c) * scale + dx, top + (kBannerRows - 1 - row) * scale + dy, 0, 0, 0);
    }
  }
  return int(columns.size()) * scale;
}

std::vector<BannerColumn> ColumnsOfText(const std::string& text) {
  std::vector<BannerColumn> all;
  // Kept across the characters of one text: each glyph is decoded from the value the one before it
  // left here. Each call starts again at 0.
  int startRow = 0;
  for (char ch : text) {
    const uint8_t* glyph = FindBannerGlyph(uint8_t(ch));
    // A character without a glyph adds no columns, not even a gap.
    if (!glyph) continue;
    auto columns = DecodeBannerGlyph(glyph, &startRow);
    all.insert(all.end(), columns.begin(), columns.end());
  }
  return all;
}

void DrawGuides(Image* image, int top, int scale) {
  // One row below the base row and one above the capital top row, so the lines frame the letters
  // instead of running through them. They are drawn before the glyphs, whose black dots then cover
  // them.
  for (int row : {kBannerBaseRow - 1, kBannerCapTopRow + 1}) {
    const int y = top + (kBannerRows - 1 - row) * scale;
    for (int x = 0; x < image->width; ++x) image->Set(x, y, 0xE0, 0xB0, 0xB0);
  }
}

int ShowFont(const std::string& out, const std::string& text) {
  const int scale = 2, perLine = 16, cellWidth = 80 * scale, lineHeight = kBannerRows * scale + 10;
  std::vector<std::string> lines;
  if (text.empty()) {
    for (int start = 32; start < 128; start += perLine) {
      std::string line;
      for (int c = start; c < start + perLine; ++c) line += char(c);
      lines.push_back(line);
    }
  } else {
    lines.push_back(text);
  }
  int width = perLine * cellWidth;
  // Ten pixels of margin on each side; DrawColumns starts at x = 10 to match.
  if (!text.empty()) width = int(ColumnsOfText(text).size()) * scale + 20;
  Image image{width, int(lines.size()) * lineHeight, {}};
  // Sizes the buffer as well as making it white, so it has to come before any drawing.
  image.rgb.assign(size_t(image.width) * image.height * 3, 0xFF);
  for (size_t l = 0; l < lines.size(); ++l) {
    const int top = int(l) * lineHeight + 5;
    DrawGuides(&image, top, scale);
    if (!text.empty()) {
      DrawColumns(&image, ColumnsOfText(lines[l]), 10, top, scale);
      continue;
    }
    for (size_t i = 0; i < lines[l].size(); ++i) {
      DrawColumns(&image, ColumnsOfText(std::string(1, lines[l][i])), int(i) * cellWidth + 4, top, scale);
    }
  }
  if (!WritePngRgb(out, image.width, image.height, image.rgb.data())) {
    std::fprintf(stderr, "tintamo-tool banner: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

void Usage(FILE* f) {
  std::fputs(Tr("Usage: tintamo-tool banner font show OUT.png [--text TEXT]\n"
                "Draws the 96 glyphs of the built-in banner font (or TEXT set in it) into a\n"
                "PNG, upright, two pixels per dot, with the baseline and the capital height\n"
                "marked.\n"),
             f);
}

int Run(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    Usage(stdout);
    return 0;
  }
  if (args.size() < 3 || args[0] != "font" || args[1] != "show") {
    Usage(stderr);
    return 2;
  }
  std::string text;
  for (size_t i = 3; i < args.size(); ++i) {
    // Tested first so that ++i below cannot run past the arguments. An empty TEXT gives the full
    // glyph sheet, as if the option were absent.
    if (args[i] == "--text" && i + 1 >= args.size()) return MissingValue("tintamo-tool banner", args[i]);
    if (args[i] == "--text")
      text = args[++i];
    else {
      Usage(stderr);
      return 2;
    }
  }
  return ShowFont(args[2], text);
}

const ToolCommandRegistration registration({"banner", N_("shows the built-in banner font as a PNG"), &Run});

}  // namespace
