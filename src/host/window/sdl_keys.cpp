// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/sdl_keys.h"

#include "host/common/codepage_keys.h"

namespace {

// Printable characters of the layout: SDL key code (the unshifted
// character) to the PC key that types it.
PcKey KeyForCharacter(SDL_Keycode keycode) {
  // The range is checked on the full key code, before it is narrowed to char. SDL marks keys
  // without a character with a high bit, so F1 is 0x4000003A; cut to a char it would pass for ":"
  // (0x3A). Enter, Tab, Esc and Backspace lie below 32 and Delete is 127, so they fall through to
  // the scan code table.
  if (keycode < 32 || keycode > 126) return PcKey::kNone;
  const auto stroke = PcKeyStrokeForChar(char(keycode));
  // Only unshifted characters name a key; "<" on a layout with its own key
  // is not the PC's Shift+comma.
  if (!stroke || stroke->modifiers != 0) return PcKey::kNone;
  return stroke->key;
}

// One row pairs a place on the keyboard with its PC key. Rows are searched from the top and the
// first match wins, so a scan code should stand here once.
struct ScancodeKey {
  SDL_Scancode scancode;
  PcKey key;
};
// Keys that do not type characters, by their place on the keyboard.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, PcKey::kEsc},
    {SDL_SCANCODE_RETURN, PcKey::kEnter},
    {SDL_SCANCODE_TAB, PcKey::kTab},
    {SDL_SCANCODE_BACKSPACE, PcKey::kBackspace},
    {SDL_SCANCODE_SPACE, PcKey::kSpace},
    {SDL_SCANCODE_F1, PcKey::kF1},
    {SDL_SCANCODE_F2, PcKey::kF2},
    {SDL_SCANCODE_F3, PcKey::kF3},
    {SDL_SCANCODE_F4, PcKey::kF4},
    {SDL_SCANCODE_F5, PcKey::kF5},
    {SDL_SCANCODE_F6, PcKey::kF6},
    {SDL_SCANCODE_F7, PcKey::kF7},
    {SDL_SCANCODE_F8, PcKey::kF8},
    {SDL_SCANCODE_F9, PcKey::kF9},
    {SDL_SCANCODE_F10, PcKey::kF10},
    {SDL_SCANCODE_F11, PcKey::kF11},
    {SDL_SCANCODE_F12, PcKey::kF12},
    {SDL_SCANCODE_HOME, PcKey::kHome},
    {SDL_SCANCODE_UP, PcKey::kUp},
    {SDL_SCANCODE_PAGEUP, PcKey::kPgUp},
    {SDL_SCANCODE_LEFT, PcKey::kLeft},
    {SDL_SCANCODE_RIGHT, PcKey::kRight},
    {SDL_SCANCODE_END, PcKey::kEnd},
    {SDL_SCANCODE_DOWN, PcKey::kDown},
    {SDL_SCANCODE_PAGEDOWN, PcKey::kPgDn},
    {SDL_SCANCODE_INSERT, PcKey::kIns},
    {SDL_SCANCODE_DELETE, PcKey::kDel},
    {SDL_SCANCODE_CAPSLOCK, PcKey::kCapsLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, PcKey::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, PcKey::kScrollLock},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::kPadStar},
    {SDL_SCANCODE_KP_MINUS, PcKey::kPadMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::kPadPlus},
    {SDL_SCANCODE_KP_DIVIDE, PcKey::kPadSlash},
    {SDL_SCANCODE_KP_ENTER, PcKey::kPadEnter},
    {SDL_SCANCODE_KP_0, PcKey::kPad0},
    {SDL_SCANCODE_KP_1, PcKey::kPad1},
    {SDL_SCANCODE_KP_2, PcKey::kPad2},
    {SDL_SCANCODE_KP_3, PcKey::kPad3},
    {SDL_SCANCODE_KP_4, PcKey::kPad4},
    {SDL_SCANCODE_KP_5, PcKey::kPad5},
    {SDL_SCANCODE_KP_6, PcKey::kPad6},
    {SDL_SCANCODE_KP_7, PcKey::kPad7},
    {SDL_SCANCODE_KP_8, PcKey::kPad8},
    {SDL_SCANCODE_KP_9, PcKey::kPad9},
    {SDL_SCANCODE_KP_PERIOD, PcKey::kPadPeriod},
    // The physical keys of the main block, for layouts whose key codes are
    // not ASCII (a Cyrillic layout, for example).
    {SDL_SCANCODE_1, PcKey::kDigit1},
    {SDL_SCANCODE_2, PcKey::kDigit2},
    {SDL_SCANCODE_3, PcKey::kDigit3},
    {SDL_SCANCODE_4, PcKey::kDigit4},
    {SDL_SCANCODE_5, PcKey::kDigit5},
    {SDL_SCANCODE_6, PcKey::kDigit6},
    {SDL_SCANCODE_7, PcKey::kDigit7},
    {SDL_SCANCODE_8, PcKey::kDigit8},
    {SDL_SCANCODE_9, PcKey::kDigit9},
    {SDL_SCANCODE_0, PcKey::kDigit0},
    {SDL_SCANCODE_MINUS, PcKey::kMinus},
    {SDL_SCANCODE_EQUALS, PcKey::kEquals},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::kLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::kRightBracket},
    {SDL_SCANCODE_SEMICOLON, PcKey::kSemicolon},
    {SDL_SCANCODE_APOSTROPHE, PcKey::kApostrophe},
    {SDL_SCANCODE_GRAVE, PcKey::kGrave},
    {SDL_SCANCODE_BACKSLASH, PcKey::kBackslash},
    {SDL_SCANCODE_COMMA, PcKey::kComma},
    {SDL_SCANCODE_PERIOD, PcKey::kPeriod},
    {SDL_SCANCODE_SLASH, PcKey::kSlash},
    {SDL_SCANCODE_Q, PcKey::kQ},
    {SDL_SCANCODE_W, PcKey::kW},
    {SDL_SCANCODE_E, PcKey::kE},
    {SDL_SCANCODE_R, PcKey::kR},
    {SDL_SCANCODE_T, PcKey::kT},
    {SDL_SCANCODE_Y, PcKey::kY},
    {SDL_SCANCODE_U, PcKey::kU},
    {SDL_SCANCODE_I, PcKey::kI},
    {SDL_SCANCODE_O, PcKey::kO},
    {SDL_SCANCODE_P, PcKey::kP},
    {SDL_SCANCODE_A, PcKey::kA},
    {SDL_SCANCODE_S, PcKey::kS},
    {SDL_SCANCODE_D, PcKey::kD},
    {SDL_SCANCODE_F, PcKey::kF},
    {SDL_SCANCODE_G, PcKey::kG},
    {SDL_SCANCODE_H, PcKey::kH},
    {SDL_SCANCODE_J, PcKey::kJ},
    {SDL_SCANCODE_K, PcKey::kK},
    {SDL_SCANCODE_L, PcKey::kL},
    {SDL_SCANCODE_Z, PcKey::kZ},
    {SDL_SCANCODE_X, PcKey::kX},
    {SDL_SCANCODE_C, PcKey::kC},
    {SDL_SCANCODE_V, PcKey::kV},
    {SDL_SCANCODE_B, PcKey::kB},
    {SDL_SCANCODE_N, PcKey::kN},
    {SDL_SCANCODE_M, PcKey::kM},
};

