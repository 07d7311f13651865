// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

struct SpriteDraw {
  int16_t x, y;
  bool show;
  bool operator==(const SpriteDraw&) const = default;
};

struct PointerDoubleLog {
  std::vector<SpriteDraw> draws;
  std::vector<int16_t> loads;
  int hitPositions = 0;
  int16_t shapeArea = 0;
  void Clear() { *this = PointerDoubleLog{}; }
};
extern PointerDoubleLog pointerDoubles;

// Puts the recorders into the pointer's sprite and hit-test seams, with an
// empty log; ResetProgramState connects the real routines again.
void InstallPointerDoubles();
