// Temporary definitions of what the demonstration code and the description
// page will provide, until they are on main. All are weak, so the real ones
// take over as soon as they exist.
#define PENDING __attribute__((weak))
#include <cstdint>

PENDING uint8_t* demoBuffer = nullptr;
PENDING uint8_t* demoPosition = nullptr;
PENDING void LoadDemonstration(const char*) {}
PENDING void StopAndSaveRecording() {}
PENDING uint16_t playing = 0;
PENDING uint16_t recording = 0;
PENDING void ShowDescription(int16_t) {}
PENDING void TextLabelTool() {}