// Relies on SDL numbering these scan codes in one run, 84 (divide) to 99 (period), with the
// digits, Enter and the other operators between. Keypad keys beyond the run, such as KP_EQUALS
// (103), have no row in the table and end as kNone.
bool IsKeypad(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

PcKey PcKeyForSdl(SDL_Keycode keycode, SDL_Scancode scancode) {
  // The keypad is found by place: its key codes depend on Num Lock.
  if (!IsKeypad(scancode)) {
    // The character goes first, so that the layout decides: on a French keyboard the key at
    // SDL_SCANCODE_Q has the key code "a", and the kQ row is reached only if "a" names no key. A
    // Cyrillic key there has a code above 126, gets kNone here and becomes kQ by its place.
    const PcKey byCharacter = KeyForCharacter(keycode);
    if (byCharacter != PcKey::kNone) return byCharacter;
  }
  // Shift, Ctrl and Alt have no row and come out as kNone; their state travels in HeldFlagsForSdl
  // instead.
  for (const ScancodeKey& entry : kScancodeKeys)
    if (entry.scancode == scancode) return entry.key;
  return PcKey::kNone;
}

// The two Shift keys keep separate bits, while KMOD_CTRL and KMOD_ALT cover both sides, so left
// and right share one bit. Right Alt therefore sets kAltHeld too.
uint8_t HeldFlagsForSdl(uint16_t mod) {
  uint8_t flags = 0;
  if (mod & KMOD_RSHIFT) flags |= kRightShiftHeld;
  if (mod & KMOD_LSHIFT) flags |= kLeftShiftHeld;
  if (mod & KMOD_CTRL) flags |= kCtrlHeld;
  if (mod & KMOD_ALT) flags |= kAltHeld;
  return flags;
}

// These SDL bits tell whether a lock is switched on, not whether its key is down.
uint8_t LockFlagsForSdl(uint16_t mod) {
  uint8_t flags = 0;
  if (mod & KMOD_SCROLL) flags |= kScrollLockOn;
  if (mod & KMOD_NUM) flags |= kNumLockOn;
  if (mod & KMOD_CAPS) flags |= kCapsLockOn;
  return flags;
}

std::optional<PcKeyCode> PcLetterForSdl(SDL_Keycode keycode, uint16_t sdlModifiers, uint16_t codePage) {
  // ASCII is left to PcKeyForSdl. The mask test keeps out keys without a character, whose large
  // codes would otherwise pass as letters.
  if (keycode < 0x80 || (keycode & SDLK_SCANCODE_MASK) || (sdlModifiers & (KMOD_CTRL | KMOD_ALT)))
    return std::nullopt;
  // Shift and Caps Lock cancel each other: for 0xE9 (é), either one alone asks for the capital,
  // both together give the small letter again.
  const bool capital = ((sdlModifiers & KMOD_SHIFT) != 0) != ((sdlModifiers & KMOD_CAPS) != 0);
  const char32_t letter = char32_t(keycode);
  return PcKeyCodeForLetter(capital ? CapitalLetter(letter) : letter, codePage);
}

std::optional<PcKeyCode> PcLetterForSdlText(const char* text, uint16_t sdlModifiers, uint16_t codePage) {
  // AltGr arrives as right Alt or as KMOD_MODE, depending on the system.
  const bool altGr = (sdlModifiers & (KMOD_RALT | KMOD_MODE)) != 0;
  // Ctrl is forgiven only beside AltGr: left Ctrl with right Alt passes, left Ctrl alone does not.
  // Left Alt refuses the text even when AltGr is held as well.
  if (!text || (sdlModifiers & KMOD_LALT) || ((sdlModifiers & KMOD_CTRL) && !altGr)) return std::nullopt;
  const char32_t letter = OnlyUtf8Letter(text);
  if (!letter) return std::nullopt;
  // Unlike in PcLetterForSdl, no capital is made here, since the text event already carries the
  // effect of Shift and Caps Lock.
  return PcKeyCodeForLetter(letter, codePage);
}
