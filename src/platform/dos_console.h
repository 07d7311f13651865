// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// DOS standard output: the text is shown on the current screen through the
// BIOS teletype, in text or graphics mode; a line feed moves to the start of
// the next line.
void DosWriteString(const char* text);
