// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/book_language.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/common/option_numbers.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/text_font.h"

namespace fs = std::filesystem;

namespace {

// Reduces a locale value to its first two letters in lower case: "de_AT.UTF-8" and "DE" both give
// "de". The empty string stands for English, so "en_GB", "C" and a null value all end there.
std::string LanguageOf(const char* value) {
  std::string v = value ? value : "";
  if (v.size() < 2 || v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") return "";
  v = v.substr(0, 2);
  for (char& c : v)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return v == "en" ? "" : v;
}

struct Language {
  const char* code;
  int codePage;
  // Whether the letters its texts use stand where code page 437 has them,
  // so that the book's own font shows them (Portuguese needs ã and õ).
  bool lettersOf437;
};
// The book's languages besides English (the book itself, code page 437).
constexpr Language kLanguages[] = {{"de", 850, true}, {"fr", 850, true},  {"es", 850, true},
                                   {"it", 850, true}, {"pt", 850, false}, {"pl", 852, false},
                                   {"ru", 866, false}};

// The case-insensitive entry `name` of `dir`, or an empty path.
fs::path EntryOf(const fs::path& dir, const std::string& name) {
  // With the error_code forms a missing or unreadable directory ends the loop and yields the empty
  // path instead of throwing. Only the entry's letters are lowered below, so `name` must already
  // be in lower case.
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(entry[i])) == name[i];
    if (same) return it->path();
  }
  return {};
}

}  // namespace

namespace {
// --lang, which wins over the environment.
std::string languageOption;
}  // namespace

void SetBookLanguageOption(const std::string& option) { languageOption = option; }

// The first source that is set decides, even when it means English: LANGUAGE=en with LANG=de gives
// "".
std::string ChosenBookLanguage() {
  if (!languageOption.empty()) return LanguageOf(languageOption.c_str());
  // Set but empty also counts here and gives English, whereas the locale variables below are
  // passed over when empty.
  if (const char* forced = std::getenv("TINTAMO_BOOK_LANG")) return LanguageOf(forced);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageOf(value);
  }
  return "";
}

// An empty result means English. `note` is written without a null check, so callers must supply
// one; a missing language folder leaves it untouched.
BookLanguage ResolveBookLanguage(const std::string& book, const std::string& language, std::string* note) {
  namespace fs = std::filesystem;
  // The name becomes one path component; refusing dots and separators keeps the lookup directly
  // under lang.
  if (language.empty() || language.find_first_of("/.\\") != std::string::npos) return {};
  const fs::path folder = fs::path(book) / "lang" / language;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  std::ifstream in(folder / "codepage.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  int page = 0;
  // The tests run in this order so that HasTextFont sees only a parsed number, and the 65535 limit
  // keeps the cast to 16 bits from changing it.
  if (!in.is_open() || !ParseWholeNumber(text, 1, 65535, &page) || !machine::HasTextFont(uint16_t(page))) {
    *note = (folder / "codepage.txt").string() + ": " +
            (in.is_open() ? "code page \"" + text + "\" has no font" : "missing") +
            "; the book is shown in English";
    return {};
  }
  return {language, uint16_t(page)};
}

// Tells an explicit wish from a mere system locale: BookLanguageFolder reports an unknown language
// only for the former.
bool BookLanguageAskedFor() {
  if (!languageOption.empty()) return true;
  const char* forced = std::getenv("TINTAMO_BOOK_LANG");
  return forced && *forced;
}

// Returns the folder relative to the book, or "" for English. An absent folder is passed over
// silently, while a wrong code page or a lacking font is explained in `note` when there is one.
std::string BookLanguageFolder(const std::string& bookDirectory, const std::string& language, bool askedFor,
                               std::string* note) {
  if (language.empty()) return "";
  const Language* known = nullptr;
  for (const Language& l : kLanguages)
    if (language == l.code) known = &l;
  if (!known) {
    if (askedFor && note) *note = "the book has no language \"" + language + "\"; showing it in English";
    return "";
  }
  const fs::path lang = EntryOf(bookDirectory, "lang");
  const fs::path folder = lang.empty() ? fs::path() : EntryOf(lang, language);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return "";
  // Without a font of its own the folder is shown in the book's font.
  int codePage = 437;
  if (const fs::path page = EntryOf(folder, "codepage.txt"); !page.empty()) {
    std::ifstream in(page);
    // 0 matches no row of kLanguages, so an unreadable number is refused by the comparison below.
    if (!(in >> codePage)) codePage = 0;
  }
  // German passes without a font file; Portuguese, also code page 850, needs zelvan7.fnt in its
  // folder.
  const bool fontShowsIt = known->lettersOf437 || !EntryOf(folder, "zelvan7.fnt").empty();
  if (codePage != known->codePage) {
    if (note)
      *note = "the book's " + language + " texts are in code page " + std::to_string(codePage) + ", not " +
              std::to_string(known->codePage) + "; showing it in English";
    return "";
  }
  if (!fontShowsIt) {
    if (note)
      *note = "the book's " + language + " texts need a font for code page " + std::to_string(codePage) +
              " that it lacks; showing it in English";
    return "";
  }
  // Joined with a backslash, and the folder keeps its spelling on disk: "DE" gives "lang\DE".
  return "lang\\" + folder.filename().string();
}

// `noted` silences only the message; the overlay is set either way, to "" for English.
void UseChosenBookLanguage(const std::string& bookDirectory, bool noted) {
  std::string note;
  SetBookOverlay(BookLanguageFolder(bookDirectory, ChosenBookLanguage(), BookLanguageAskedFor(), &note));
  if (!note.empty() && !noted) std::fprintf(stderr, "tintamo: %s\n", note.c_str());
}
