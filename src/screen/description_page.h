// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Description files ("desc\NAME.dsc", or the archive member NAME.dsc): text
// in CR LF lines of at most 77 characters; the file's last byte (the
// end-of-file mark) is not part of the text. One empty line changes
// nothing, every further one in a row starts a new paragraph.
inline constexpr int kDescriptionLineChars = 77;

// The text area of the page, in viewport coordinates of the drawing screen.
inline constexpr int16_t kDescriptionLeft = 4;
inline constexpr int16_t kDescriptionRight = 276;
inline constexpr int16_t kDescriptionTop = 18;
// The last text line starts here: lower lines would run into the Ok button
// and the page's bottom edge.
inline constexpr int16_t kDescriptionLastLineY = 158;
inline constexpr int16_t kNoLineLimit = 32767;

// Draws `text` from the drawing position, breaking lines at spaces so that
// no line passes x = right; the position stays after the last word drawn.
// The one-character text "\n" starts a new paragraph. A word wider than the
// whole line is broken where it reaches the right limit. Nothing is drawn
// on lines that start below lastLineY.
void FlowText(const char* text, int16_t left, int16_t right, int16_t lastLineY = kNoLineLimit);

// Flows the bytes of a description file (its last byte left out) from the
// drawing position, line by line, as the page shows them.
void FlowDescription(const uint8_t* bytes, uint16_t length, int16_t lastLineY = kNoLineLimit);

// The Description command: the page over the whole drawing screen, closed
// by Ok (pointer or keys); fromKeyboard 1 puts the pointer beside Ok.
void ShowDescription(int16_t fromKeyboard);
