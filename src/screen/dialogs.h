// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Answers of the question boxes and of the description page's Ok button.
enum Answer : int16_t { kNoAnswer = 0, kAnswerYes = 1, kAnswerNo = 2, kAnswerOk = 3 };
// Answer sets for AnswerAt and TrackAnswerPress.
inline constexpr int16_t kOkSet = 0;
inline constexpr int16_t kYesNoSet = 1;

// Asks a two-line question (the second line may be empty) in a box over the
// picture area; true for Yes. The picture area and the colour table are as
// before when the box closes; the undo copy is used up by it.
bool AskYesNo(const char* line1, const char* line2);
bool AskErase();
bool AskPrinterReady();
bool AskStop();

// Draws the button of answer 1, 2 or 3 (Yes, No, Ok): its fill, outline,
// frame, icon and word; the write mode is the caller's.
void DrawAnswerButton(int16_t answer);
// Set 1: 1 Yes, 2 No, else 0. Set 0: 3 the Ok button, else 0.
int16_t AnswerAt(int16_t set);
// Draws the press feedback of answer 1, 2 or 3; a second call removes it.
void ShowAnswerPress(int16_t answer);
// Follows a press until its release; returns the answer highlighted then, or 0.
int16_t TrackAnswerPress(int16_t set);
