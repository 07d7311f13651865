// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool printer-face: turns a monospaced scalable font into the
// outline table the virtual printer samples its dot-matrix characters from
// (src/vprinter/printer_face_outlines.cpp). Made once and kept in the
// repository, so that printouts do not depend on the fonts or the FreeType
// of the machine that builds them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <iconv.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tool_command.h"

namespace {

// Points are kept in quarter font units so that flattened curves keep
// their shape when stored as integers.
constexpr int kUnitScale = 4;
// Straight pieces per quadratic and per cubic curve.
constexpr int kConicSteps = 6;
constexpr int kCubicSteps = 8;

struct Point {
  double x, y;
};

struct Collector {
  std::vector<std::vector<Point>> contours;
  Point at{0, 0};
};

Point FromVector(const FT_Vector* v) { return {double(v->x), double(v->y)}; }

int MoveTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->contours.emplace_back();
  c->at = FromVector(to);
  c->contours.back().push_back(c->at);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->at = FromVector(to);
  c->contours.back().push_back(c->at);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  const Point p0 = c->at, p1 = FromVector(control), p2 = FromVector(to);
  for (int i = 1; i <= kConicSteps; ++i) {
    const double t = double(i) / kConicSteps, u = 1 - t;
    c->contours.back().push_back(
        {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  c->at = p2;
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  const Point p0 = c->at, p1 = FromVector(control1), p2 = FromVector(control2), p3 = FromVector(to);
  for (int i = 1; i <= kCubicSteps; ++i) {
    const double t = double(i) / kCubicSteps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    c->contours.back().push_back(
        {a * p0.x + b * p1.x + d * p2.x + e * p3.x, a * p0.y + b * p1.y + d * p2.y + e * p3.y});
  }
  c->at = p3;
  return 0;
}

// The characters of a code page the face takes beside ASCII: its Latin and
// Cyrillic letters, and the inverted and angle marks Spanish, French and
// Russian write. Box lines, blocks and signs stay with the printer's
// fallbacks.
bool FaceTakes(uint32_t c) {
  if (c == 0xA1 || c == 0xBF || c == 0xAB || c == 0xBB) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return c >= 0x400 && c <= 0x4FF;
}

// Adds the characters of bytes 80h-FFh of `codePage` that the face takes;
// false when iconv does not know the page.
bool AddCodePage(int codePage, std::set<uint32_t>* characters) {
  iconv_t cd = iconv_open("UTF-32LE", ("CP" + std::to_string(codePage)).c_str());
  if (cd == iconv_t(-1)) return false;
  for (int code = 0x80; code < 0x100; ++code) {
    char in = char(code);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = 4;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != 0) continue;
    const uint32_t c = uint32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    if (FaceTakes(c)) characters->insert(c);
  }
  iconv_close(cd);
  return true;
}

int Usage() {
  std::fputs(Tr("Usage: tintamo-tool printer-face FONT_FILE OUT.cpp [--licence SPDX-ID]\n"
                "                                 [--codepage N]...\n"
                "Writes the outlines of the printable ASCII characters of a monospaced\n"
                "font (unhinted, curves flattened) as the virtual printer's face table.\n"
                "--licence names the font's licence in the table's first line.\n"
                "--codepage adds the letters of DOS code page N (850, 852, 866, ...).\n"),
             stderr);
  return 2;
}

int RunPrinterFace(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--help") return Usage(), 0;
  // The table is the font's outlines, so it carries the font's licence.
  std::string licence;
  std::set<uint32_t> characters;
  for (int code = 0x21; code < 0x7F; ++code) characters.insert(uint32_t(code));
  std::vector<int> codePages;
  if (args.size() < 2) return Usage();
  for (size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size() || args[i + 1].empty()) return Usage();
    if (args[i] == "--licence") {
      licence = args[i + 1];
    } else if (args[i] == "--codepage") {
      const int page = std::atoi(args[i + 1].c_str());
      if (page <= 0 || !AddCodePage(page, &characters)) {
        std::fprintf(stderr, "tintamo-tool printer-face: iconv does not know code page %s\n",
                     args[i + 1].c_str());
        return 1;
      }
      codePages.push_back(page);
    } else {
      return Usage();
    }
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, args[0].c_str(), 0, &face)) {
    std::fprintf(stderr, "tintamo-tool printer-face: cannot open the font %s\n", args[0].c_str());
    if (library) FT_Done_FreeType(library);
    return 1;
  }
  std::string glyphs, contours, points, codes;
  int contourCount = 0, pointCount = 0, advance = 0, glyphCount = 0;
  for (const uint32_t code : characters) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      std::fprintf(stderr, "tintamo-tool printer-face: the font has no outline for character U+%04X\n",
                   unsigned(code));
      FT_Done_Face(face);
      FT_Done_FreeType(library);
      return 1;
    }
    advance = int(face->glyph->advance.x);
    Collector collector;
    const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &collector);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X,", unsigned(code));
    codes += (glyphCount > 0 && glyphCount % 12 == 0 ? "\n    " : " ") + std::string(hex);
    ++glyphCount;
    glyphs +=
        "    {" + std::to_string(contourCount) + ", " + std::to_string(collector.contours.size()) + "},\n";
    for (const auto& contour : collector.contours) {
      contours += "    {" + std::to_string(pointCount) + ", " + std::to_string(contour.size()) + "},\n";
      ++contourCount;
      std::string line = "   ";
      for (const Point& p : contour) {
        line += " {" + std::to_string(std::lround(p.x * kUnitScale)) + ", " +
                std::to_string(std::lround(p.y * kUnitScale)) + "},";
        if (line.size() > 90) points += line + "\n", line = "   ";
        ++pointCount;
      }
      if (line.size() > 3) points += line + "\n";
    }
  }
  const int unitsPerEm = face->units_per_EM;
  const std::string family = face->family_name ? face->family_name : "?";
  const std::string style = face->style_name ? face->style_name : "?";
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  std::ofstream out(args[1]);
  if (!licence.empty()) out << "// SPDX-License-Identifier: " << licence << "\n";
  // Generated lines keep their own layout.
  out << "// clang-format off\n";
  std::string pages;
  for (const int page : codePages) pages += (pages.empty() ? "" : ", ") + std::to_string(page);
  out << "// The virtual printer's face: outlines of the characters 21h-7Eh"
      << (pages.empty() ? "" : " and the letters of code pages " + pages) << " of " << family << " " << style
      << ",\n// unhinted, curves flattened, in 1/" << kUnitScale
      << " font units. Made by `tintamo-tool printer-face`;\n// do not edit.\n"
      << "#include \"vprinter/printer_face.h\"\n\nnamespace vprinter {\n\n"
      << "const PrinterFace& BuiltInPrinterFace() {\n"
      << "  static constexpr PrinterFacePoint kPoints[] = {\n"
      << points << "  };\n"
      << "  static constexpr PrinterFaceContour kContours[] = {\n"
      << contours << "  };\n"
      << "  static constexpr PrinterFaceGlyph kGlyphs[] = {\n"
      << glyphs << "  };\n"
      << "  static constexpr uint16_t kCharacters[] = {\n   " << codes << "\n  };\n"
      << "  static constexpr PrinterFace kFace = {" << unitsPerEm * kUnitScale << ", " << advance * kUnitScale
      << ", " << characters.size() << ", kCharacters, kGlyphs, kContours, kPoints};\n"
      << "  return kFace;\n}\n\n}  // namespace vprinter\n";
  if (!out.good()) {
    std::fprintf(stderr, "tintamo-tool printer-face: cannot write %s\n", args[1].c_str());
    return 1;
  }
  return 0;
}

const ToolCommandRegistration kRegistration(
    {"printer-face", N_("make the virtual printer's face table from a monospaced font"), RunPrinterFace});

}  // namespace
