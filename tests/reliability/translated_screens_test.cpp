// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen of the program in each language of the built book: the setup
// program's screens, the drawing screen, its questions and a description
// page, with the printed calendar. Each must show its language (it differs
// from the English screen) and no text may run past its room, which the
// program reports on stderr. The screenshots stay in the test's output
// folder (TRANSLATED_SCREENS_OUT) for reading them back.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "built_program.h"

namespace fs = std::filesystem;

namespace {

// The setup program from its menu through every screen, the calendar chosen
// for printing (January 2027) and saved.
constexpr const char* kSetupTour = R"(wait 20
screenshot setup-menu.png
key 2 Enter
wait 5
screenshot setup-input.png
key Esc
wait 5
key 3 Enter
wait 5
screenshot setup-display.png
key Esc
wait 5
key 4 Enter
wait 5
screenshot setup-printers.png
key 1 Enter
wait 5
screenshot setup-printers-next.png
key Esc
wait 5
key 5 Enter
wait 5
screenshot setup-printing.png
key 4 Enter
wait 5
screenshot setup-message.png
key Esc
wait 5
key 6 Enter
wait 5
screenshot setup-banner.png
key Enter
wait 5
screenshot setup-banner-size.png
key Esc
wait 5
key Esc
wait 5
key 2 Enter
wait 5
screenshot setup-date.png
type "012027"
key Enter
wait 5
key 4 Enter
wait 5
key Enter
wait 5
screenshot setup-device.png
key Enter
wait 5
key 1 Enter
wait 5
screenshot setup-current.png
key Enter
wait 5
key 6 Enter
wait 5
screenshot setup-save.png
wait 100
quit
)";

// The drawing screen, its three questions, a print with its calendar and a
// description page.
constexpr const char* kDrawingTour = R"(wait 30
key Enter
wait 60
screenshot drawing.png
key Alt+E
wait 20
screenshot erase.png
key n
wait 20
key Alt+Q
wait 20
screenshot stop.png
key n
wait 20
key Alt+P
wait 20
screenshot print.png
key y
wait 400
key ?
wait 30
screenshot description.png
key Esc
wait 20
quit
)";

const std::vector<std::string> kSetupScreens = {
    "setup-menu",     "setup-input",   "setup-display", "setup-printers",    "setup-printers-next",
    "setup-printing", "setup-message", "setup-banner",  "setup-banner-size", "setup-date",
    "setup-device",   "setup-current", "setup-save"};
const std::vector<std::string> kDrawingScreens = {"drawing", "erase", "stop", "print", "description"};

fs::path OutputRoot(const TempDirectory& dir) {
  const char* kept = getenv("TRANSLATED_SCREENS_OUT");
  return kept && *kept ? fs::path(kept) : dir.path;
}

// The book with the banner offered (so that its screens can be seen) and
// the printer on the virtual printer's Epson 24-pin profile.
fs::path TourBook(const fs::path& where) {
  const fs::path book = CopyOfBuiltBook(where, false);
  std::string options = ReadWholeFile(book / "options.txt");
  options.insert(options.find("/END"), "/DLX\r\n");
  WriteWholeFile(book / "options.txt", options);
  // The test's one-page title stands for each language's own.
  for (const auto& entry : fs::directory_iterator(book / "lang")) fs::remove(entry.path() / "title.txt");
  return book;
}

struct Tour {
  Finished setup, drawing;
  fs::path out;
};

Tour RunTour(const std::string& language, const fs::path& book, const fs::path& out) {
  if (language.empty())
    unsetenv("TINTAMO_BOOK_LANG");
  else
    setenv("TINTAMO_BOOK_LANG", language.c_str(), 1);
  Tour tour;
  tour.out = out;
  tour.setup = RunBook(book, kSetupTour, out / "setup", {"--setup"});
  tour.drawing =
      RunBook(book, kDrawingTour, out / "drawing", {"--printer", "pdf:" + (out / "printouts").string()});
  unsetenv("TINTAMO_BOOK_LANG");
  return tour;
}

std::vector<std::string> BookLanguages() {
  std::vector<std::string> codes;
  for (const auto& entry : fs::directory_iterator(kBuiltBook / "lang"))
    codes.push_back(entry.path().filename());
  return codes;
}

