// Temporary definitions of operations that other subsystems provide and
// that are not on main yet. Each block goes as soon as the real one lands.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios_video.h"
#include "platform/dos_files.h"
#include "platform/machine/video_hardware.h"
#include "print_test_links.h"

// --- Resource files: whole-file loads and the picture catalogue. ---------
PendingResources pendingResources;

void LoadFile(const char* fileName, uint8_t** block, uint16_t* length) {
  pendingResources.loads.push_back((pendingResources.archiveMode ? pendingResources.archiveName + ":" : "") +
                                   fileName);
  const int handle = DosOpenFile(fileName, DosAccess::kRead);
  if (handle < 0) throw PendingLoadFailed{fileName};
  *length = uint16_t(DosFileLength(handle));
  *block = new uint8_t[*length + 1];
  DosReadFile(handle, *block, *length);
  DosCloseFile(handle);
}

void SetArchiveMode(int16_t mode, const char* archiveName) {
  pendingResources.archiveMode = mode;
  if (mode == 1) pendingResources.archiveName = archiveName;
}

void ReleaseNearBlock(void* block) { delete[] static_cast<uint8_t*>(block); }
const char* CurrentPictureFileName() { return pendingResources.pictureFileName.c_str(); }
const char* CatalogArchiveName() { return pendingResources.archiveFileName.c_str(); }

// --- Video: mode 13h memory at A000h and the BIOS mode and read-dot calls. --
namespace {
uint8_t pendingMode = 3;
std::vector<uint8_t> pendingVram(65536);
uint8_t pendingMono[80 * 25 * 2];
}  // namespace

namespace machine {
VideoHardware::VideoHardware(AdapterKind adapter) : adapter_(adapter) {}
bool VideoHardware::ClaimsAddress(uint32_t linear) const { return linear >= 0xA0000 && linear < 0xB0000; }
uint8_t VideoHardware::ReadByte(uint32_t linear) { return pendingVram[linear - 0xA0000]; }
void VideoHardware::WriteByte(uint32_t linear, uint8_t value) { pendingVram[linear - 0xA0000] = value; }
bool VideoHardware::ClaimsPort(uint16_t) const { return false; }
uint8_t VideoHardware::PortIn(uint16_t) { return 0xFF; }
void VideoHardware::PortOut(uint16_t, uint8_t) {}
const uint8_t* VideoHardware::MonoText() const { return pendingMono; }
void InstallVideoRom(SystemMemory&, AdapterKind) {}
}  // namespace machine

void BiosSetVideoMode(uint8_t mode) {
  pendingMode = mode;
  std::fill(pendingVram.begin(), pendingVram.end(), 0);
}
uint8_t BiosGetVideoMode(uint8_t* activePage) {
  if (activePage) *activePage = 0;
  return pendingMode;
}
uint8_t BiosReadDot(uint16_t column, uint16_t row) {
  return pendingMode == 0x13 && column < 320 && row < 200 ? pendingVram[row * 320u + column] : 0;
}

// --- Setup record: the record in memory. -----------------------------------
#include "setup/setup_record.h"
SetupParams setupParams;
