// Temporary definitions of the text side of the video BIOS, until it is on
// main. They are weak, so the real ones take over as soon as they exist.
#define PENDING __attribute__((weak))
#include <cstdint>

#include "platform/bios_video.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"

namespace {
machine::VideoHardware& Video() { return CurrentMachine().video; }
}  // namespace

PENDING void BiosSetVideoMode(uint8_t mode) {
  Video().SetMode(mode);
  Video().cursorRow = Video().cursorColumn = 0;
}
PENDING uint8_t BiosGetVideoMode(uint8_t*) { return Video().Mode(); }
PENDING void BiosSetCursorShape(uint8_t start, uint8_t end) {
  Video().cursorStart = start;
  Video().cursorEnd = end;
}
// Teletype on the 40-column text screen at B800h.
PENDING void BiosTeletype(uint8_t c, uint8_t) {
  machine::VideoHardware& v = Video();
  if (c == '\r') {
    v.cursorColumn = 0;
  } else if (c == '\n') {
    ++v.cursorRow;
  } else {
    CurrentMachine().WriteByte(0xB8000 + uint32_t(v.cursorRow * 40 + v.cursorColumn) * 2, c);
    if (++v.cursorColumn == 40) v.cursorColumn = 0, ++v.cursorRow;
  }
}

// The pointer sprite and the drawing screen's hit tests, which the input
// poll calls: nothing to draw in these tests.
PENDING void DrawPointerSprite(int16_t, int16_t, bool) {}
PENDING void LoadPointerSprite(int16_t) {}
PENDING void SetHitPosition() {}
PENDING int16_t PointerShapeArea() { return 0; }
PENDING uint16_t buttonTracking = 0;
