// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The four names of the command line, each at most 31 characters.
struct StartupFileNames {
  char titleFileName[32];
  char pictureListFileName[32];
  char optionsFileName[32];
  char setupFileName[32];

  bool operator==(const StartupFileNames&) const = default;
};
extern StartupFileNames& startupFileNames;
// The BIOS video mode found at start, set again at every exit.
extern uint8_t& startupVideoMode;
// Blocks start-up owns: the picture-list text (the catalogue points into
// it) and the font file.
extern uint8_t*& pictureListText;
extern uint8_t*& fontFile;
extern uint8_t*& labelFontFile;

// The program's entry: never returns.
[[noreturn]] void StartProgram(int argumentCount, const char* const* arguments);
// Walks the arguments after the program's name: each present one replaces
// its default; a longer name is cut to 31 characters.
void TakeFileNames(int argumentCount, const char* const* arguments);
// The exit handler: input devices shut down, the start-up video mode back.
void RestoreOnExit();
// The quit handler (a closing window, the end of a script), from whatever
// screen the program waits on: the colouring of the loaded picture is kept
// and the program ends with status 0, as after Stop.
[[noreturn]] void EndForHost();
// Throws keys away; Esc runs the setup program and restarts start-up.
void PollStartupEscape();
// Returns to the restart point.
[[noreturn]] void RestartStartup();
// Reads the CGA colour select kept by F3 from cga.dat; 1 when the file is
// missing or shorter than its two bytes.
void ReadCgaColourSelect();
// Releases the blocks start-up and the picture loader own.
void ReleaseStartupBlocks();

// Binds the names above to the fields of the shell state.
#include "shell/shell_state.h"
