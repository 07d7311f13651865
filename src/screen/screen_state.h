// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The drawing screen's state; each field starts as in a fresh process. The
// headers of the screen folder name the fields the program uses.
struct ScreenState {
  uint16_t quitRequested = 0;
  uint16_t fromKeyboard = 0;
  uint16_t pictureDelayArmed = 0;
  int16_t pictureDelayStart = 0;
  int16_t pictureDelayEnd = 0;
  // Set when the text-label tool was opened by a demonstration's playback.
  bool openedByPlayback = false;

  bool operator==(const ScreenState&) const = default;
};
extern ScreenState screenState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline uint16_t& pictureDelayArmed = screenState.pictureDelayArmed;
inline int16_t& pictureDelayStart = screenState.pictureDelayStart;
inline int16_t& pictureDelayEnd = screenState.pictureDelayEnd;
inline uint16_t& quitRequested = screenState.quitRequested;
inline uint16_t& fromKeyboard = screenState.fromKeyboard;
