// SPDX-License-Identifier: GPL-3.0-or-later
// The messages' language: chosen from --lang and the locale as gettext
// does, read from the built catalogues, English untouched without one.
#include "host/text/translation.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "host/common/access_layer.h"
#include "host/common/pc_keys.h"
#include "hosts/host_test_dirs.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuiltLocales = (fs::path(TINTAMO_BINARY_DIR) / "share" / "locale").string();

// Leaves English behind for the next test of the process.
class Translation : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a test that stops early does not leave its language to
  // the next one.
  void TearDown() override { StartTranslation("", ""); }
};

// Runs a built program with `environment` before it; standard output and error.
std::string RunBuilt(const std::string& environment, const std::string& program, const std::string& arguments,
                     int* status) {
  // The four variables are removed first, so that the locale of whoever runs the tests cannot
  // choose the language. `environment` and `arguments` stand unquoted for the shell to split,
  // which lets one string carry several assignments or options; the program's path is quoted
  // because the build directory may contain spaces.
  const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " '" +
                              (fs::path(TINTAMO_BINARY_DIR) / "bin" / program).string() + "' " + arguments +
                              " 2>&1";
  std::string said;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
  // When the pipe could not be opened, -1 goes through the same test as a real wait status; it
  // does not read as a normal exit, so the caller gets -1 instead of an exit code.
  const int raw = pipe ? ::pclose(pipe) : -1;
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return said;
}

}  // namespace

