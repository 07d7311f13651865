// SPDX-License-Identifier: GPL-3.0-or-later
// Recorders for the pointer's sprite routines and the drawing screen's hit
// tests, put into the pointer's seams so that the pointer logic is checked
// on its own, without the sprite drawing or the screen layout.
#include "input/pointer_doubles.h"

#include "graphics/pointer_display.h"
#include "input/pointer.h"

PointerDoubleLog pointerDoubles;

namespace {
void RecordDraw(int16_t x, int16_t y, bool show) { pointerDoubles.draws.push_back({x, y, show}); }
void RecordLoad(int16_t which) { pointerDoubles.loads.push_back(which); }
void CountHitPosition() { ++pointerDoubles.hitPositions; }
int16_t ChosenShapeArea() { return pointerDoubles.shapeArea; }
}  // namespace

void InstallPointerDoubles() {
  pointerDoubles.Clear();
  pointerSprite = {&RecordDraw, &RecordLoad};
  pointerHitTests = {&CountHitPosition, &ChosenShapeArea};
}
