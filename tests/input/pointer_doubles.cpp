// Test doubles for the pointer sprite and the drawing screen's hit tests:
// they record what the pointer code asks, so the pointer logic is checked
// on its own, without the sprite drawing or the screen layout.
#include "input/pointer_doubles.h"

#include "input/input_links.h"

PointerDoubleLog pointerDoubles;
uint16_t buttonTracking = 0;

void DrawPointerSprite(int16_t x, int16_t y, bool show) { pointerDoubles.draws.push_back({x, y, show}); }
void LoadPointerSprite(int16_t which) { pointerDoubles.loads.push_back(which); }
void SetHitPosition() { ++pointerDoubles.hitPositions; }
int16_t PointerShapeArea() { return pointerDoubles.shapeArea; }

// The demonstration hook switches Mix off through the palette code, which
// would bring the real sprite code in beside the stand-ins above.
uint16_t mixSwitch = 0;
void ToggleMix() { mixSwitch = uint16_t(1 - mixSwitch); }