TEST(ChooseLanguages, FromTheOptionAndTheLocale) {
  struct Case {
    std::string option;
    std::map<std::string, std::string> env;
    std::string languages;
  };
  // The option wins over everything. Otherwise the locale is the first one set of LC_ALL,
  // LC_MESSAGES and LANG, and LANGUAGE replaces it unless that locale is C or POSIX. The encoding
  // is dropped but a modifier kept (sr_RS.UTF-8@latin gives sr_RS@latin), empty entries vanish,
  // and the list is cut at the first English one: es:en:fr leaves es, en_GB:de leaves nothing.
  const Case cases[] = {
      {"", {}, ""},
      {"", {{"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {"", {{"LANG", "C.UTF-8"}}, ""},
      {"", {{"LANG", "POSIX"}, {"LANGUAGE", "fr"}}, ""},  // LANGUAGE is not heeded in the C locale
      {"", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:pt"}}, "pt_BR:pt"},
      {"", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "pl_PL"},
      {"", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL"}, {"LC_ALL", "ru_RU.KOI8-R"}}, "ru_RU"},
      {"", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, ""},
      {"", {{"LANG", "sr_RS.UTF-8@latin"}}, "sr_RS@latin"},
      // English in the list is English, not the next language's catalogue.
      {"", {{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, ""},
      {"", {{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "it::es"}}, "it:es"},
      {"fr", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es"}}, "fr"},
      {"en", {{"LANG", "de_DE.UTF-8"}}, ""},
      {"", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es:en:fr"}}, "es"},
  };
  for (const Case& c : cases) {
    // Takes the place of the process's environment. An unset variable reads as an empty string, so
    // ChooseLanguages sees no difference between the two.
    const auto env = [&](const char* name) {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    std::string described = "--lang=" + c.option;
    for (const auto& [name, value] : c.env) described += " " + name + "=" + value;
    EXPECT_EQ(ChooseLanguages(c.option, env), c.languages) << described;
  }
}

TEST(ChooseLanguages, TheOptionIsFoundBeforeTheCommandLineIsParsed) {
  struct Case {
    std::vector<std::string> args;
    std::string language;
  };
  // Both spellings count and the last one wins. A --lang with no value after it gives an empty
  // string, and whatever follows "--" is no longer an option.
  const Case cases[] = {
      {{"--lang=de"}, "de"},     {{"--book", "b", "--lang", "pl", "x"}, "pl"}, {{"--lang"}, ""},
      {{"--", "--lang=de"}, ""}, {{"--lang=de", "--lang=ru"}, "ru"},
  };
  // Each case is copied because argv needs writable characters, which the const table cannot give.
  // The pointers lead into the copy's strings, so it has to outlive the call.
  for (Case c : cases) {
    std::vector<char*> argv = {const_cast<char*>("tintamo")};
    for (std::string& a : c.args) argv.push_back(a.data());
    // This argv has no closing null pointer as main's has, so the search must stop at the count it
    // is given.
    EXPECT_EQ(LanguageOptionIn(int(argv.size()), argv.data()), c.language) << c.args.size();
  }
}

TEST(LocaleDirectory, BesideTheProgramsBinDirectory) {
  EXPECT_EQ(LocaleDirectoryFor("/opt/tintamo/bin/tintamo"), "/opt/tintamo/share/locale");
  // The bin/.. in the middle is folded away before share/locale is put beside bin. An unknown
  // program path, the empty one below, gives no directory at all.
  EXPECT_EQ(LocaleDirectoryFor("/w/build/bin/../bin/tintamo-tool"), "/w/build/share/locale");
  EXPECT_EQ(LocaleDirectoryFor(""), "");
}

TEST_F(Translation, TextsComeFromTheCataloguesAndEnglishStaysAsWritten) {
  EXPECT_STREQ(Tr("screenshot saved"), "screenshot saved");
  StartTranslation("de", kBuiltLocales);
  EXPECT_STREQ(Tr("screenshot saved"), "Bildschirmfoto gespeichert");
  // The format is translated first and the values are put into the translation, so the option's
  // name itself stays as it is.
  EXPECT_EQ(TrFormat("option %s needs a value", "--book"), "die Option --book braucht einen Wert");
  // A text without a translation, and the values of a reordered one.
  EXPECT_STREQ(Tr("no such text"), "no such text");
  // The one value fills both places marked %1$s, which lets a translation move or repeat it
  // without a change to the call.
  EXPECT_EQ(
      TrFormat("the program's own book in %1$s is never coloured (give --book %1$s to colour it); ", "/b"),
      "das mitgelieferte Buch in /b wird nie bemalt (mit --book /b lässt es sich doch bemalen); ");
  // Only the messages changed: numbers are still written as the PC wrote them.
  EXPECT_STREQ(::setlocale(LC_NUMERIC, nullptr), "C");
  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 2.5);
  EXPECT_STREQ(number, "2.5");

  StartTranslation("pt_BR:pt", kBuiltLocales);  // falls back from the country's to the language's
  EXPECT_STREQ(Tr("screenshot saved"), "captura guardada");
  // A language without a catalogue, a directory that does not exist and an empty list each lead
  // back to English; nothing of the Portuguese loaded before may remain.
  StartTranslation("tlh", kBuiltLocales);
  EXPECT_STREQ(Tr("screenshot saved"), "screenshot saved");
  StartTranslation("ru", "/nonexistent");
  EXPECT_STREQ(Tr("screenshot saved"), "screenshot saved");
  StartTranslation("", kBuiltLocales);
  EXPECT_STREQ(Tr("screenshot saved"), "screenshot saved");
}

TEST_F(Translation, CountsTakeTheLanguagesPluralForms) {
  const std::pair<unsigned long, const char*> english[] = {{0, "0 pages"}, {1, "1 page"}, {2, "2 pages"}};
  // Without a catalogue the first text serves for 1 only, so 0 takes the plural.
  for (const auto& [n, words] : english) EXPECT_EQ(TrCount("%lu page", "%lu pages", n), words) << n;
  StartTranslation("pl", kBuiltLocales);
  // Polish has three forms: one for 1, one for numbers ending in 2 to 4, and one for the rest. The
  // teens belong to the rest, which is why 12 and 22 differ although both end in 2.
  const std::pair<unsigned long, const char*> polish[] = {{1, "1 strona"},   {2, "2 strony"},
                                                          {5, "5 stron"},    {12, "12 stron"},
                                                          {22, "22 strony"}, {25, "25 stron"}};
  for (const auto& [n, words] : polish) EXPECT_EQ(TrCount("%lu page", "%lu pages", n), words) << n;
}

namespace {

// Alt+P on a drawing screen, which the locks may refuse.
bool AltPRefused(AccessLayer& access, uint64_t now) {
  // The machine is new for each key, so whatever is remembered of earlier printouts lies in
  // `access`.
  machine::Machine m;
  m.video.SetMode(0x13);
  return access.FilterKey(m, PcKey::kP, 'p', kPcAlt, true, false, now);
}

}  // namespace

// English keeps one form for every count, as the notes always read; a
// language with plural forms takes the right one for each number.
TEST_F(Translation, PrintLockNotesKeepEnglishAndTakeThePluralForms) {
  struct Case {
    const char* languages;
    uint64_t now;  // after one printout at 0, with at most one an hour
    const char* note;
  };
  // Times are in microseconds and the minutes left are rounded up. At 1 second 3599 seconds
  // remain, told as 60 minutes; at 3590 seconds 10 remain, told as 1; at 3450 seconds 150 remain,
  // 2.5 minutes told as 3.
  const Case cases[] = {
      {"", 1'000'000, "No more printing for now: 1 printouts an hour. The next one in 60 minutes."},
      {"", 3'590'000'000, "No more printing for now: 1 printouts an hour. The next one in 1 minutes."},
      {"ru", 3'590'000'000,
       "Пока печатать больше нельзя (не больше чем 1 распечатка в час). Следующая — через 1 минуту."},
      {"ru", 3'450'000'000,
       "Пока печатать больше нельзя (не больше чем 1 распечатка в час). Следующая — через 3 минуты."},
      {"pl", 1'000'000,
       "Na razie koniec drukowania (limit: 1 wydruk na godzinę). Następny wydruk za 60 minut."},
  };
  for (const Case& c : cases) {
    StartTranslation(c.languages, kBuiltLocales);
    HostSettings settings;
    settings.teacher.printLimitPerHour = 1;
    // A new layer for each case, so that the printout counted at 0 is the only one against the
    // limit.
    AccessLayer access;
    access.Configure(settings, "");
    std::string told;
    access.note = [&](const std::string& text) { told = text; };
    access.PrintFinished(0);
    EXPECT_TRUE(AltPRefused(access, c.now));
    EXPECT_EQ(told, c.note) << c.languages << " " << c.now;
  }
  HostSettings spaced;
  // Five seconds between printouts: asked at 1 second, 4 are left, which in Russian takes the form
  // for 2 to 4.
  spaced.teacher.printDelayMicros = 5'000'000;
  for (const auto& [languages, note] : {std::pair{"", "The next printout in 4 seconds."},
                                        std::pair{"ru", "Следующая распечатка — через 4 секунды."}}) {
    StartTranslation(languages, kBuiltLocales);
    AccessLayer access;
    access.Configure(spaced, "");
    std::string told;
    access.note = [&](const std::string& text) { told = text; };
    access.PrintFinished(0);
    EXPECT_TRUE(AltPRefused(access, 1'000'000));
    EXPECT_EQ(told, note) << languages;
  }
}

TEST(TranslatedPrograms, SpeakTheLocalesLanguageAndEnglishWithout) {
  int status = 0;
  // The whole output is compared, standard error included, so one extra line from the program
  // would fail the test.
  EXPECT_EQ(RunBuilt("LANG=ru_RU.UTF-8", "tintamo", "--mouse=x", &status),
            "tintamo: --mouse принимает present, absent или refusing, а не «x» (см. --help)\n");
  EXPECT_EQ(status, 2);
  // --lang overrides the locale even for a complaint about another option of the same command
  // line.
  EXPECT_EQ(RunBuilt("LANG=ru_RU.UTF-8", "tintamo", "--lang=fr --mouse=x", &status),
            "tintamo: --mouse accepte present, absent ou refusing, pas « x » (voir --help)\n");
  EXPECT_EQ(RunBuilt("", "tintamo", "--mouse=x", &status),
            "tintamo: --mouse takes present, absent or refusing, not \"x\" (try --help)\n");
  const std::string polish = RunBuilt("LANG=pl_PL.UTF-8", "tintamo-tool", "--help", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(polish.find("Użycie: tintamo-tool POLECENIE"), std::string::npos) << polish;
  EXPECT_NE(polish.find("  archive    utworzyć archiwum"), std::string::npos) << polish;
  EXPECT_NE(RunBuilt("LANG=es_ES.UTF-8", "tintamo", "--help", &status)
                .find("  --setup            ejecutar el programa"),
            std::string::npos);
}

// The overview of tintamo-tool fits a terminal of 80 columns in every
// language: a summary too long for its line goes on under it.
TEST(TranslatedPrograms, ToolOverviewKeepsWithinSeventyNineColumns) {
  for (const char* language : {"en", "de", "es", "fr", "it", "pl", "pt", "ru"}) {
    int status = 0;
    // LANG names a real locale because LANGUAGE would be ignored in the C locale. For "en" this
    // also shows that English is not passed over for the German of LANG.
    const std::string help =
        RunBuilt(std::string("LANG=de_DE.UTF-8 LANGUAGE=") + language, "tintamo-tool", "--help", &status);
    EXPECT_EQ(status, 0) << language;
    size_t start = 0, lines = 0;
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
      const std::string line = help.substr(start, end - start);
      size_t columns = 0;
      // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
      // left out, so a Cyrillic letter of two bytes is one column.
      for (const char c : line) columns += (uint8_t(c) & 0xC0) != 0x80;
      EXPECT_LE(columns, 79u) << language << ": " << line;
    }
    // Empty or very short output would pass the width check without having shown anything.
    EXPECT_GT(lines, 10u) << language;
  }
  int status = 0;
  const std::string english = RunBuilt("", "tintamo-tool", "--help", &status);
  EXPECT_NE(english.find("  book       make a book of one's own: new, add, remove, move, rename, list,\n"
                         "             check, archive\n"),
            std::string::npos)
      << english;
}

// The page's catalogue in the browser: each text asked for once, a count
// with its plural, and English where it has nothing.
TEST_F(Translation, ALookupTakesThePlaceOfGettext) {
  int asked = 0;
  // The answer is a pattern with its %lu or %s still in it, which TrCount and TrFormat fill in
  // afterwards. An empty answer means there is no translation, and a count then falls back to
  // English with its own plural, as "5 minutes" below.
  UseTranslationLookup([&](const char* english, const char* plural, unsigned long n) -> std::string {
    ++asked;
    const std::string text = english;
    if (text == "screenshot saved") return "снимок экрана сохранён";
    // Enough of the Russian rule for the two counts asked here: 21 ends in 1 and is not 11, so it
    // takes the singular form, and 5 takes the other.
    if (plural && text == "%lu page") return n % 10 == 1 && n % 100 != 11 ? "%lu страница" : "%lu страниц";
    if (text == "printout saved in %s") return "распечатка сохранена в %s";
    return "";
  });
  EXPECT_STREQ(Tr("screenshot saved"), "снимок экрана сохранён");
  EXPECT_STREQ(Tr("screenshot saved"), "снимок экрана сохранён");
  EXPECT_EQ(asked, 1) << "a text is looked up once";
  EXPECT_STREQ(Tr("cannot save the screenshot"), "cannot save the screenshot");
  EXPECT_EQ(TrCount("%lu page", "%lu pages", 21), "21 страница");
  EXPECT_EQ(TrCount("%lu page", "%lu pages", 5), "5 страниц");
  EXPECT_EQ(TrCount("%lu minute", "%lu minutes", 5), "5 minutes");
  EXPECT_EQ(TrFormat("printout saved in %s", "/a.pdf"), "распечатка сохранена в /a.pdf");
  // The lookup refers to the local `asked`, so it must be gone before the test returns. Texts it
  // had already answered have to turn back to English too.
  UseTranslationLookup(nullptr);
  EXPECT_STREQ(Tr("screenshot saved"), "screenshot saved");
  EXPECT_EQ(TrCount("%lu page", "%lu pages", 1), "1 page");
}
