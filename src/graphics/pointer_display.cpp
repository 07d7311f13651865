// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/pointer_display.h"

#include "graphics/sprite.h"

PointerSpriteRoutines pointerSprite = {&DrawPointerSprite, &LoadPointerSprite};

void UseRealPointerSprite() { pointerSprite = {&DrawPointerSprite, &LoadPointerSprite}; }

// Showing redraws at the last drawn place, as a redraw-only pointer update does.
void ShowPointer() {
  ++PointerDisplay.visibility;
  // Starting from 1, a nested pair counts 0, -1, 0, 1, so the inner calls draw nothing.
  if (PointerDisplay.visibility == 1)
    pointerSprite.draw(PointerDisplay.lastDrawnX, PointerDisplay.lastDrawnY, true);
}

void HidePointer() {
  --PointerDisplay.visibility;
  if (PointerDisplay.visibility == 0) pointerSprite.draw(0, 0, false);
}

void SetPointerVisibility(int16_t count) { PointerDisplay.visibility = count; }
