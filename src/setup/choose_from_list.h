// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbered list of the setup screens. `entries` is ended by an empty
// text; an entry that begins with a space is a gap: it takes a row but is
// neither drawn nor numbered. At most nine entries are numbered. A negative
// column or first row centres the list across or down the screen. The user
// moves the highlight with the digits or the arrow keys and confirms with
// Enter. The entries are shown in the book's language (Msg). Returns the chosen number from 0, or -1 after
// Escape. An initial number that is not offered highlights the first entry.
int ChooseFromList(int initial, int spacing, int column, int firstRow, const char* const* entries);
