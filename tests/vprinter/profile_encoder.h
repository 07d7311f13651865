// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference sender for the tests: each printer profile's graphics dump
// of a black-and-white pattern, written out afresh from the program's
// profile table, so that the virtual printer can be checked against
// streams shaped exactly like the program's own, and the program's dump
// against it.
#include <cstdint>
#include <functional>
#include <vector>

// black(column, row): true where the pattern has a dot. Columns are print
// columns (already halved where the screen mode halves them).
using Pattern = std::function<bool(int column, int row)>;

struct DumpArea {
  int top, bottom, left, right;
  int rowsRepeat;  // V: 2 when each screen row prints twice
};

// initSequence, the upright (sideways = false) or sideways dump, jobEnd.
std::vector<uint8_t> EncodeDump(int profile, const Pattern& black, const DumpArea& area, bool sideways);

struct ProfileShape {
  int pins;
  bool blankColumnAfter;
  bool blankPinAfter;
  int sidewaysRepeat;
  int lineDots;
};
ProfileShape ShapeOf(int profile);
