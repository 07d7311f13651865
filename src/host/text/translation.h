// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the hosts and the tool show, in the user's language, through
// gettext's catalogues (domain "tintamo"). Without a catalogue, or for
// English, every text is returned as written, byte for byte.
#include <functional>
#include <string>

// Marks a text for the catalogue template where it is written; Tr()
// translates it where it is shown.
#define N_(text) text

// The gettext language list ("de", "pt_BR:pt") for --lang `option`, else for
// the environment as gettext reads it: the first set of LC_ALL, LC_MESSAGES
// and LANG names the locale; LANGUAGE, a list, takes over unless that
// locale is C or POSIX. Empty means English. An English entry ends the list,
// so that "en:de" stays English rather than falling through to German.
std::string ChooseLanguages(const std::string& option, const std::function<std::string(const char*)>& env);

// The catalogues' directory of the program at `executablePath`:
// ../share/locale beside its bin directory (installed, and in the build tree).
std::string LocaleDirectoryFor(const std::string& executablePath);

// Shows the texts in `languages` (as from ChooseLanguages) from the
// catalogues in `localeDirectory`. Only the messages' category of the C
// locale changes: numbers and everything else the program writes stay as
// they are. Empty `languages` goes back to English.
void StartTranslation(const std::string& languages, const std::string& localeDirectory);

// ChooseLanguages(option, the process's environment) and StartTranslation
// with the catalogues beside the program at `executablePath`.
void StartTranslationForProgram(const std::string& option, const std::string& executablePath);

// Where the catalogues are not gettext's (the web page's, in the browser):
// `lookup` gives the translation of `english`, or with `plural` its form for
// `n`; empty when it has none. Every text is translated through it from
// then on (each looked up once); an empty `lookup` goes back to gettext.
using TranslationLookup =
    std::function<std::string(const char* english, const char* plural, unsigned long n)>;
void UseTranslationLookup(TranslationLookup lookup);

// A count in words: `singular` or `plural` (or the language's own plural
// forms for `n`), each with a %lu for `n`.
std::string TrCount(const char* singular, const char* plural, unsigned long n);

// `english` in the chosen language, or itself.
const char* Tr(const char* english);

// printf-style formatting of a translated text (translators may reorder the
// values with %1$s, %2$s).
std::string TrFormat(const char* english, ...) __attribute__((format(printf, 1, 2)));

// The value of --lang in a command line, looked for before it is parsed so
// that the parser's own messages are translated; empty when not given.
std::string LanguageOptionIn(int argc, char** argv);
