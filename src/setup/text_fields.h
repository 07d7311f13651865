// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Switched by Insert and Tab in every text field; off (overwrite) at start.
extern bool& insertMode;

// One-line text field at (column, row) for at most `maxLength` characters
// (36 at most), edited in a working copy with the cursor keys. The copy is
// written back into `text` (which holds 37 bytes) when the field is left,
// after Escape as well. Returns the last key, Enter or Escape.
int EditText(int column, int row, int maxLength, char* text);

// Month-and-year field on the mask "MM-YYYY" held in `text`: letters are
// places to fill, digits filled places, other characters fixed separators.
// Enter is accepted only with every place filled, a month of 1 to 12 and a
// year of 1 or more; then calendarMonth and calendarYear are stored.
// Returns Enter or Escape.
int EditDate(int column, int row, char* text);
// A letter of the date's mask, where a digit goes: ASCII, or one of the
// book's code page (the mask of a translated book, "ММ-ГГГГ").
bool IsDateMaskLetter(char c);

// Binds the names above to the fields of the setup state.
#include "setup/setup_state.h"
