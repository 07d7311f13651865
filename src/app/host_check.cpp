/*
 * Polls the emulated keyboard in a loop, repaints the whole text screen with the codes and colour
 * of each key, and leaves through DosExit on Esc or when the host asks to quit.
 */
#include "app/host_check.h"

#include <cstdio>

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/platform_context.h"

namespace {

// The whole text screen in background colour (character code & 7), with
// the last key's AX in its top line.
void ShowScreen(uint8_t background, const char* line) {
  // Key 0x1E61 gives background 1 and so attribute 0x1F.
  const uint8_t attribute = uint8_t((background << 4) | 0x0F);
  BiosSetCursorPosition(0, 0);
  BiosWriteCharAttr(' ', attribute, 40 * 25);
  for (uint8_t column = 0; line[column] && column < 40; ++column) {
    // Writing a character leaves the BIOS cursor where it is, so it is placed anew for each one.
    BiosSetCursorPosition(0, column);
    BiosWriteCharAttr(uint8_t(line[column]), attribute, 1);
  }
}

}  // namespace

void RunHostCheck() {
  BiosSetVideoMode(0x01);
  BiosSetCursorShape(0x20, 0x20);
  ShowScreen(0, "Host check: press keys, Esc ends");
  while (!HostQuitRequested()) {
    if (!BiosKeyWaiting()) continue;
    const uint16_t key = BiosReadKey();
    if ((key & 0xFF) == 27) break;
    char line[41];
    std::snprintf(line, sizeof line, "key %04X flags %02X", unsigned(key), unsigned(BiosShiftFlags()));
    ShowScreen(uint8_t(key & 7), line);
  }
  DosExit(0);
}