TEST(TranslatedScreens, EveryScreenShowsItsLanguageAndEveryTextFits) {
  TempDirectory dir("translated-screens");
  const fs::path root = OutputRoot(dir);
  const Tour english = RunTour("", TourBook(dir.path / "book-en"), root / "en");
  ASSERT_EQ(english.setup.status, 0) << ReadWholeFile(english.out / "setup" / "said.txt");
  ASSERT_EQ(english.drawing.status, 0) << ReadWholeFile(english.out / "drawing" / "said.txt");
  const std::vector<std::string> codes = BookLanguages();
  ASSERT_FALSE(codes.empty());
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    const Tour tour = RunTour(code, TourBook(dir.path / ("book-" + code)), root / code);
    for (const char* part : {"setup", "drawing"}) {
      const std::string said = ReadWholeFile(tour.out / part / "said.txt");
      EXPECT_EQ(said.find("does not fit"), std::string::npos) << said;
    }
    EXPECT_EQ(tour.setup.status, 0);
    EXPECT_EQ(tour.drawing.status, 0);
    for (const auto& [part, screens] :
         {std::pair{"setup", &kSetupScreens}, std::pair{"drawing", &kDrawingScreens}}) {
      for (const std::string& screen : *screens) {
        const fs::path shown = tour.out / part / (screen + ".png");
        ASSERT_TRUE(fs::exists(shown)) << shown;
        EXPECT_NE(ReadWholeFile(shown), ReadWholeFile(english.out / part / (screen + ".png")))
            << screen << " looks as in English";
      }
    }
    // The print made the picture and its calendar.
    bool printed = false;
    if (fs::exists(tour.out / "printouts"))
      for (const auto& entry : fs::recursive_directory_iterator(tour.out / "printouts"))
        printed = printed || entry.path().extension() == ".pdf";
    EXPECT_TRUE(printed) << "no printout in " << code;
  }
}

// A translation too long for its place is drawn as it is, and the program
// says so once on stderr, naming it.
TEST(TranslatedScreens, ATextTooLongForItsPlaceIsReported) {
  TempDirectory dir("too-long");
  const fs::path book = TourBook(dir.path / "book");
  // "Erase" on the bar, far wider than its button.
  const std::string texts = std::string("TTXT\x01\x00\x52\x03\x01\x00", 10) + "Erase" + '\0' +
                            "Ausradieren und noch viel mehr" + '\0';
  WriteWholeFile(book / "lang" / "de" / "messages.msg", texts);
  setenv("TINTAMO_BOOK_LANG", "de", 1);
  const Finished run = RunBook(book, "wait 30\nkey Enter\nwait 60\nquit\n", dir.path / "out");
  unsetenv("TINTAMO_BOOK_LANG");
  EXPECT_EQ(run.status, 0);
  const std::string said = ReadWholeFile(dir.path / "out" / "said.txt");
  EXPECT_NE(said.find("\"Ausradieren und noch viel mehr\""), std::string::npos) << said;
  EXPECT_EQ(said.find("does not fit"), said.rfind("does not fit")) << "said more than once: " << said;
}

// A damaged file of the program's texts: English, and one line that says so.
TEST(TranslatedScreens, ADamagedTextsFileShowsEnglishAndIsTold) {
  TempDirectory dir("damaged-texts");
  const fs::path book = TourBook(dir.path / "book");
  const std::string whole = ReadWholeFile(book / "lang" / "de" / "messages.msg");
  WriteWholeFile(book / "lang" / "de" / "messages.msg", whole.substr(0, whole.size() - 3));
  const fs::path englishBook = TourBook(dir.path / "book-en");
  fs::remove(englishBook / "lang" / "de" / "messages.msg");
  setenv("TINTAMO_BOOK_LANG", "de", 1);
  const char* script =
      "wait 30\nkey Enter\nwait 60\nscreenshot drawing.png\nkey Alt+E\nwait 20\n"
      "screenshot erase.png\nkey n\nwait 20\nquit\n";
  const Finished damaged = RunBook(book, script, dir.path / "damaged");
  const Finished without = RunBook(englishBook, script, dir.path / "without");
  unsetenv("TINTAMO_BOOK_LANG");
  EXPECT_EQ(damaged.status, 0);
  EXPECT_EQ(without.status, 0);
  const std::string said = ReadWholeFile(dir.path / "damaged" / "said.txt");
  EXPECT_NE(said.find("messages.msg is damaged"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "more than one line: " << said;
  // The German book without its program texts, byte for byte.
  EXPECT_EQ(ReadWholeFile(dir.path / "damaged" / "erase.png"),
            ReadWholeFile(dir.path / "without" / "erase.png"));
}

}  // namespace
