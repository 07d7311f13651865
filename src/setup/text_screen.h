// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The 40 x 25 colour text screen of the setup program (BIOS mode 01h, page
// 0): output through the video BIOS, keys read from DOS without echo.

inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;
inline constexpr uint8_t kNormalAttribute = 0x07;     // light grey on black
inline constexpr uint8_t kHighlightAttribute = 0x70;  // black on light grey

// Key codes as ReadKey returns them: the character code, or 256 plus the
// scan code for an extended key.
enum KeyCode : int {
  kKeyCtrlB = 2,
  kKeyCtrlD = 4,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyCtrlN = 14,
  kKeyCtrlR = 18,
  kKeyCtrlX = 24,
  kKeyEscape = 27,
  kKeyHome = 327,
  kKeyUp = 328,
  kKeyLeft = 331,
  kKeyRight = 333,
  kKeyEnd = 335,
  kKeyDown = 336,
  kKeyInsert = 338,
  kKeyDelete = 339,
};

void SetTextCursor(int column, int row);
void HideTextCursor();
// The underline cursor.
void ShowTextCursor();
// Teletype output at the cursor, which advances.
void PutTextChar(char character);
void PutText(int column, int row, const char* text);
// `count` copies of the character in the normal attribute from (column,
// row) on, continuing on the following rows.
void FillTextRow(int column, int row, int count, char character);
// A space, the text and a space, highlighted or not; the cursor ends behind
// the trailing space. Nothing is written past the end of the row.
void PutEntry(int column, int row, const char* text, bool highlighted);
// Sets text mode 01h, which clears the screen, and hides the cursor.
void ClearTextScreen();
// Reads one key. When the host asks the program to close, it returns
// Escape without waiting, which leads every setup screen back towards the
// setup menu, where the setup run ends and saves.
int ReadKey();
// The frame of every setup screen: title and screen title on rows 0 and 1,
// the hint right-aligned on row 1, lines on rows 2 and 22, the two bottom
// lines on rows 23 and 24; each text in the book's language (Msg).
void DrawSetupFrame(const char* title, const char* screenTitle, const char* hint, const char* bottomLine1,
                    const char* bottomLine2);
