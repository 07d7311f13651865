// Temporary definitions of what the drawing screen, colouring and demonstration
// code will provide, until it is on main. All are weak, so the real ones
// take over as soon as they exist.
#define PENDING __attribute__((weak))
#include <cstdint>

#include "picture/picture_links.h"
#include "platform/bios_video.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"
#include "resources/memory_blocks.h"

PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) { demoBuffer = static_cast<uint8_t*>(AllocateFarBlock(16)); }

PENDING void DrawPointerSprite(int16_t, int16_t, bool) {}
PENDING void LoadPointerSprite(int16_t) {}
PENDING void SetHitPosition() {}
PENDING int16_t PointerShapeArea() { return 0; }
PENDING uint16_t buttonTracking = 0;

// The video BIOS: mode set and teletype, without drawing text.
PENDING void BiosSetVideoMode(uint8_t mode) { CurrentMachine().video.SetMode(mode); }
PENDING void BiosTeletype(uint8_t, uint8_t) {}

// What the Erase command takes from the picture loader and the question
// boxes under its own names.
PENDING int16_t loadedKind = 0;
PENDING bool AskErase() { return false; }
