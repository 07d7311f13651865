// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool font: builds the screen font zelvan7.fnt from a scalable font
// through FreeType, and shows a font file as a PNG picture.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "graphics/font_file.h"
#include "host/common/codepage_keys.h"
#include "host/common/option_numbers.h"
#include "host/files/png_file.h"
#include "platform/machine/text_font.h"
#include "tool_command.h"

namespace {

// The Unicode code points of codes 128 to 255 of `codePage`, from the
// emulated machine's tables; false for a page it has none of.
bool HighCodePoints(int codePage, uint32_t (*points)[128]) {
  const uint16_t* characters = machine::CodePageCharacters(uint16_t(codePage));
  if (!characters) return false;
  std::copy(characters, characters + 128, std::begin(*points));
  return true;
}

// Control codes 1 to 31 draw nothing and take no room; 127 is the house.
uint32_t CodePoint(int code, const uint32_t (&high)[128]) {
  if (code < 32) return 0;
  if (code == 127) return 0x2302;
  if (code < 127) return uint32_t(code);
  return high[code - 128];
}

struct BuildOptions {
  std::string fontPath;
  std::string outPath;
  int sizePixels = 10;
  int cellHeight = 9;
  int baseline = 7;  // rows above the baseline
  int spacing = 0;   // extra pixels after every glyph but the space
  int codePage = 437;
};

int BuildUsage() {
  std::fputs(Tr("Usage: tintamo-tool font build [--size PX] [--height ROWS] [--baseline ROWS]\n"
                "                               [--spacing PX] [--codepage 437|850|852|866]\n"
                "                               FONT_FILE OUT.fnt\n"
                "Renders a scalable font through FreeType (monochrome, hinted) into the\n"
                "screen font layout: codes 32-126 as ASCII, 128-255 as the code page\n"
                "(default 437); outside 437 a letter too tall for the cell is drawn smaller.\n"),
             stderr);
  return 2;
}

// A glyph placed in the cell: `left` pixels in, its first row `top` rows down.
struct Rendered {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<bool> ink;
};

// One character as FreeType draws it: `top` is the height of its first row
// above the baseline, as bitmap_top.
struct Outline {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return ink[size_t(y * width + x)]; }
  bool BlankRow(int y) const {
    for (int x = 0; x < width; ++x)
      if (At(x, y)) return false;
    return true;
  }
};

bool LoadOutline(FT_Face face, uint32_t cp, Outline* out) {
  if (!FT_Get_Char_Index(face, cp) ||
      FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
    return false;
  const FT_GlyphSlot slot = face->glyph;
  out->left = slot->bitmap_left < 0 ? 0 : slot->bitmap_left;
  out->top = slot->bitmap_top;
  out->width = int(slot->bitmap.width);
  out->rows = int(slot->bitmap.rows);
  out->advance = int((slot->advance.x + 32) >> 6);
  out->ink.assign(size_t(out->width * out->rows), false);
  for (int y = 0; y < out->rows; ++y)
    for (int x = 0; x < out->width; ++x)
      out->ink[size_t(y * out->width + x)] =
          (slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8] & (0x80 >> (x % 8))) != 0;
  return true;
}

// The rows of `g` from `height` up that stand over a blank row at
// `height`, blank rows left out, and the columns of their ink; false when
// there are none.
bool MarkAbove(const Outline& g, int height, std::vector<int>* rows, int* left, int* right) {
  rows->clear();
  for (int y = 0; y < g.rows && g.top - 1 - y >= height; ++y) rows->push_back(y);
  if (rows->empty() || g.top - rows->size() != size_t(height) || !g.BlankRow(rows->back())) return false;
  while (!rows->empty() && g.BlankRow(rows->front())) rows->erase(rows->begin());
  while (!rows->empty() && g.BlankRow(rows->back())) rows->pop_back();
  *left = g.width, *right = -1;
  for (const int y : *rows)
    for (int x = 0; x < g.width; ++x)
      if (g.At(x, y)) *left = std::min(*left, x), *right = std::max(*right, x);
  return !rows->empty();
}

