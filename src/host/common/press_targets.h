// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the drawing screen's buttons and palette cells lie on the 320 x 200
// screen, for a host that helps a finger hit them: a tap that lands just
// beside a target counts for it. The places come from
// drawing_screen_places.h, as switch scanning's do.
#include <array>
#include <cstdint>
#include <optional>

#include "host/common/drawing_screen_places.h"

struct PressTarget {
  enum Kind : uint8_t { kButton, kPaletteCell, kMix };
  Kind kind;
  int number;        // the bar button 1-6 (previous, next, Print, Erase, Stop, Oops!), the cell 0-15
  OverlayRect rect;  // screen pixels, both corners included
};

// The six bar buttons, the sixteen palette cells as the program divides
// the palette between them (cell 2c + r in column c, row r: every pixel of
// the palette belongs to one), and Mix.
inline constexpr int kPressTargetCount = 6 + 16 + 1;
const std::array<PressTarget, kPressTargetCount>& PressTargets();

// How far from a target a tap may land and still count for it, in screen
// pixels: a third of a palette cell, 4 to 6 CSS pixels on a phone.
inline constexpr int kNearMissReach = 4;

struct PressPoint {
  int x, y;
};
// Where a tap at (x, y) should press: inside a target or a keeping area it
// stays (nullopt); in a gap, the nearest point of the nearest target when
// that target lies within the reach and no keeping area is nearer.
std::optional<PressPoint> NearMissPress(int x, int y);

// The target under (x, y), if any.
const PressTarget* TargetAt(int x, int y);

// Whether a rendered frame (320 x 200 RGB) shows the drawing screen: the
// frames of the bar buttons and of Mix in one colour, the gaps between the
// buttons in another, all but those the pointer may cover. Elsewhere (the
// title pages, the setup program) taps are left alone.
bool ShowsDrawingScreen(const uint8_t* rgb);
