#include "input/pointer.h"

#include "input/input_links.h"

InputResult CurrentInput;
PointerDisplayState PointerDisplay = {-1, -1, kShapeNone, 0};

int16_t ClampPointerX(int x) {
  return int16_t(x < kPointerMinX ? kPointerMinX : x > kPointerMaxX ? kPointerMaxX : x);
}

int16_t ClampPointerY(int y) {
  return int16_t(y < kPointerMinY ? kPointerMinY : y > kPointerMaxY ? kPointerMaxY : y);
}

// Showing redraws at the last drawn place, as UpdatePointer (true) does; kept
// here so that drawing code needs only the sprite routines.
void ShowPointer() {
  ++PointerDisplay.visibility;
  if (PointerDisplay.visibility == 1)
    DrawPointerSprite(PointerDisplay.lastDrawnX, PointerDisplay.lastDrawnY, true);
}

void HidePointer() {
  --PointerDisplay.visibility;
  if (PointerDisplay.visibility == 0) DrawPointerSprite(0, 0, false);
}

void SetPointerVisibility(int16_t count) { PointerDisplay.visibility = count; }
