// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/text/translation.h"

#include <libintl.h>
#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kDomain = "tintamo";
// Set only by StartTranslation. While it is false and no lookup is set, Tr and TrCount leave
// gettext alone and give the English text.
bool translating = false;
// When set, it takes gettext's place in Tr and TrCount, whatever `translating` says.
TranslationLookup lookup;
// The lookup's answers by English text; a map keeps each one in place, so
// that Tr() can hand out its characters.
std::map<std::string, std::string, std::less<>> looked;

// "de_DE.UTF-8" and "de_DE" name the same language; the codeset is the
// catalogue's own.
std::string WithoutCodeset(const std::string& locale) {
  // A modifier behind the codeset is kept, since it can name another catalogue:
  // "sr_RS.UTF-8@latin" becomes "sr_RS@latin".
  const size_t dot = locale.find('.');
  if (dot == std::string::npos) return locale;
  const size_t at = locale.find('@', dot);
  return locale.substr(0, dot) + (at == std::string::npos ? "" : locale.substr(at));
}

bool IsCLocale(const std::string& locale) {
  return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// The separator is part of the prefix so that other codes that start with the same letters, such
// as "enm", do not pass for English.
bool IsEnglish(const std::string& language) {
  return IsCLocale(language) || language == "en" || language.rfind("en_", 0) == 0 ||
         language.rfind("en@", 0) == 0;
}

// The list's entries up to the first English one, without codesets.
std::string UpToEnglish(const std::string& list) {
  std::string kept;
  size_t start = 0;
  // `<=` lets the last entry, which ends at the list's end, be read before `start` moves past it.
  // Empty entries are skipped: "pt_BR.UTF-8::en:de" gives "pt_BR", stopping at "en".
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = WithoutCodeset(list.substr(start, end - start));
    if (!entry.empty()) {
      if (IsEnglish(entry)) break;
      kept += (kept.empty() ? "" : ":") + entry;
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

std::string ChooseLanguages(const std::string& option, const std::function<std::string(const char*)>& env) {
  // An option of "en" gives an empty list here and does not fall back to the environment.
  if (!option.empty()) return UpToEnglish(option);
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = env(name);
    // A variable set to nothing counts as not set, so the next name is tried.
    if (!locale.empty()) break;
  }
  if (locale.empty() || IsCLocale(locale)) return "";
  const std::string list = env("LANGUAGE");
  return UpToEnglish(list.empty() ? locale : list);
}

std::string LocaleDirectoryFor(const std::string& executablePath) {
  // An empty directory makes StartTranslation leave the texts in English.
  if (executablePath.empty()) return "";
  const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
  // "/usr/bin/tintamo" gives "/usr/share/locale". The path is worked out as text alone: links are
  // not followed and the directory need not exist.
  return (bin / ".." / "share" / "locale").lexically_normal().string();
}

void StartTranslation(const std::string& languages, const std::string& localeDirectory) {
  translating = !languages.empty() && !localeDirectory.empty();
  if (!translating) return;
  // gettext reads its list from LANGUAGE, and heeds it only when the
  // messages' locale is not "C": the user's own when installed, else C.UTF-8.
  ::setenv("LANGUAGE", languages.c_str(), 1);
  // gettext forgets the texts it looked up only when the messages' locale
  // changes: through "C", so that a second language is not answered from
  // the first one's.
  ::setlocale(LC_MESSAGES, "C");
  // Null means the user's locale is not installed; the category then still stands at the "C" set
  // just before, under which gettext would translate nothing.
  const char* messages = ::setlocale(LC_MESSAGES, "");
  if (!messages || (IsCLocale(messages) && std::strcmp(messages, "C.UTF-8") != 0))
    ::setlocale(LC_MESSAGES, "C.UTF-8");
  ::bindtextdomain(kDomain, localeDirectory.c_str());
  ::bind_textdomain_codeset(kDomain, "UTF-8");
}

void StartTranslationForProgram(const std::string& option, const std::string& executablePath) {
  StartTranslation(ChooseLanguages(option,
                                   [](const char* name) {
                                     const char* value = std::getenv(name);
                                     // getenv gives null for an unset variable, from which a
                                     // std::string must not be built.
                                     return std::string(value ? value : "");
                                   }),
                   LocaleDirectoryFor(executablePath));
}

void UseTranslationLookup(TranslationLookup newLookup) {
  lookup = std::move(newLookup);
  // The old lookup's answers must not outlive it. This also frees the characters Tr handed out
  // from the map, so no caller may keep such a pointer across this call.
  looked.clear();
}

const char* Tr(const char* english) {
  if (lookup) {
    auto found = looked.find(std::string_view(english));
    if (found == looked.end()) {
      std::string translated = lookup(english, nullptr, 0);
      // A text without a translation is stored as its own English, so it too is asked for only
      // once.
      found = looked.emplace(english, translated.empty() ? english : std::move(translated)).first;
    }
    return found->second.c_str();
  }
  return translating ? ::dgettext(kDomain, english) : english;
}

std::string TrFormat(const char* english, ...) {
  const char* format = Tr(english);
  va_list args;
  va_start(args, english);
  // The text is formatted twice, first to measure it and then to write it. The first pass uses up
  // `args`, so the second needs its own copy.
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    // One more than the measured size, for the closing NUL, which is not copied into the text.
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text.assign(buffer.data(), static_cast<size_t>(size));
  }
  va_end(again);
  return text;
}

std::string TrCount(const char* singular, const char* plural, unsigned long n) {
  // Declared out here because `format` may point into its characters until the text is written.
  std::string answer;
  if (lookup) answer = lookup(singular, plural, n);
  // The lookup's answer comes first, then gettext's if no lookup is set, else the English rule: 1
  // takes the singular, 0 and 2 the plural.
  const char* format = !answer.empty()          ? answer.c_str()
                       : translating && !lookup ? ::dngettext(kDomain, singular, plural, n)
                                                : (n == 1 ? singular : plural);
  char text[256];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

std::string LanguageOptionIn(int argc, char** argv) {
  std::string language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // What follows "--" is not an option. The loop runs on after a match, so the last --lang wins,
    // and a --lang with nothing after it is passed over.
    if (arg == "--") break;
    if (arg.rfind("--lang=", 0) == 0)
      language = arg.substr(7);
    else if (arg == "--lang" && i + 1 < argc)
      language = argv[++i];
  }
  return language;
}