// An accented capital too tall for the cell, made of its letter and a
// mark. At 9 pixels DejaVu's marks on capitals are one or two rows that
// hinting makes alike (A grave as A acute, tilde as a bar), while its small
// letters have room for clear ones: so the small letter's mark, or the
// capital's own where the small one is a solid block (c caron) or missing.
// The mark goes on top; the letter, under it without a gap, loses rows that
// repeat the one below them. False where no mark stands apart, or the
// letter has too few such rows.
bool ComposedCapital(const Outline& capital, const Outline& small, int capHeight, int xHeight, int baseline,
                     Rendered* out) {
  std::vector<int> mark;
  int markLeft = 0, markRight = -1;
  bool fromSmall = MarkAbove(small, xHeight, &mark, &markLeft, &markRight);
  if (fromSmall && mark.size() > 1) {
    // A solid block: rows alike, each one run of ink, two dots wide or more.
    bool block = markRight > markLeft;
    for (const int y : mark)
      for (int x = markLeft; x <= markRight && block; ++x) block = small.At(x, y) && small.At(x, mark[0]);
    fromSmall = !block;
  }
  if (!fromSmall && !MarkAbove(capital, capHeight, &mark, &markLeft, &markRight)) return false;
  const Outline& source = fromSmall ? small : capital;
  // The letter: the capital's rows under the cap height.
  std::vector<int> letter;
  for (int y = 0; y < capital.rows; ++y)
    if (capital.top - 1 - y < capHeight) letter.push_back(y);
  const int aboveBaseline = std::min(capHeight, capital.top);
  int over = int(mark.size()) + aboveBaseline - baseline;
  auto sameRows = [&](int a, int b) {
    for (int x = 0; x < capital.width; ++x)
      if (capital.At(x, a) != capital.At(x, b)) return false;
    return true;
  };
  for (int i = aboveBaseline - 2; i > 0 && over > 0; --i)
    if (!capital.BlankRow(letter[size_t(i)]) && sameRows(letter[size_t(i)], letter[size_t(i + 1)]))
      letter.erase(letter.begin() + i), --over;
  if (over > 0) return false;
  int letterLeft = capital.width, letterRight = -1;
  for (const int y : letter)
    for (int x = 0; x < capital.width; ++x)
      if (capital.At(x, y)) letterLeft = std::min(letterLeft, x), letterRight = std::max(letterRight, x);
  if (letterRight < 0) return false;
  // A small letter's mark stands over the letter's middle as over the
  // small letter's (a grave left of it, an acute right); the capital's own
  // where it is. Either inside the capital's width.
  const int markWidth = markRight - markLeft + 1;
  int shift = markLeft;
  if (fromSmall) {
    int bodyLeft = small.width, bodyRight = -1;
    for (int y = std::max(0, small.top - xHeight); y < small.rows; ++y)
      for (int x = 0; x < small.width; ++x)
        if (small.At(x, y)) bodyLeft = std::min(bodyLeft, x), bodyRight = std::max(bodyRight, x);
    if (bodyRight < 0) return false;
    // Twice the mark's middle, rounded up to a whole pixel.
    const int middle2 = letterLeft + letterRight + (markLeft + markRight) - (bodyLeft + bodyRight);
    shift = (middle2 - (markWidth - 1) + 1) / 2;
  }
  shift = std::clamp(shift, 0, std::max(0, capital.width - markWidth));
  out->left = capital.left;
  out->width = std::max(capital.width, shift + markWidth);
  out->rows = int(mark.size() + letter.size());
  const int keptAbove =
      int(std::count_if(letter.begin(), letter.end(), [&](int y) { return capital.top - 1 - y >= 0; }));
  out->top = baseline - int(mark.size()) - keptAbove;
  out->ink.assign(size_t(out->width * out->rows), false);
  for (size_t i = 0; i < mark.size(); ++i)
    for (int x = markLeft; x <= markRight; ++x)
      out->ink[i * size_t(out->width) + size_t(shift + x - markLeft)] = source.At(x, mark[i]);
  for (size_t i = 0; i < letter.size(); ++i)
    for (int x = 0; x < capital.width; ++x)
      out->ink[(mark.size() + i) * size_t(out->width) + size_t(x)] = capital.At(x, letter[i]);
  return true;
}

