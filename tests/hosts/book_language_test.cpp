// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/book_language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host_test_dirs.h"

namespace {

namespace fs = std::filesystem;

// Checks how a book's language is settled: environment variables yield a language code, and that
// code is looked up below the book's lang folder to give a code page or a folder name, with a note
// of one line where the book's files do not fit. The tests write small books into the temporary
// directory and remove them at the end. Environment changes last for the whole process, so the
// tests that use them clear the variables before each case.
TEST(BookLanguage, TheBooksCodePageOrEnglishWithOneNote) {
  const fs::path book = fs::temp_directory_path() / ("tintamo-lang-" + std::to_string(::getpid()));
  // A process id can come round again, so what an interrupted run left under the same name is
  // cleared first.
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
    // "fi" gets its folder but no file, which is noted, unlike a language without a folder.
    if (c.codepageTxt) std::ofstream(book / "lang" / c.code / "codepage.txt") << c.codepageTxt;
  }
  for (const auto& c : kCases) {
    std::string note;
    const BookLanguage l = ResolveBookLanguage(book.string(), c.code, &note);
    EXPECT_EQ(l.codePage, c.codePage) << c.code;
    // Falling back to 437 also drops the code: "el" names 737, yet comes back as 437 with an empty
    // code.
    EXPECT_EQ(l.code, c.codePage == 437 ? "" : c.code) << c.code;
    EXPECT_EQ(!note.empty(), c.note) << c.code << ": " << note;
    EXPECT_EQ(note.find('\n'), std::string::npos);
  }
  // No folder for the language, no language, or a name that leaves lang/.
  for (const char* code : {"it", "", "..", "de/../ru"}) {
    std::string note;
    // "de/../ru" would lead to the ru folder written above, with code page 866, so getting 437
    // shows that the name itself is turned down.
    const BookLanguage l = ResolveBookLanguage(book.string(), code, &note);
    EXPECT_EQ(l.codePage, 437) << code;
    EXPECT_TRUE(note.empty()) << code;
  }
  fs::remove_all(book);
}

// The test variable wins even when set to an empty string, which means English; in LANGUAGE the
// first entry of a list like "pl:en" counts.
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
    // No case sets LC_ALL or LC_MESSAGES, but values from the caller's shell could decide the
    // result.
    for (const char* name : {"TINTAMO_BOOK_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      ::unsetenv(name);
    if (c.bookLang) ::setenv("TINTAMO_BOOK_LANG", c.bookLang, 1);
    if (c.language) ::setenv("LANGUAGE", c.language, 1);
    if (c.lang) ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(ChosenBookLanguage(), c.chosen) << (c.language ? c.language : "") << " " << c.lang;
  }
  for (const char* name : {"TINTAMO_BOOK_LANG", "LANGUAGE", "LANG"}) ::unsetenv(name);
}

// A code from the variable is passed on unchecked, as "xx" shows, and only such a code counts as
// asked for.
TEST(BookLanguageTest, ChosenFromTheOptionElseTheLocale) {
  const struct {
    const char* bookLang;  // TINTAMO_BOOK_LANG, null: unset
    const char* language;
    const char* lang;
    const char* expected;
    bool askedFor;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de", false},
      {nullptr, "ru:en", "pl_PL", "ru", false},
      {nullptr, nullptr, "C", "", false},
      {nullptr, nullptr, "en_GB.UTF-8", "", false},
      {"fr", "ru", "de_DE", "fr", true},
      {"xx", nullptr, "de_DE", "xx", true},
      {nullptr, nullptr, nullptr, "", false},
  };
  for (const auto& c : cases) {
    for (const char* name : {"TINTAMO_BOOK_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      unsetenv(name);
    if (c.bookLang) setenv("TINTAMO_BOOK_LANG", c.bookLang, 1);
    if (c.language) setenv("LANGUAGE", c.language, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    EXPECT_EQ(ChosenBookLanguage(), c.expected) << (c.lang ? c.lang : "-");
    EXPECT_EQ(BookLanguageAskedFor(), c.askedFor);
  }
  unsetenv("TINTAMO_BOOK_LANG");
}

TEST(BookLanguageTest, FolderOnlyWhenTheBookHoldsAShowableLanguage) {
  const std::filesystem::path book = FreshTempDirectory("book-language");
  WriteWholeFile(book / "lang/de/codepage.txt", "850\r\n");
  WriteWholeFile(book / "lang/de/title.txt", "Hallo");
  // The case below asks for "ru" in small letters. A language the book lacks gives no note, as
  // "fr" shows, so the note expected there means this folder was matched.
  WriteWholeFile(book / "lang/Ru/codepage.txt", "866\r\n");
  WriteWholeFile(book / "lang/pl/codepage.txt", "852\r\n");
  // The font file is what sets this folder apart from the Russian one: "pl" is accepted with it,
  // "ru" refused without.
  WriteWholeFile(book / "lang/pl/zelvan7.fnt", "font");
  WriteWholeFile(book / "lang/es/codepage.txt", "866\r\n");
  WriteWholeFile(book / "lang/pt/codepage.txt", "850\r\n");
  const struct {
    const char* language;
    bool askedFor;
    const char* folder;
    bool noted;
  } cases[] = {
      {"de", false, "lang\\de", false},
      {"pl", true, "lang\\pl", false},
      {"", true, "", false},
      {"fr", true, "", false},  // a known language the book lacks: English without a word
      {"xx", false, "", false},
      {"xx", true, "", true},
      {"ru", false, "", true},  // its letters need the folder's own font
      {"es", false, "", true},  // a code page the language is not written in
      {"pt", false, "", true},  // 850 as well, but with letters the book's font lacks
  };
  for (const auto& c : cases) {
    std::string note;
    // The folder comes back relative to the book and with a DOS backslash, not as a path of the
    // host.
    EXPECT_EQ(BookLanguageFolder(book.string(), c.language, c.askedFor, &note), c.folder) << c.language;
    EXPECT_EQ(!note.empty(), c.noted) << c.language << ": " << note;
    EXPECT_EQ(note.find('\n'), std::string::npos);
  }
  std::filesystem::remove_all(book);
}

}  // namespace
