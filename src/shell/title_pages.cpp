// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/title_pages.h"

#include <cstdint>

#include "graphics/display_mode.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "resources/file_loader.h"
#include "setup/setup_run.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "sound/speaker.h"

namespace {

enum class PageAnswer { kReturn, kEscape };

// Reads keys until Return or Esc; others sound the error tone, an extended
// key twice (its 0 and its scan code are two reads).
PageAnswer WaitForReturnOrEsc() {
  for (;;) {
    const uint8_t key = DosReadCharNoEcho();
    if (key == 13) return PageAnswer::kReturn;
    if (key == 27) return PageAnswer::kEscape;
    PlayErrorTone();
  }
}
// The title file while its pages show; the program's exit releases it
// when the window closes on a page.
uint8_t*& text = shellState.titleText;
}  // namespace

void ReleaseTitlePages() {
  ReleaseNearBlock(text);
  text = nullptr;
}

void ShowTitlePages(const char* fileName) {
  ReleaseTitlePages();
  uint16_t length = 0;
  LoadFile(fileName, &text, &length);
  uint16_t at = 0;
  for (;;) {
    SetVideoMode(kBiosModeText40);
    BiosSetCursorShape(0x20, 0x20);
    uint8_t marker = 0;
    bool wrote = false;
    while (at < length) {
      const uint8_t c = text[at++];
      if (c == '~' || c == '|' || c == '^') {
        marker = c;
        break;
      }
      BiosTeletype(c);
      wrote = true;
    }
    // The text ran out without a marker: an empty page leaves at once, a
    // written one waits like the last page.
    if (marker == 0) marker = wrote ? '|' : '^';
    if (marker == '^') break;
    const PageAnswer answer = WaitForReturnOrEsc();
    if (answer == PageAnswer::kEscape) {
      ReleaseTitlePages();
      RunSetup(0);
      RestartStartup();
    }
    if (marker == '|') break;
  }
  ReleaseTitlePages();
}