bool RenderFont(const BuildOptions& options, FontGlyphs* font, std::string* error) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    *error = "FreeType does not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, options.fontPath.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    *error = "cannot open the font " + options.fontPath;
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.sizePixels));
  font->cellHeight = options.cellHeight;
  uint32_t high[128];
  if (!HighCodePoints(options.codePage, &high)) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    *error = "no character table for code page " + std::to_string(options.codePage);
    return false;
  }
  std::vector<Rendered> rendered(256);
  int cellWidth = 1;
  Outline capitalH, smallX;
  const bool heights = LoadOutline(face, 'H', &capitalH) && LoadOutline(face, 'x', &smallX);
  for (int code = 0; code < 256; ++code) {
    const uint32_t cp = CodePoint(code, high);
    if (!cp || !FT_Get_Char_Index(face, cp)) continue;
    // Outside 437 an accented capital too tall for the cell takes the
    // mark of its small letter in the same code page.
    Outline capital, small;
    if (options.codePage != 437 && code >= 128 && heights && LoadOutline(face, cp, &capital) &&
        capital.top > options.baseline) {
      const uint32_t* smallCp = std::find_if(std::begin(high), std::end(high), [&](uint32_t c) {
        return c != cp && CapitalLetter(char32_t(c)) == char32_t(cp);
      });
      Rendered& r = rendered[code];
      if (smallCp == std::end(high) || !LoadOutline(face, *smallCp, &small)) small = Outline{};
      // A letter without rows to spare (S) is tried a pixel smaller.
      Outline smaller, smallerH;
      bool composed = ComposedCapital(capital, small, capitalH.top, smallX.top, options.baseline, &r);
      if (!composed) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.sizePixels - 1));
        composed = LoadOutline(face, cp, &smaller) && LoadOutline(face, 'H', &smallerH) &&
                   ComposedCapital(smaller, small, smallerH.top, smallX.top, options.baseline, &r);
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.sizePixels));
      }
      if (composed) {
        const int advance = std::max(capital.advance + options.spacing, r.left + r.width);
        font->advance[code] = uint8_t(advance);
        cellWidth = std::max(cellWidth, r.left + r.width);
        continue;
      }
      r = Rendered{};
    }
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    auto dot = [&](int x, int y) {
      return (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) != 0;
    };
    auto blankRow = [&](int y) {
      for (int x = 0; x < int(bitmap.width); ++x)
        if (dot(x, y)) return false;
      return true;
    };
    // Any other character taller than the cell (outside 437) is drawn a
    // pixel smaller where its accent stays apart from the letter; else at
    // full size with rows taken out (keptRows below). 437 stays as the
    // English font has always been.
    if (options.codePage != 437 && code >= 128 && slot->bitmap_top > options.baseline) {
      bool fits = false;
      for (int size = options.sizePixels - 1; size >= options.sizePixels - 1 && !fits; --size) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) break;
        if (slot->bitmap_top > options.baseline) continue;
        for (int y = 1; y + 1 < int(bitmap.rows) && !fits; ++y) fits = blankRow(y);
      }
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.sizePixels));
      if (!fits && FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        continue;
    }
    Rendered& r = rendered[code];
    r.left = slot->bitmap_left < 0 ? 0 : slot->bitmap_left;
    r.width = int(bitmap.width);
    const int tooTall = options.codePage != 437 && code >= 128 ? slot->bitmap_top - options.baseline : 0;
    auto sameRows = [&](int a, int b) {
      for (int x = 0; x < int(bitmap.width); ++x)
        if (dot(x, a) != dot(x, b)) return false;
      return true;
    };
    // The rows kept of a glyph `tooTall` rows too tall: the gap under the
    // accent goes first, then the accent's top rows; or first, with
    // `repeatsFirst`, rows of the letter that repeat the one below them.
    auto keptRows = [&](bool repeatsFirst) {
      std::vector<int> rows(bitmap.rows);
      for (int y = 0; y < int(bitmap.rows); ++y) rows[size_t(y)] = y;
      int over = tooTall;
      for (int y = int(rows.size()) - 2; repeatsFirst && y > 0 && over > 0; --y)
        if (!blankRow(rows[size_t(y)]) && sameRows(rows[size_t(y)], rows[size_t(y + 1)]))
          rows.erase(rows.begin() + y), --over;
      for (int y = 1; y + 1 < int(rows.size()) && over > 0; ++y)
        if (blankRow(rows[size_t(y)])) rows.erase(rows.begin() + y--), --over;
      if (over > 0) rows.erase(rows.begin(), rows.begin() + std::min<int>(over, int(rows.size())));
      return rows;
    };
    auto fill = [&](const std::vector<int>& rows) {
      r.rows = int(rows.size());
      r.top = options.baseline - slot->bitmap_top + std::max(tooTall, 0);
      r.ink.assign(size_t(r.width * r.rows), false);
      for (int y = 0; y < r.rows; ++y)
        for (int x = 0; x < r.width; ++x) r.ink[size_t(y * r.width + x)] = dot(x, rows[size_t(y)]);
    };
    fill(keptRows(false));
    // A letter whose accent merged into it (I acute as l) keeps its gap.
    auto placed = [](const Rendered& g) {
      std::vector<std::pair<int, int>> dots;
      for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
          if (g.ink[size_t(y * g.width + x)]) dots.emplace_back(g.left + x, g.top + y);
      return dots;
    };
    const auto plain = std::find_if(rendered.begin() + 'A', rendered.begin() + 'z' + 1,
                                    [&](const Rendered& o) { return placed(o) == placed(r); });
    if (tooTall > 0 && plain != rendered.begin() + 'z' + 1) fill(keptRows(true));
    int advance = int((slot->advance.x + 32) >> 6) + (code == ' ' ? 0 : options.spacing);
    if (advance < r.left + r.width) advance = r.left + r.width;
    font->advance[code] = uint8_t(advance);
    if (r.left + r.width > cellWidth) cellWidth = r.left + r.width;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (cellWidth > 24) {
    *error = "glyphs wider than 24 pixels: choose a smaller --size";
    return false;
  }
  font->cellWidth = cellWidth;
  for (int code = 0; code < 256; ++code) {
    const Rendered& r = rendered[code];
    std::vector<bool>& ink = font->ink[code];
    ink.assign(size_t(cellWidth * font->cellHeight), false);
    // Ink above the top row or below the cell is cut off.
    for (int y = 0; y < r.rows; ++y) {
      const int row = r.top + y;
      if (row < 0 || row >= font->cellHeight) continue;
      for (int x = 0; x < r.width; ++x)
        ink[size_t(row * cellWidth + r.left + x)] = r.ink[size_t(y * r.width + x)];
    }
  }
  return true;
}

