// Temporary definitions of what the demonstration and description-page code
// will provide, until it is on main. All are weak, so the real ones take
// over as soon as they exist. Nothing plays or records here.
#define PENDING __attribute__((weak))
#include <cstdint>

#include "picture/picture_links.h"
#include "resources/catalog_links.h"
#include "screen/screen_links.h"

PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) {}
PENDING void StopAndSaveRecording() {}
PENDING uint16_t playing = 0;
PENDING uint16_t recording = 0;
PENDING void ShowDescription(int16_t) {}
PENDING void TextLabelTool() {}
