// Temporary weak definitions of the demonstration pieces that the picture
// loader reaches, until that code is on main. The real ones take over as
// soon as they are linked.
#define PENDING __attribute__((weak))
#include <cstdint>

PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) {}