int RunBuild(const std::vector<std::string>& args) {
  BuildOptions options;
  std::vector<std::string> files;
  // The numbers of the options, each with its range.
  const struct {
    const char* name;
    int* value;
    int low, high;
  } numbers[] = {
      {"--size", &options.sizePixels, 4, 255},     {"--height", &options.cellHeight, 1, 255},
      {"--baseline", &options.baseline, 0, 255},   {"--spacing", &options.spacing, 0, 255},
      {"--codepage", &options.codePage, 437, 866},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto* number =
        std::find_if(std::begin(numbers), std::end(numbers), [&](const auto& n) { return a == n.name; });
    if (a == "--help") return BuildUsage(), 0;
    if (number != std::end(numbers)) {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool font build", a);
      if (!ParseWholeNumber(args[++i], number->low, number->high, number->value)) {
        std::fprintf(stderr, "tintamo-tool font build: %s takes a number from %d to %d\n", number->name,
                     number->low, number->high);
        return 2;
      }
    } else if (!a.empty() && a[0] == '-') {
      return BuildUsage();
    } else {
      files.push_back(a);
    }
  }
  if (!machine::HasTextFont(uint16_t(options.codePage))) {
    std::fprintf(stderr, "tintamo-tool font build: --codepage takes 437, 850, 852 or 866\n");
    return 2;
  }
  if (files.size() != 2) return BuildUsage();
  options.fontPath = files[0];
  options.outPath = files[1];
  FontGlyphs font;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!RenderFont(options, &font, &error) || !EncodeScreenFont(font, &bytes, &error)) {
    std::fprintf(stderr, "tintamo-tool font build: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(options.outPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "tintamo-tool font build: cannot write %s\n", options.outPath.c_str());
    return 1;
  }
  std::printf("%s: cell %d x %d, %zu bytes\n", options.outPath.c_str(), font.cellWidth, font.cellHeight,
              bytes.size());
  return 0;
}

