// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/book_language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(BookLanguage, TheBooksCodePageOrEnglishWithOneNote) {
  const fs::path book = fs::temp_directory_path() / ("tintamo-lang-" + std::to_string(::getpid()));
  fs::remove_all(book);
  const struct {
    const char* code;
    const char* codepageTxt;  // null: the folder without the file
    uint16_t codePage;        // 437 with code "": English
    bool note;
  } kCases[] = {
      {"de", "850\r\n", 850, false}, {"pl", "852", 852, false},  {"ru", "866\n", 866, false},
      {"el", "737\r\n", 437, true},  {"xx", "eight", 437, true}, {"fi", nullptr, 437, true},
  };
  for (const auto& c : kCases) {
    fs::create_directories(book / "lang" / c.code);
    if (c.codepageTxt) std::ofstream(book / "lang" / c.code / "codepage.txt") << c.codepageTxt;
  }
  for (const auto& c : kCases) {
    std::string note;
    const BookLanguage l = ResolveBookLanguage(book.string(), c.code, &note);
    EXPECT_EQ(l.codePage, c.codePage) << c.code;
    EXPECT_EQ(l.code, c.codePage == 437 ? "" : c.code) << c.code;
    EXPECT_EQ(!note.empty(), c.note) << c.code << ": " << note;
    EXPECT_EQ(note.find('\n'), std::string::npos);
  }
  // No folder for the language, no language, or a name that leaves lang/.
  for (const char* code : {"it", "", "..", "de/../ru"}) {
    std::string note;
    const BookLanguage l = ResolveBookLanguage(book.string(), code, &note);
    EXPECT_EQ(l.codePage, 437) << code;
    EXPECT_TRUE(note.empty()) << code;
  }
  fs::remove_all(book);
}

TEST(BookLanguage, ChosenFromTheTestVariableThenTheLocale) {
  const struct {
    const char* bookLang;  // TINTAMO_BOOK_LANG, null: unset
    const char* language;
    const char* lang;
    const char* chosen;
  } kCases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"}, {nullptr, "pl:en", "de_DE.UTF-8", "pl"},
      {nullptr, nullptr, "C.UTF-8", ""},       {nullptr, nullptr, "en_GB.UTF-8", ""},
      {"ru", "pl", "de_DE.UTF-8", "ru"},       {"", "pl", "de_DE.UTF-8", ""},
  };
  for (const auto& c : kCases) {
    for (const char* name : {"TINTAMO_BOOK_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      ::unsetenv(name);
    if (c.bookLang) ::setenv("TINTAMO_BOOK_LANG", c.bookLang, 1);
    if (c.language) ::setenv("LANGUAGE", c.language, 1);
    if (c.lang) ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(ChosenBookLanguage(), c.chosen) << (c.language ? c.language : "") << " " << c.lang;
  }
  for (const char* name : {"TINTAMO_BOOK_LANG", "LANGUAGE", "LANG"}) ::unsetenv(name);
}

}  // namespace
