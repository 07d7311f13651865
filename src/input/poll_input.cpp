// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/event_queue.h"
#include "input/pointer.h"

void PollInput() {
  bool moved = false;
  for (;;) {
    ConsumeEvent();
    if (HandlePointerKey()) continue;
    const uint16_t bits = CurrentInput.eventBits;
    if (bits & kPointerMoved) moved = true;
    // Pure movement is drained: only its last position is drawn.
    if ((bits & kPointerMoved) && !(bits & (kPressBits | kReleaseBits))) continue;
    break;
  }
  const uint16_t bits = CurrentInput.eventBits;
  if ((bits & kPointerBits) || bits == 0 || moved) UpdatePointer(false);
}

void UpdatePointer(bool redrawOnly) {
  if (redrawOnly) {
    pointerSprite.draw(PointerDisplay.lastDrawnX, PointerDisplay.lastDrawnY, true);
    return;
  }
  if (pointerHitTests.setHitPosition) pointerHitTests.setHitPosition();
  const int16_t area = pointerHitTests.shapeArea ? pointerHitTests.shapeArea() : int16_t(0);
  const uint16_t shape = (area != 0 || buttonTracking) ? kShapeArrow : kShapeCrayon;
  const bool shapeChanged = shape != PointerDisplay.shape;
  if (shapeChanged) pointerSprite.load(shape == kShapeArrow ? 0 : 1);
  if (shapeChanged || CurrentInput.pointerX != PointerDisplay.lastDrawnX ||
      CurrentInput.pointerY != PointerDisplay.lastDrawnY) {
    PointerDisplay.lastDrawnX = CurrentInput.pointerX;
    PointerDisplay.lastDrawnY = CurrentInput.pointerY;
    // While the pointer is hidden, drawing it would leave a stale background
    // for the next show to put back; the next show draws it at this place.
    if (PointerDisplay.visibility == 1)
      pointerSprite.draw(PointerDisplay.lastDrawnX, PointerDisplay.lastDrawnY, true);
  }
  PointerDisplay.shape = shape;
}