int ShowUsage() {
  std::fputs(Tr("Usage: tintamo-tool font show [--scale N] [--text TEXT] FONT.fnt OUT.png\n"
                "Draws all 256 glyph cells (advance marked in grey) and sample lines,\n"
                "white on the blue of the buttons, each pixel N x N (default 3).\n"),
             stderr);
  return 2;
}

// Decodes the font, paints everything at one pixel per font pixel, and enlarges the finished
// picture at the end. Layout numbers up to that point are therefore unscaled.
int RunShow(const std::vector<std::string>& args) {
  int scale = 3;
  std::vector<std::string> samples;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") return ShowUsage(), 0;
    if (args[i] == "--scale") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool font show", args[i]);
      if (!ParseWholeNumber(args[++i], 1, 16, &scale)) {
        std::fprintf(stderr, "tintamo-tool font show: --scale takes a number from 1 to 16\n");
        return 2;
      }
    } else if (args[i] == "--text") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool font show", args[i]);
      // Each --text adds a line of its own; the built-in samples are used only when there is none.
      samples.push_back(args[++i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return ShowUsage();
  if (samples.empty()) {
    samples = {"Print  Erase  Stop  Oops!  Yes  No  Mix",
               "Do you want to erase the colors",
               "from your picture?",
               "Is your printer on and ready?",
               "Do you really want to stop?",
               "The quick brown fox jumps over the lazy dog.",
               "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"};
  }
  std::ifstream in(files[0], std::ios::binary);
  // The extra parentheses round the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FontGlyphs font;
  std::string error;
  // A file that cannot be opened leaves the stream failed but not at its end. The message set here
  // also keeps the decoder from running on the empty buffer.
  if (!in.good() && !in.eof()) error = "cannot read";
  if (!error.empty() || !DecodeScreenFont(bytes, &font, &error)) {
    std::fprintf(stderr, "tintamo-tool font show: %s: %s\n", files[0].c_str(), error.c_str());
    return 1;
  }
  // Grid of 16 x 16 cells with a one-pixel gap, then the sample lines.
  const int pitchX = font.cellWidth + 2, pitchY = font.cellHeight + 2;
  // A cell of 8 x 9 has a pitch of 10 x 11 and so a grid of 160 x 176. Each glyph is drawn one
  // pixel inside its square, which leaves a border on all sides.
  const int gridWidth = 16 * pitchX, gridHeight = 16 * pitchY;
  int width = gridWidth;
  for (const std::string& s : samples) {
    // The 4 stands for two pixels on either side of the line; drawing starts at x = 2 to match.
    int w = 4;
    for (unsigned char c : s) w += font.advance[c];
    if (w > width) width = w;
  }
  const int lineHeight = font.cellHeight + 2;
  // Four rows separate the grid from the samples and two close the picture. With a cell height of
  // 9 and the seven built-in lines this is 176 + 4 + 77 + 2 = 259.
  const int height = gridHeight + 4 + int(samples.size()) * lineHeight + 2;
  std::vector<uint8_t> pixels(size_t(width * height * 3));
  // Clipping is needed because a glyph is drawn over its full cell, while the picture width counts
  // only advances; the last cell of a line can stick out.
  auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[size_t((y * width + x) * 3)];
    p[0] = r, p[1] = g, p[2] = b;
  };
  // The whole background is painted first, since drawGlyph leaves pixels without ink or mark
  // alone.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(x, y, 0x00, 0x00, 0xAA);
  // In sample lines the mark is off: the next cell may start inside the previous one, and filling
  // its empty pixels would wipe out ink already drawn.
  auto drawGlyph = [&](int code, int x0, int y0, bool markAdvance) {
    for (int row = 0; row < font.cellHeight; ++row) {
      for (int col = 0; col < font.cellWidth; ++col) {
        const bool ink = font.ink[code][size_t(row * font.cellWidth + col)];
        if (ink) {
          put(x0 + col, y0 + row, 0xFF, 0xFF, 0xFF);
        } else if (markAdvance && col < font.advance[code]) {
          put(x0 + col, y0 + row, 0x00, 0x00, 0x66);
        }
      }
    }
  };
  for (int code = 0; code < 256; ++code)
    drawGlyph(code, (code % 16) * pitchX + 1, (code / 16) * pitchY + 1, true);
  int y = gridHeight + 4;
  for (const std::string& s : samples) {
    int x = 2;
    // Each byte is taken as a font code, and unsigned keeps codes from 128 up from becoming
    // negative indexes. Text in UTF-8 therefore shows one glyph per byte, not per character.
    for (unsigned char c : s) {
      drawGlyph(c, x, y, false);
      x += font.advance[c];
    }
    y += lineHeight;
  }
  // Enlarges by repeating pixels: at scale 3, the output columns 6 to 8 all come from source
  // column 2.
  std::vector<uint8_t> scaled(size_t(width * scale * height * scale * 3));
  for (int sy = 0; sy < height * scale; ++sy)
    for (int sx = 0; sx < width * scale; ++sx)
      for (int k = 0; k < 3; ++k)
        scaled[size_t((sy * width * scale + sx) * 3 + k)] =
            pixels[size_t(((sy / scale) * width + sx / scale) * 3 + k)];
  if (!WritePngRgb(files[1], width * scale, height * scale, scaled.data())) {
    std::fprintf(stderr, "tintamo-tool font show: cannot write %s\n", files[1].c_str());
    return 1;
  }
  return 0;
}

