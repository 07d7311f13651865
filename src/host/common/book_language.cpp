// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/book_language.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/common/option_numbers.h"
#include "platform/machine/text_font.h"

namespace {

std::string LanguageOf(const char* value) {
  std::string v = value ? value : "";
  if (v.size() < 2 || v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") return "";
  v = v.substr(0, 2);
  for (char& c : v)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return v == "en" ? "" : v;
}

}  // namespace

std::string ChosenBookLanguage() {
  if (const char* forced = std::getenv("TINTAMO_BOOK_LANG")) return LanguageOf(forced);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageOf(value);
  }
  return "";
}

BookLanguage ResolveBookLanguage(const std::string& book, const std::string& language, std::string* note) {
  namespace fs = std::filesystem;
  if (language.empty() || language.find_first_of("/.\\") != std::string::npos) return {};
  const fs::path folder = fs::path(book) / "lang" / language;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  std::ifstream in(folder / "codepage.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  int page = 0;
  if (!in.is_open() || !ParseWholeNumber(text, 1, 65535, &page) || !machine::HasTextFont(uint16_t(page))) {
    *note = (folder / "codepage.txt").string() + ": " +
            (in.is_open() ? "code page \"" + text + "\" has no font" : "missing") +
            "; the book is shown in English";
    return {};
  }
  return {language, uint16_t(page)};
}
