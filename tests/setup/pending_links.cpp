// Temporary definitions of what start-up and the file loader will provide:
// the switches and the whole-file loader. Removed as soon as the real ones
// are on main; weak, so that a real definition takes over meanwhile.
#define PENDING __attribute__((weak))
#include "platform/dos_exit.h"
#include "platform/dos_files.h"
#include "setup/setup_links.h"

PENDING ProgramOptions programOptions = {};

PENDING void LoadFile(const char* fileName, uint8_t** block, uint16_t* length) {
  const int handle = DosOpenFile(fileName, DosAccess::kRead);
  if (handle < 0) DosExit(1);
  *length = uint16_t(DosFileLength(handle));
  *block = new uint8_t[*length ? *length : 1];
  DosReadFile(handle, *block, *length);
  DosCloseFile(handle);
}

PENDING void ReleaseNearBlock(void* block) { delete[] static_cast<uint8_t*>(block); }
