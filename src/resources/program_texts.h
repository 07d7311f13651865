// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own words (setup's screens, the questions, the bar's
// labels, the calendar's names) in the book's language. A translated book
// carries messages.msg, pairs of the English text and its translation in
// the book's code page; without it every text is shown as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Marks a text for the translators where it is kept in a table; Msg()
// translates it where it is shown.
#define M_(text) text
// The same with a context that tells the translators the text apart from
// the same words elsewhere (the context is not part of the lookup).
#define MC_(context, text) text

// `english` in the book's language, or `english` itself.
const char* Msg(const char* english);
// The same for a printf format: the translation only when it has the same
// conversions in the same order, so that no file can make the program read
// values it was not given.
const char* MsgFormat(const char* english);
// Whether both formats have the same conversions ("%d", "%4.4d", "%%") in
// the same order. A conversion runs to its letter through every flag, width
// ("*" too), argument number and length ("%*d", "%1$s", "%ld", "%zu"). The
// book tool refuses a translation by the same rule.
bool SameConversions(const char* a, const char* b);
// Says to the host that `text` was drawn past its room (`used` > `room`,
// in columns or pixels): a translation too long for its place.
void CheckTextRoom(const char* text, int used, int room);

// Reads messages.msg from the book (the language's folder first, as every
// book file); a missing or malformed file leaves the texts in English, and
// a malformed one is told to the host.
void LoadProgramTexts();
// Back to English (tests; a fresh program state).
void ForgetProgramTexts();

// The file: "TTXT", the format (1) and the code page as 16-bit little-endian
// numbers, the count of pairs, then each pair as two NUL-ended texts.
constexpr uint16_t kProgramTextsFormat = 1;
// The most a file may hold, as the program keeps it whole in memory.
constexpr size_t kProgramTextsBytes = 12288;

struct ProgramTextPair {
  std::string english;
  std::string translated;
};
std::vector<uint8_t> EncodeProgramTexts(uint16_t codePage, const std::vector<ProgramTextPair>& pairs);
// Whether `bytes` is a whole, well-formed file (of at most
// kProgramTextsBytes); `why` says what is wrong when not.
bool CheckProgramTexts(const uint8_t* bytes, size_t size, uint16_t* codePage, std::string* why);
