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
// The --lang option's language for the book ("" when not given); it wins
// over TINTAMO_BOOK_LANG and the locale.
void SetBookLanguageOption(const std::string& option);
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

// Whether the language was asked for by name (TINTAMO_BOOK_LANG), rather
// than taken from the locale: only then is an unknown one worth a word.
bool BookLanguageAskedFor();

// The book's overlay folder for `language` as a DOS path ("lang\de"), or ""
// for the book itself: English, a language the program does not know, a
// book without that folder, or a folder whose code page needs a font it
// lacks. `note` gets one line for the user when the language is unknown
// and `askedFor`, or when the folder cannot be shown.
std::string BookLanguageFolder(const std::string& bookDirectory, const std::string& language, bool askedFor,
                               std::string* note);

// Sets the platform's overlay for the chosen language and prints the note,
// if any, on stderr, unless `noted` (a line about the language was given
// already). Called once the platform is installed.
void UseChosenBookLanguage(const std::string& bookDirectory, bool noted = false);
