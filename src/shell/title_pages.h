// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shows the pages of the title file on the 40-column text screen. "~" ends
// a page (Return shows the next), "|" the last page (Return leaves), "^" the
// last page without a wait; a text without a closing marker is taken as
// ending in "|". Esc on a waiting page runs the setup program and restarts
// start-up, so that call does not return.
void ShowTitlePages(const char* fileName);
// Releases the title file if its pages are showing.
void ReleaseTitlePages();
