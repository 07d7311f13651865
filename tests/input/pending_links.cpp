// Interim stand-ins for the pointer sprite and the drawing screen's hit
// tests, which are not on main yet. They record what the pointer code asks.
#include "input/pending_links.h"

#include "input/input_links.h"

PendingLinkLog pendingLinks;
uint16_t buttonTracking = 0;

void DrawPointerSprite(int16_t x, int16_t y, bool show) { pendingLinks.draws.push_back({x, y, show}); }
void LoadPointerSprite(int16_t which) { pendingLinks.loads.push_back(which); }
void SetHitPosition() { ++pendingLinks.hitPositions; }
int16_t PointerShapeArea() { return pendingLinks.shapeArea; }


// The demonstration hook switches Mix off through the palette code, which
// would bring the real sprite code in beside the stand-ins above.
uint16_t mixSwitch = 0;
void ToggleMix() { mixSwitch = uint16_t(1 - mixSwitch); }
