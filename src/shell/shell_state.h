// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "shell/startup.h"

// The last button press the mouse driver reported, on its virtual scale.
struct HostCheckPress {
  uint16_t x, y, buttons;
  bool fresh;

  bool operator==(const HostCheckPress&) const = default;
};

// The shell's state; each field starts as in a fresh process. The headers
// of the shell folder name the fields the program uses.
struct ShellState {
  StartupFileNames startupFileNames = {};
  uint8_t startupVideoMode = 0;
  uint8_t* pictureListText = nullptr;
  uint8_t* fontFile = nullptr;
  uint8_t* labelFontFile = nullptr;
  // The title file while its pages show.
  uint8_t* titleText = nullptr;
  HostCheckPress lastPress = {};
  // The picture the drawing screen opens on, past the title pages, when the
  // host starts the program again on a changed book; -1: from the title
  // pages, on the first picture.
  int16_t firstPicture = -1;

  bool operator==(const ShellState&) const = default;
};
extern ShellState shellState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline StartupFileNames& startupFileNames = shellState.startupFileNames;
inline uint8_t& startupVideoMode = shellState.startupVideoMode;
inline uint8_t*& pictureListText = shellState.pictureListText;
inline uint8_t*& fontFile = shellState.fontFile;
inline uint8_t*& labelFontFile = shellState.labelFontFile;