int TightenUsage() {
  std::fputs(Tr("Usage: tintamo-tool font tighten FONT.fnt OUT.fnt\n"
                "The same glyphs one pixel closer: a glyph whose first column is blank loses\n"
                "it, so that letters stand one blank column apart (the bar's labels of a\n"
                "translated book, whose words are longer).\n"),
             stderr);
  return 2;
}

int RunTighten(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--help") return TightenUsage(), 0;
  if (args.size() != 2) return TightenUsage();
  std::ifstream in(args[0], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FontGlyphs font;
  std::string error;
  if (!DecodeScreenFont(bytes, &font, &error)) {
    std::fprintf(stderr, "tintamo-tool font tighten: %s: %s\n", args[0].c_str(), error.c_str());
    return 1;
  }
  for (int code = 0; code < 256; ++code) {
    std::vector<bool>& ink = font.ink[size_t(code)];
    if (font.advance[code] < 2) continue;
    bool blankFirst = true;
    for (int row = 0; row < font.cellHeight; ++row)
      blankFirst = blankFirst && !ink[size_t(row * font.cellWidth)];
    if (!blankFirst) continue;
    for (int row = 0; row < font.cellHeight; ++row) {
      for (int column = 0; column + 1 < font.cellWidth; ++column)
        ink[size_t(row * font.cellWidth + column)] = ink[size_t(row * font.cellWidth + column + 1)];
      ink[size_t(row * font.cellWidth + font.cellWidth - 1)] = false;
    }
    --font.advance[code];
  }
  std::vector<uint8_t> out;
  std::ofstream file(args[1], std::ios::binary);
  if (!EncodeScreenFont(font, &out, &error) ||
      !file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size())) || !file.flush()) {
    std::fprintf(stderr, "tintamo-tool font tighten: cannot write %s %s\n", args[1].c_str(), error.c_str());
    return 1;
  }
  return 0;
}

int RunFont(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "build") return RunBuild({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "show") return RunShow({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "tighten") return RunTighten({args.begin() + 1, args.end()});
  std::fputs(Tr("Usage: tintamo-tool font build|show|tighten ...\n"
                "See 'font build --help', 'font show --help' and 'font tighten --help'.\n"),
             stderr);
  return args.size() == 1 && args[0] == "--help" ? 0 : 2;
}

const ToolCommandRegistration kRegistration(
    {"font", N_("build the screen font from a scalable font; show or tighten a font file"), RunFont});

}  // namespace
