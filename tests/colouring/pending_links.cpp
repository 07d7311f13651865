// Temporary weak definitions of the drawing screen's pieces that the
// colouring code reaches, until that code is on main. The real ones take
// over as soon as they are linked.
#define PENDING __attribute__((weak))
#include <cstdint>

#include "input/input_links.h"
#include "platform/bios_keyboard.h"

// The Erase question, answered with the keyboard as the real box takes it:
// "y" or "Y" for Yes, any other key for No.
PENDING bool AskErase() {
  const uint8_t key = uint8_t(BiosReadKey() & 0xFF);
  return key == 'y' || key == 'Y';
}

// The drawing screen's hit tests, used by the pointer update.
PENDING uint16_t buttonTracking = 0;
PENDING void SetHitPosition() {}
PENDING int16_t PointerShapeArea() { return 0; }

// Demonstrations, which the picture loader reaches only with /DEMO.
PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) {}
