// Temporary definitions of what the input poll takes from the drawing screen,
// which is not on main yet (the file loader's key wait reaches the poll).
// Weak, so the real ones take over as soon as they exist.
#define PENDING __attribute__((weak))
#include <cstdint>

#include "input/input_links.h"

PENDING void SetHitPosition() {}
PENDING int16_t PointerShapeArea() { return 0; }
PENDING uint16_t buttonTracking = 0;
