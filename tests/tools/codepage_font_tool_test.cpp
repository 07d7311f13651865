// SPDX-License-Identifier: GPL-3.0-or-later
// The screen fonts of code pages 850, 852 and 866 kept in book/font/cpNNN/
// are what `tintamo-tool font build --codepage` makes, and every letter of
// the languages that use them, turned into the code page by iconv, has a
// glyph of its own.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "graphics/font_file.h"

namespace {

namespace fs = std::filesystem;
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FromUtf8(const std::string& text, int codePage) {
  iconv_t cd = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
  EXPECT_NE(cd, iconv_t(-1));
  std::string out(text.size(), '\0');
  char* in = const_cast<char*>(text.data());
  char* o = out.data();
  size_t inLeft = text.size(), outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), size_t(-1)) << text;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

int FontBuild(const std::string& arguments) {
  const std::string command = std::string("'") + TINTAMO_BINARY_DIR + "/bin/tintamo-tool' font build " +
                              arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each shipped language's letters, capitals too (UTF-8); the Latin ones
// with the plain letters, which no accented letter may draw as.
#define LATIN "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
struct Language {
  const char* code;
  int codePage;
  const char* letters;
};
const Language kLanguages[] = {
    {"de", 850, LATIN "ÄÖÜäöüß"},
    {"fr", 850, LATIN "ÀÂÆÇÉÈÊËÎÏÔÙÛÜàâæçéèêëîïôùûüÿ"},
    {"es", 850, LATIN "ÁÉÍÑÓÚÜáéíñóúü¿¡"},
    {"it", 850, LATIN "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
    {"pt", 850, LATIN "ÁÂÃÀÇÉÊÍÓÔÕÚáâãàçéêíóôõú"},
    {"pl", 852, LATIN "ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
    {"ru", 866, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
};
#undef LATIN

TEST(CodePageFontTool, KeptFontsAreTheToolsAndCarryEveryLetter) {
  if (!fs::is_regular_file(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core not installed";
  FontGlyphs english;
  std::string error;
  ASSERT_TRUE(
      DecodeScreenFont(Read(fs::path(TINTAMO_SOURCE_DIR) / "book/font/zelvan7.fnt"), &english, &error));
  std::map<int, FontGlyphs> fonts;
  for (const int codePage : {850, 852, 866}) {
    const std::string page = std::to_string(codePage);
    const fs::path kept = fs::path(TINTAMO_SOURCE_DIR) / ("book/font/cp" + page + "/zelvan7.fnt");
    const fs::path made =
        fs::temp_directory_path() / ("tintamo-cp" + page + "-" + std::to_string(::getpid()));
    ASSERT_EQ(FontBuild("--size 9 --height 10 --baseline 8 --codepage " + page + " " + kDejaVu + " '" +
                        made.string() + "'"),
              0);
    const std::vector<uint8_t> bytes = Read(made);
    fs::remove(made);
    EXPECT_TRUE(bytes == Read(kept)) << kept << " differs from the tool's: run book/font/make-font.sh";
    ASSERT_TRUE(DecodeScreenFont(bytes, &fonts[codePage], &error)) << error;
  }
  // Every letter has ink and a glyph no other letter of its language has
  // (a mark cut off, or two marks drawn alike).
  for (const Language& l : kLanguages) {
    const FontGlyphs& f = fonts[l.codePage];
    const std::string bytes = FromUtf8(l.letters, l.codePage);
    for (size_t i = 0; i < bytes.size(); ++i) {
      const unsigned char c = bytes[i];
      bool any = false;
      for (const bool dot : f.ink[c]) any = any || dot;
      EXPECT_TRUE(any && f.advance[c] > 0) << l.code << " code " << int(c) << " has no glyph";
      for (size_t j = 0; j < i; ++j)
        EXPECT_NE(f.ink[c], f.ink[uint8_t(bytes[j])])
            << l.code << " code " << int(c) << " draws as code " << int(uint8_t(bytes[j]));
    }
  }
  // ASCII draws as in the English font; 852's l stroke is not 437's e circumflex.
  for (int c = 32; c < 127; ++c) ASSERT_EQ(fonts[852].advance[c], english.advance[c]) << c;
  EXPECT_NE(fonts[852].ink[0x88], english.ink[0x88]);
}

TEST(CodePageFontTool, RefusesACodePageWithoutAFont) {
  for (const char* page : {"737", "1252", "x"})
    EXPECT_EQ(FontBuild(std::string("--codepage ") + page + " a.ttf b.fnt"), 2);
}

}  // namespace
