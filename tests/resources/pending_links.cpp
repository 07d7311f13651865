// Temporary definitions of what other parts of the program provide, until
// their code is on main. Each block goes when the real one arrives.
#include <cstdint>

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/machine/video_hardware.h"
#include "platform/memory.h"
#include "resources/resource_links.h"

// Video adapter: no memory of its own here, so every address falls through
// to plain system memory (which holds the monochrome console as well).
namespace machine {
VideoHardware::VideoHardware(AdapterKind adapter) : adapter_(adapter) {}
bool VideoHardware::ClaimsAddress(uint32_t) const { return false; }
uint8_t VideoHardware::ReadByte(uint32_t) { return 0; }
void VideoHardware::WriteByte(uint32_t, uint8_t) {}
bool VideoHardware::ClaimsPort(uint16_t) const { return false; }
uint8_t VideoHardware::PortIn(uint16_t) { return 0xFF; }
void VideoHardware::PortOut(uint16_t, uint8_t) {}
void VideoHardware::SetMode(uint8_t mode) { mode_ = mode; }
const uint8_t* VideoHardware::MonoText() const {
  static uint8_t blank[4000] = {};
  return blank;
}
void InstallVideoRom(SystemMemory&, AdapterKind) {}
}  // namespace machine

// Teletype into the 40-column text screen at B800h.
namespace {
uint8_t row = 0, column = 0;
}
void BiosSetVideoMode(uint8_t) {
  row = column = 0;
  for (int i = 0; i < 2000; ++i) PokeWord(0xB800, uint16_t(i * 2), 0x0720);
}
uint8_t BiosGetVideoMode(uint8_t*) { return 3; }
void BiosTeletype(uint8_t c, uint8_t) {
  if (c == '\r') {
    column = 0;
  } else if (c == '\n') {
    ++row;
  } else {
    PokeByte(0xB800, uint16_t((row * 40 + column) * 2), c);
    if (++column == 40) column = 0, ++row;
  }
}
void BiosSetCursorShape(uint8_t, uint8_t) {}

InputResult CurrentInput;
void PollInput() {
  CurrentInput.eventBits = 0;
  if (!BiosKeyWaiting()) return;
  CurrentInput.keyCode = DosReadCharNoEcho();
  CurrentInput.eventBits = kKeyEventBits;
}
