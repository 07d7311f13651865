#pragma once
// Typed letters outside ASCII (ä, ł, ж) as the BIOS stores them with a code
// page chosen: the code page's byte with scan code 0, as Alt+numpad typing
// gives on a PC.
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/common/pc_keys.h"

// The keyboard entry for the Unicode `letter` in `codePage` (437, 850, 852
// or 866); empty when the letter is ASCII, or the code page lacks it.
std::optional<PcKeyCode> PcKeyCodeForLetter(char32_t letter, uint16_t codePage);

// The capital of a small letter of the shipped languages (Latin-1, Latin
// Extended-A, Cyrillic); any other character as it is.
char32_t CapitalLetter(char32_t letter);

// The UTF-8 character that makes up all of `text` (two to four bytes), or 0.
char32_t OnlyUtf8Letter(std::string_view text);
