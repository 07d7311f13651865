// Temporary definitions of drawing-screen operations that the input poll
// calls and that are not on main yet. They are weak, so the real ones take
// over as soon as they land.
#define PENDING __attribute__((weak))
#include <cstdint>

PENDING void SetHitPosition() {}
PENDING int16_t PointerShapeArea() { return 0; }
PENDING uint16_t buttonTracking = 0;
