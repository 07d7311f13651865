#pragma once
// Browser keyboard events onto the PC keyboard of pc_keys.h, as the web
// page reports them: KeyboardEvent.code (the physical key), .key (what the
// layout types) and the modifier states.
#include <optional>
#include <string_view>

#include "host/common/pc_keys.h"

// Modifier and lock states of a browser key event.
enum BrowserModifier : uint16_t {
  kBrowserShift = 1,
  kBrowserCtrl = 2,
  kBrowserAlt = 4,
  kBrowserCapsLock = 8,
  kBrowserNumLock = 16,
  kBrowserScrollLock = 32,
  kBrowserLeftShift = 64,
  kBrowserRightShift = 128,
};

// The PC key at a KeyboardEvent.code ("KeyA", "Digit1", "ArrowUp",
// "Numpad7"); kNone for keys the PC keyboard lacks.
PcKey PcKeyForBrowserCode(std::string_view code);
// The BIOS entry for a key press. A printable character typed without Ctrl
// or Alt is taken as the layout typed it (`key`), everything else by its
// place on the keyboard (`code`).
// A letter outside ASCII (`key` in UTF-8) that `codePage` has is stored as
// its byte with scan code 0 (not with Alt alone, which takes the key by
// place, as does a letter the code page lacks).
std::optional<PcKeyCode> PcKeyCodeForBrowser(std::string_view code, std::string_view key, uint16_t modifiers,
                                             uint16_t codePage = 437);
// The BIOS shift-flags byte (0040:0017) for the modifier states: bit 0 right
// Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll Lock, 5 Num Lock, 6 Caps Lock.
uint8_t ShiftFlagsForBrowser(uint16_t modifiers);
