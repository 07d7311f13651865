#pragma once
// The language the book's texts are shown in: a folder lang/<code>/ of the
// book holds them translated, read before the book's own (English) files.
#include <string>

// The chosen language's two-letter code, or "" for English: TINTAMO_BOOK_LANG
// when set, else the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is
// set (its first two letters, "C" and "POSIX" being English).
std::string ChosenBookLanguage();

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
// if any, on stderr. Called once the platform is installed.
void UseChosenBookLanguage(const std::string& bookDirectory);
