// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The colouring book's program, entered once the host and the machine are
// ready. `fileNames` are the up to four positional names of the command line
// (title file, picture list, options file, setup file); with `setupOnly` the
// setup program runs on its own and the program then ends. Returns the exit
// status (the program normally ends through DosExit). With `firstPicture`
// (from 0) the title pages are passed over and the drawing screen opens on
// that picture (the first one when the book has fewer).
int ShellMain(const std::vector<std::string>& fileNames, bool setupOnly, int firstPicture = -1);
