// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "resources/program_texts.h"

namespace {
// The single horizontal line of code page 437.
constexpr char kHorizontalLine = char(0xC4);
}  // namespace

// The BIOS call takes the row first, the reverse of the order used here.
void SetTextCursor(int column, int row) { BiosSetCursorPosition(uint8_t(row), uint8_t(column)); }

// Bit 5 of the start line switches the cursor off.
void HideTextCursor() { BiosSetCursorShape(0x20, 0x20); }

void ShowTextCursor() { BiosSetCursorShape(6, 7); }

void PutTextChar(char character) { BiosTeletype(uint8_t(character)); }

void PutText(int column, int row, const char* text) {
  CheckTextRoom(text, column + int(std::strlen(text)), kTextColumns);
  SetTextCursor(column, row);
  for (const char* c = text; *c; ++c) PutTextChar(*c);
}

void FillTextRow(int column, int row, int count, char character) {
  SetTextCursor(column, row);
  // This BIOS call leaves the cursor where it is, so afterwards it still stands at the start of
  // the run.
  BiosWriteCharAttr(uint8_t(character), kNormalAttribute, uint16_t(count));
}

void PutEntry(int column, int row, const char* text, bool highlighted) {
  const uint8_t attribute = highlighted ? kHighlightAttribute : kNormalAttribute;
  // Two more than the text for the spaces at either end: "LPT1" takes six cells.
  const int length = int(std::strlen(text)) + 2;
  int x = column;
  for (int i = 0; i < length && x < kTextColumns; ++i, ++x) {
    const char c = (i == 0 || i == length - 1) ? ' ' : text[i - 1];
    SetTextCursor(x, row);
    BiosWriteCharAttr(uint8_t(c), attribute, 1);
  }
  // An entry that reaches the right edge leaves x at 40, which is no column, so the cursor is held
  // on column 39.
  SetTextCursor(x < kTextColumns ? x : kTextColumns - 1, row);
}

void ClearTextScreen() {
  BiosSetVideoMode(kBiosModeText40);
  // Must follow the mode set, which brings the default cursor back.
  HideTextCursor();
}

int ReadKey() {
  const int first = DosReadCharNoEcho();
  if (first != 0) return first;
  // DOS delivers an extended key as a zero and then its scan code, so a second read is due: Left
  // gives 0 and 75, returned as 331.
  return 256 + DosReadCharNoEcho();
}

void DrawSetupFrame(const char* title, const char* screenTitle, const char* hint, const char* bottomLine1,
                    const char* bottomLine2) {
  ClearTextScreen();
  // Translated before anything is measured, since the room check and the right alignment depend on
  // the length actually shown.
  title = Msg(title);
  screenTitle = Msg(screenTitle);
  hint = Msg(hint);
  bottomLine1 = Msg(bottomLine1);
  bottomLine2 = Msg(bottomLine2);
  // The screen's name and the hint share the second row.
  if (*hint) CheckTextRoom(hint, int(std::strlen(screenTitle) + 1 + std::strlen(hint)), kTextColumns);
  FillTextRow(0, 2, kTextColumns, kHorizontalLine);
  FillTextRow(0, 22, kTextColumns, kHorizontalLine);
  PutText(0, 0, title);
  PutText(0, 1, screenTitle);
  // A hint of 10 characters starts at column 30; one longer than the row starts at column 0.
  if (*hint) PutText(std::max(0, kTextColumns - int(std::strlen(hint))), 1, hint);
  PutText(0, 23, bottomLine1);
  PutText(0, 24, bottomLine2);
}
