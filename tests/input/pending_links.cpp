// Interim stand-ins for the pointer sprite and the drawing screen's hit
// tests, which are not on main yet. They record what the pointer code asks.
#include "input/pending_links.h"

#include "input/input_links.h"

PendingLinkLog pendingLinks;
uint16_t buttonTracking = 0;

void DrawPointerSprite(int16_t x, int16_t y, bool show) { pendingLinks.draws.push_back({x, y, show}); }
void LoadPointerSprite(int16_t which) { pendingLinks.loads.push_back(which); }
void SetHitPosition() { ++pendingLinks.hitPositions; }
int16_t PointerShapeArea() { return pendingLinks.shapeArea; }

// The video adapter of the machine: only the parts the machine links against.
#include "platform/machine/system_memory.h"
#include "platform/machine/video_hardware.h"

namespace machine {
VideoHardware::VideoHardware(AdapterKind adapter) : adapter_(adapter) {}
bool VideoHardware::ClaimsAddress(uint32_t) const { return false; }
uint8_t VideoHardware::ReadByte(uint32_t) { return 0; }
void VideoHardware::WriteByte(uint32_t, uint8_t) {}
bool VideoHardware::ClaimsPort(uint16_t) const { return false; }
uint8_t VideoHardware::PortIn(uint16_t) { return 0xFF; }
void VideoHardware::PortOut(uint16_t, uint8_t) {}
const uint8_t* VideoHardware::MonoText() const {
  static uint8_t cells[4000];
  return cells;
}
void InstallVideoRom(SystemMemory&, AdapterKind) {}
}  // namespace machine
