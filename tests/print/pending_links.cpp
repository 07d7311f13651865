// Temporary definitions of the demonstration and description-page code that
// the drawing screen calls and that is not on main yet. Weak, so the real
// ones take over as soon as they land.
#define PENDING __attribute__((weak))
#include <cstdint>

PENDING uint16_t playing = 0;
PENDING uint16_t recording = 0;
PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) {}
PENDING void StopAndSaveRecording() {}
PENDING void ShowDescription(int16_t) {}
PENDING void TextLabelTool() {}
