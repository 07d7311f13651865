// Temporary definitions of what other parts of the project will provide:
// the start-up switches, the file loader and the text-mode side of the
// video BIOS. Removed as soon as the
// real ones are on main. All are weak, so a real definition takes over.
#define PENDING __attribute__((weak))
#include <cstring>
#include <vector>

#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/dos_files.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"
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


namespace {
machine::VideoHardware& Video() { return CurrentMachine().video; }
void PutCell(int row, int column, uint8_t c, uint8_t a) {
  CurrentMachine().WriteByte(0xB8000 + uint32_t(row * 40 + column) * 2, c);
  CurrentMachine().WriteByte(0xB8000 + uint32_t(row * 40 + column) * 2 + 1, a);
}
}  // namespace

PENDING void BiosSetVideoMode(uint8_t mode) {
  Video().SetMode(mode);
  Video().cursorRow = Video().cursorColumn = 0;
}
PENDING uint8_t BiosGetVideoMode(uint8_t* page) {
  if (page) *page = 0;
  return Video().Mode();
}
PENDING void BiosSetDacBlock(uint16_t, uint16_t, const uint8_t*) {}
PENDING uint8_t BiosFunctionalityState(uint8_t*) { return 0; }
PENDING void BiosEgaInformation(uint8_t*, uint8_t*) {}
PENDING void BiosSetCursorShape(uint8_t s, uint8_t e) {
  Video().cursorStart = s;
  Video().cursorEnd = e;
}
PENDING void BiosSetCursorPosition(uint8_t row, uint8_t column) {
  Video().cursorRow = row;
  Video().cursorColumn = column;
}
PENDING void BiosGetCursorPosition(uint8_t* row, uint8_t* column) {
  *row = Video().cursorRow;
  *column = Video().cursorColumn;
}
PENDING void BiosWriteCharAttr(uint8_t c, uint8_t a, uint16_t count) {
  int cell = Video().cursorRow * 40 + Video().cursorColumn;
  for (uint16_t i = 0; i < count && cell < 1000; ++i, ++cell) PutCell(cell / 40, cell % 40, c, a);
}
PENDING void BiosTeletype(uint8_t c, uint8_t) {
  auto& v = Video();
  if (c == '\r') {
    v.cursorColumn = 0;
  } else if (c == '\n') {
    ++v.cursorRow;
  } else if (c == 8) {
    if (v.cursorColumn) --v.cursorColumn;
  } else if (c != 7) {
    const uint8_t attr =
        CurrentMachine().ReadByte(0xB8000 + uint32_t(v.cursorRow * 40 + v.cursorColumn) * 2 + 1);
    PutCell(v.cursorRow, v.cursorColumn, c, attr);
    if (++v.cursorColumn == 40) {
      v.cursorColumn = 0;
      ++v.cursorRow;
    }
  }
  if (v.cursorRow == 25) {
    v.cursorRow = 24;
    for (int cell = 0; cell < 960; ++cell) {
      PutCell(cell / 40, cell % 40, CurrentMachine().ReadByte(0xB8000 + uint32_t(cell + 40) * 2),
              CurrentMachine().ReadByte(0xB8000 + uint32_t(cell + 40) * 2 + 1));
    }
    for (int col = 0; col < 40; ++col) PutCell(24, col, ' ', 0x07);
  }
}
PENDING uint8_t BiosReadDot(uint16_t, uint16_t) { return 0; }
