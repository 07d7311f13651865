// SPDX-License-Identifier: GPL-3.0-or-later
// The built book in each of its languages, run as a user runs it: the
// texts fit (measured by the book check, with the program's own title box
// and description page), and the program shows the chosen language.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "built_program.h"
#include "resources/program_texts.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> BookLanguages() {
  std::vector<std::string> codes;
  for (const auto& entry : fs::directory_iterator(kBuiltBook / "lang"))
    codes.push_back(entry.path().filename());
  return codes;
}

// To the drawing screen (one title page, the setup done), then the first
// picture's description page.
constexpr const char* kToDescription =
    "wait 30\nkey Enter\nwait 60\nscreenshot drawing.png\nkey ?\nwait 30\nscreenshot description.png\nquit\n";

Finished RunIn(const char* language, const fs::path& book, const fs::path& out) {
  if (language)
    setenv("TINTAMO_BOOK_LANG", language, 1);
  else
    unsetenv("TINTAMO_BOOK_LANG");
  const Finished run = RunBook(book, kToDescription, out);
  unsetenv("TINTAMO_BOOK_LANG");
  return run;
}

TEST(BookLanguages, EveryLanguageFitsAndIsShownWhenChosen) {
  const std::vector<std::string> codes = BookLanguages();
  ASSERT_FALSE(codes.empty());
  TempDirectory dir("book-languages");
  const fs::path book = CopyOfBuiltBook(dir.path / "book", false);
  ASSERT_EQ(RunIn(nullptr, book, dir.path / "en").status, 0);
  const std::string english = ReadWholeFile(dir.path / "en" / "description.png");
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    // The book as the language shows it, checked whole.
    const fs::path shown = dir.path / ("shown-" + code);
    fs::copy(kBuiltBook, shown, fs::copy_options::recursive);
    fs::remove_all(shown / "lang");
    fs::copy(kBuiltBook / "lang" / code, shown,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const Finished check =
        Started({kTool.string(), "book", "check", shown.string()}, dir.path / "check.txt").Wait();
    EXPECT_EQ(check.status, 0) << ReadWholeFile(dir.path / "check.txt");

    // The one-page title of the test's copy stands for the book's own.
    fs::remove(book / "lang" / code / "title.txt");
    const fs::path out = dir.path / code;
    const Finished run = RunIn(code.c_str(), book, out);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(ShowsDrawingScreen(out / "drawing.png"));
    // Letters outside those code page 437 has where 850 has them need the
    // language's own font; without it the book shows in English, saying so.
    const bool fontShowsIt = fs::exists(kBuiltBook / "lang" / code / "zelvan7.fnt") || code == "de" ||
                             code == "fr" || code == "es" || code == "it";
    const std::string said = ReadWholeFile(out / "said.txt");
    if (fontShowsIt) {
      EXPECT_EQ(said, "");
      EXPECT_NE(ReadWholeFile(out / "description.png"), english) << "the description is not in " << code;
    } else {
      EXPECT_NE(said.find("font"), std::string::npos) << said;
      EXPECT_EQ(ReadWholeFile(out / "description.png"), english);
    }
  }
}

// A language the book lacks, asked for by name: English, with one line.
TEST(BookLanguages, AnUnknownLanguageShowsEnglishWithOneLine) {
  TempDirectory dir("book-language-unknown");
  const fs::path book = CopyOfBuiltBook(dir.path / "book", false);
  ASSERT_EQ(RunIn(nullptr, book, dir.path / "en").status, 0);
  const Finished run = RunIn("xx", book, dir.path / "xx");
  EXPECT_EQ(run.status, 0);
  const std::string said = ReadWholeFile(dir.path / "xx" / "said.txt");
  EXPECT_NE(said.find("\"xx\""), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(ReadWholeFile(dir.path / "xx" / "description.png"),
            ReadWholeFile(dir.path / "en" / "description.png"));
}

// A translation too long for its place: one line on standard error for
// each such text, in UTF-8, however many screens draw it.
TEST(BookLanguages, ATextPastItsRoomIsToldOnce) {
  TempDirectory dir("book-language-room");
  const fs::path book = CopyOfBuiltBook(dir.path / "book", true);
  fs::remove(book / "lang" / "de" / "title.txt");
  const std::vector<uint8_t> texts = EncodeProgramTexts(
      850,
      {{"Type number, or use arrows, to select.", "Zahl tippen oder Pfeile nehmen, dann w\x84hlen, sch\x94n"},
       {"Stop",
        "Anhalten \x81"
        "berall"},
       {"Then press Return.",
        "Dann Return dr\x81"
        "cken."}});
  WriteWholeFile(book / "lang" / "de" / "messages.msg", std::string(texts.begin(), texts.end()));
  // The setup menu, a screen of it and the menu again, then the drawing screen.
  setenv("TINTAMO_BOOK_LANG", "de", 1);
  const Finished run = RunBook(book,
                               "wait 40\nkey Enter\nwait 30\nkey 2\nkey Enter\nwait 30\nkey Esc\nwait 30\n"
                               "key 6\nwait 30\nkey Enter\nwait 60\nkey Enter\nwait 100\n"
                               "screenshot drawing.png\nquit\n",
                               dir.path / "out");
  unsetenv("TINTAMO_BOOK_LANG");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(ShowsDrawingScreen(dir.path / "out" / "drawing.png"));
  EXPECT_EQ(ReadWholeFile(dir.path / "out" / "said.txt"),
            "tintamo: a text does not fit its place on the screen: \"Zahl tippen oder Pfeile nehmen, dann "
            "wählen, schön\"\n"
            "tintamo: a text does not fit its place on the screen: \"Anhalten überall\"\n");
}

}  // namespace
