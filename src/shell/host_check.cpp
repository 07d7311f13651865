// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/host_check.h"

#include <cstdio>

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/memory.h"
#include "platform/mouse_driver.h"
#include "platform/platform_context.h"
#include "platform/ports.h"
#include "shell/shell_state.h"
#include "sound/speaker.h"

namespace {

// The whole text screen in background colour (character code & 7), with
// the last key's AX in its top line.
void ShowScreen(uint8_t background, const char* line) {
  const uint8_t attribute = uint8_t((background << 4) | 0x0F);
  BiosSetCursorPosition(0, 0);
  BiosWriteCharAttr(' ', attribute, 40 * 25);
  for (uint8_t column = 0; line[column] && column < 40; ++column) {
    BiosSetCursorPosition(0, column);
    BiosWriteCharAttr(uint8_t(line[column]), attribute, 1);
  }
}

// The same line in the first row of the monochrome console at B000h.
void ShowOnConsole(const char* line) {
  for (uint16_t column = 0; column < 80; ++column) {
    const char c = *line ? *line++ : ' ';
    PokeWord(0xB000, uint16_t(column * 2), uint16_t(0x0700 | uint8_t(c)));
  }
}

HostCheckPress& lastPress = shellState.lastPress;

void OnPress(uint16_t, uint16_t buttons, uint16_t x, uint16_t y) { lastPress = {x, y, buttons, true}; }

void Show(uint8_t background, const char* line) {
  ShowScreen(background, line);
  ShowOnConsole(line);
}

}  // namespace

void RunHostCheck() {
  BiosSetVideoMode(kBiosModeText40);
  BiosSetCursorShape(0x20, 0x20);
  ShowScreen(0, "Host check: press keys, Esc ends");
  uint16_t status = 0, buttons = 0;
  MouseReset(&status, &buttons);
  // Left, right and middle presses.
  if (status == 0xFFFF) MouseSetEventHandler(0x02 | 0x08 | 0x20, &OnPress);
  char line[41];
  uint8_t stickButtons = 0;
  // A closing window ends the check as Esc does.
  SetQuitHandler(+[] { DosExit(0); });
  for (;;) {
    // Game-port buttons read 0 while held: A1, A2, B1, B2 in bits 4..7.
    const uint8_t held = uint8_t(~PortIn(0x201) >> 4) & 0x0F;
    if (held != stickButtons) {
      stickButtons = held;
      std::snprintf(line, sizeof line, "joystick buttons %X", unsigned(held));
      Show(2, line);
    }
    if (lastPress.fresh) {
      lastPress.fresh = false;
      std::snprintf(line, sizeof line, "press %u %u buttons %u", unsigned(lastPress.x), unsigned(lastPress.y),
                    unsigned(lastPress.buttons));
      Show(4, line);
    }
    if (!BiosKeyWaiting()) continue;
    const uint16_t key = BiosReadKey();
    if ((key & 0xFF) == 27) break;
    std::snprintf(line, sizeof line, "key %04X flags %02X", unsigned(key), unsigned(BiosShiftFlags()));
    Show(uint8_t(key & 7), line);
    if ((key & 0xFF) == ' ') PlayClick();
  }
  DosExit(0);
}
