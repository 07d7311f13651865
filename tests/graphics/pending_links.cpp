// Temporary definitions of video BIOS services that main does not have yet;
// removed as soon as the platform's own arrive.
#include "platform/bios_video.h"
#include "platform/platform_state.h"

using platform_detail::M;

void BiosSetVideoMode(uint8_t mode) { M().video.SetMode(mode); }

uint8_t BiosGetVideoMode(uint8_t* activePage) {
  // A caller that does not need the page may pass null.
  if (activePage) *activePage = 0;
  return M().video.Mode();
}

void BiosSetDacBlock(uint16_t first, uint16_t count, const uint8_t* rgbTriples) {
  M().video.SetDac(first, count, rgbTriples);
}

uint8_t BiosFunctionalityState(uint8_t buffer[64]) {
  // Any value other than 1Bh tells the caller that the service is absent.
  if (M().config().adapter != machine::AdapterKind::kVga) return 0x12;
  // The buffer starts with a far pointer to the functionality table: offset, then segment, low
  // bytes first. The other 60 bytes are left untouched.
  buffer[0] = uint8_t(machine::kFunctionalityTable.offset);
  buffer[1] = uint8_t(machine::kFunctionalityTable.offset >> 8);
  buffer[2] = uint8_t(machine::kFunctionalityTable.segment);
  buffer[3] = uint8_t(machine::kFunctionalityTable.segment >> 8);
  return 0x1B;
}

void BiosEgaInformation(uint8_t* bl, uint8_t* bh) {
  const machine::AdapterKind a = M().config().adapter;
  // Returns with both outputs untouched, so a caller has to preset them to notice that no EGA
  // answered.
  if (a != machine::AdapterKind::kEga && a != machine::AdapterKind::kEgaMono && a != machine::AdapterKind::kVga) return;
  *bl = 0x03;
  *bh = a == machine::AdapterKind::kEgaMono ? 1 : 0;
}
