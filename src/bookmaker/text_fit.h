// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a title fits the drawing screen's title box and a description its
// page, measured with the book's own font as the program lays them out.
#include <cstdint>
#include <string>
#include <vector>

// The title box holds two lines of this many pixels, split at a '\'.
int TitleLinePixels();
// Why the title does not fit (one line), or empty when it does. `advance`
// holds the font's 256 advance widths. With `codePageLetters` the letters
// above 127 of the book's code page pass (a list as the program reads it);
// without, only plain ASCII does (a title typed for a new picture).
std::string TitleProblem(const std::string& title, const uint8_t* advance, bool codePageLetters = false);

// Where the description file's text ends on its page: the top of its last
// line drawn (or of the first line when nothing is drawn).
int DescriptionLastLineY(const std::vector<uint8_t>& file, const uint8_t* advance);
// Why the description does not fit its page, or empty when it does.
std::string DescriptionProblem(const std::vector<uint8_t>& file, const uint8_t* advance);
// Plain text as a description file: CR LF lines and the end-of-file mark.
// False with a reason for what is no text (a NUL or other control byte).
bool DescriptionFileFromText(const std::vector<uint8_t>& text, std::vector<uint8_t>* file,
                             std::string* error);
