// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of a book's languages is shown, and in which code page: the chosen
// language's overlay folder BOOK/lang/CODE/ with its codepage.txt, or the
// book itself (English, code page 437).
#include <cstdint>
#include <string>

// The language asked for: TINTAMO_BOOK_LANG, else the first two letters of
// LANGUAGE, LC_ALL, LC_MESSAGES or LANG (the first one set); "" for English
// (also for "C", "POSIX" and "en").
std::string ChosenBookLanguage();

struct BookLanguage {
  std::string code;         // "" for the book itself
  uint16_t codePage = 437;  // of the screen font, the BIOS font and the keys
};

// `language` in `book` when its lang/CODE/codepage.txt names a code page
// there are fonts for (437, 850, 852, 866); else the book itself, and when
// the folder exists but its code page cannot be shown, `note` says why in
// one line.
BookLanguage ResolveBookLanguage(const std::string& book, const std::string& language, std::string* note);
