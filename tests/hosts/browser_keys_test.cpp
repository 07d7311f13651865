// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's key events (KeyboardEvent.code, .key and modifiers) as
// BIOS keyboard entries and shift flags.
#include "host/web/browser_keys.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kIgnored = 0xFFFF;

uint16_t Ax(std::optional<PcKeyCode> code) {
  return code ? uint16_t(code->scan << 8 | code->ascii) : kIgnored;
}

TEST(BrowserKeys, KeyEventsBecomePcCodes) {
  struct Case {
    const char* code;
    const char* key;
    uint16_t modifiers;
    uint16_t ax;
  };
  const Case cases[] = {
      {"KeyA", "a", 0, 0x1E61},
      {"KeyA", "A", kBrowserShift, 0x1E41},
      {"KeyA", "A", kBrowserCapsLock, 0x1E41},  // the browser applied Caps Lock
      {"KeyQ", "a", 0, 0x1E61},                 // a French layout types "a" there
      {"Digit1", "!", kBrowserShift, 0x0221},
      {"IntlBackslash", "<", 0, 0x333C},              // "<" on a key of its own is Shift+comma
      {"KeyP", "p", kBrowserAlt, 0x1900},             // Alt: by place
      {"KeyE", "\xE2\x82\xAC", kBrowserAlt, 0x1200},  // a layout's Alt character
      {"KeyC", "c", kBrowserCtrl, 0x2E03},
      {"Enter", "Enter", 0, 0x1C0D},
      {"Escape", "Escape", 0, 0x011B},
      {"Tab", "Tab", kBrowserShift, 0x0F00},
      {"ArrowUp", "ArrowUp", 0, 0x4800},
      {"ArrowUp", "ArrowUp", kBrowserCtrl, 0x8D00},
      {"F5", "F5", 0, 0x3F00},
      {"Numpad7", "7", kBrowserNumLock, 0x4737},  // the keypad by place, Num Lock decides
      {"Numpad7", "Home", 0, 0x4700},
      {"Digit1", "1", kBrowserCtrl, kIgnored},  // the BIOS ignores Ctrl+1
      {"MetaLeft", "Meta", 0, kIgnored},
      {"", "x", 0, 0x2D78},  // typed on the system keyboard: no code
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ax(PcKeyCodeForBrowser(c.code, c.key, c.modifiers)), c.ax) << c.code << " " << c.key;
}

TEST(BrowserKeys, ShiftFlagsByte) {
  EXPECT_EQ(ShiftFlagsForBrowser(0), 0x00);
  EXPECT_EQ(ShiftFlagsForBrowser(kBrowserShift | kBrowserRightShift), 0x01);
  EXPECT_EQ(ShiftFlagsForBrowser(kBrowserShift), 0x02);  // a side unknown counts as left
  EXPECT_EQ(ShiftFlagsForBrowser(kBrowserShift | kBrowserLeftShift | kBrowserCtrl), 0x06);
  EXPECT_EQ(ShiftFlagsForBrowser(kBrowserAlt | kBrowserNumLock | kBrowserCapsLock | kBrowserScrollLock),
            0x78);
}

}  // namespace
