// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/choose_from_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "resources/program_texts.h"
#include "setup/text_screen.h"
#include "sound/speaker.h"

namespace {
// Each number is drawn as one character and picked with one key, so nine is the limit.
constexpr int kMaxNumbered = 9;
}  // namespace

int ChooseFromList(int initial, int spacing, int column, int firstRow, const char* const* listed) {
  // The entries as the book's language shows them.
  std::vector<const char*> entries;
  int count = 0;
  int widest = 0;
  // A null pointer ends the list just as an empty text does.
  for (; listed[count] && listed[count][0]; ++count) {
    entries.push_back(Msg(listed[count]));
    const int length = int(std::strlen(entries.back()));
    if (length > widest) widest = length;
  }
  if (column < 0) column = std::max(0, (kTextColumns - (widest + 4)) / 2);
  // The number, its dot and a space, then the entry between two spaces.
  for (const char* entry : entries)
    CheckTextRoom(entry, column + 3 + int(std::strlen(entry)) + 2, kTextColumns);
  // Gaps count as rows here: seven entries at spacing 2 fill 13 rows, so the first row is (18 -
  // 13) / 2 + 3 = 5.
  if (firstRow < 0) firstRow = (18 - (count * spacing - (spacing - 1))) / 2 + 3;

  const char* numberedText[kMaxNumbered];
  int numberedRow[kMaxNumbered];
  int numbered = 0;
  for (int i = 0, row = firstRow; i < count && numbered < kMaxNumbered; ++i, row += spacing) {
    if (entries[i][0] == ' ') continue;
    SetTextCursor(column, row);
    PutTextChar(char('1' + numbered));
    PutTextChar('.');
    PutEntry(column + 3, row, entries[i], false);
    // Text and row are stored by number, not by list index, so the highlight steps over gaps and
    // the returned number leaves them out.
    numberedText[numbered] = entries[i];
    numberedRow[numbered] = row;
    ++numbered;
  }
  // Without a numbered entry the arrays hold nothing to highlight, so the caller gets the same
  // answer as for Escape.
  if (numbered == 0) return -1;

  int current = (initial >= 0 && initial < numbered) ? initial : 0;
  for (;;) {
    PutEntry(column + 3, numberedRow[current], numberedText[current], true);
    for (;;) {
      const int key = ReadKey();
      if (key == kKeyEnter) return current;
      if (key == kKeyEscape) return -1;
      int candidate = -1;
      if (key < 256) {
        // '3' gives 2, while '0' gives -1 and fails the range check below.
        candidate = key - '1';
      } else if (key == kKeyUp || key == kKeyLeft) {
        candidate = current == 0 ? numbered - 1 : current - 1;
      } else if (key == kKeyDown || key == kKeyRight) {
        candidate = current == numbered - 1 ? 0 : current + 1;
      }
      if (candidate >= 0 && candidate < numbered) {
        // The old entry is redrawn plain before the outer loop highlights the new one; a refused
        // key redraws nothing.
        PutEntry(column + 3, numberedRow[current], numberedText[current], false);
        current = candidate;
        break;
      }
      PlayErrorTone();
    }
  }
}
