/*
 * Turns a browser's key press into the entry a PC keyboard would have stored, and its modifier
 * bits into the BIOS shift flags. A press is tried in up to three ways: as the ASCII character the
 * layout typed, as a letter of the code page, and last by the key's place, looked up in a fixed
 * table. The order matters, since the first way that finds a match decides and the later ones are
 * not asked. Nothing is kept between calls.
 */
#include "host/web/browser_keys.h"

#include "host/common/codepage_keys.h"

namespace {

// Two names may share a PC key, as Backslash and IntlBackslash do, but a name should stand only
// once: the search stops at its first match.
struct CodeKey {
  std::string_view code;
  PcKey key;
};
// KeyboardEvent.code names of the keys a PC keyboard has.
constexpr CodeKey kCodeKeys[] = {
    {"Escape", PcKey::kEsc},
    {"Digit1", PcKey::kDigit1},
    {"Digit2", PcKey::kDigit2},
    {"Digit3", PcKey::kDigit3},
    {"Digit4", PcKey::kDigit4},
    {"Digit5", PcKey::kDigit5},
    {"Digit6", PcKey::kDigit6},
    {"Digit7", PcKey::kDigit7},
    {"Digit8", PcKey::kDigit8},
    {"Digit9", PcKey::kDigit9},
    {"Digit0", PcKey::kDigit0},
    {"Minus", PcKey::kMinus},
    {"Equal", PcKey::kEquals},
    {"Backspace", PcKey::kBackspace},
    {"Tab", PcKey::kTab},
    {"KeyQ", PcKey::kQ},
    {"KeyW", PcKey::kW},
    {"KeyE", PcKey::kE},
    {"KeyR", PcKey::kR},
    {"KeyT", PcKey::kT},
    {"KeyY", PcKey::kY},
    {"KeyU", PcKey::kU},
    {"KeyI", PcKey::kI},
    {"KeyO", PcKey::kO},
    {"KeyP", PcKey::kP},
    {"BracketLeft", PcKey::kLeftBracket},
    {"BracketRight", PcKey::kRightBracket},
    {"Enter", PcKey::kEnter},
    {"KeyA", PcKey::kA},
    {"KeyS", PcKey::kS},
    {"KeyD", PcKey::kD},
    {"KeyF", PcKey::kF},
    {"KeyG", PcKey::kG},
    {"KeyH", PcKey::kH},
    {"KeyJ", PcKey::kJ},
    {"KeyK", PcKey::kK},
    {"KeyL", PcKey::kL},
    {"Semicolon", PcKey::kSemicolon},
    {"Quote", PcKey::kApostrophe},
    {"Backquote", PcKey::kGrave},
    {"Backslash", PcKey::kBackslash},
    {"IntlBackslash", PcKey::kBackslash},
    {"KeyZ", PcKey::kZ},
    {"KeyX", PcKey::kX},
    {"KeyC", PcKey::kC},
    {"KeyV", PcKey::kV},
    {"KeyB", PcKey::kB},
    {"KeyN", PcKey::kN},
    {"KeyM", PcKey::kM},
    {"Comma", PcKey::kComma},
    {"Period", PcKey::kPeriod},
    {"Slash", PcKey::kSlash},
    {"Space", PcKey::kSpace},
    {"F1", PcKey::kF1},
    {"F2", PcKey::kF2},
    {"F3", PcKey::kF3},
    {"F4", PcKey::kF4},
    {"F5", PcKey::kF5},
    {"F6", PcKey::kF6},
    {"F7", PcKey::kF7},
    {"F8", PcKey::kF8},
    {"F9", PcKey::kF9},
    {"F10", PcKey::kF10},
    {"F11", PcKey::kF11},
    {"F12", PcKey::kF12},
    {"Home", PcKey::kHome},
    {"ArrowUp", PcKey::kUp},
    {"PageUp", PcKey::kPgUp},
    {"ArrowLeft", PcKey::kLeft},
    {"ArrowRight", PcKey::kRight},
    {"End", PcKey::kEnd},
    {"ArrowDown", PcKey::kDown},
    {"PageDown", PcKey::kPgDn},
    {"Insert", PcKey::kIns},
    {"Delete", PcKey::kDel},
    {"NumpadMultiply", PcKey::kPadStar},
    {"NumpadSubtract", PcKey::kPadMinus},
    {"NumpadAdd", PcKey::kPadPlus},
    {"NumpadDivide", PcKey::kPadSlash},
    {"NumpadEnter", PcKey::kPadEnter},
    {"Numpad0", PcKey::kPad0},
    {"Numpad1", PcKey::kPad1},
    {"Numpad2", PcKey::kPad2},
    {"Numpad3", PcKey::kPad3},
    {"Numpad4", PcKey::kPad4},
    {"Numpad5", PcKey::kPad5},
    {"Numpad6", PcKey::kPad6},
    {"Numpad7", PcKey::kPad7},
    {"Numpad8", PcKey::kPad8},
    {"Numpad9", PcKey::kPad9},
    {"NumpadDecimal", PcKey::kPadPeriod},
};

// Reads the general Shift bit alone; which side is held matters only to ShiftFlagsForBrowser. The
// locks are left out, as PcKeyCodeFor takes them as separate arguments.
uint8_t PcModifiers(uint16_t modifiers) {
  uint8_t pc = 0;
  if (modifiers & kBrowserShift) pc |= kPcShift;
  if (modifiers & kBrowserCtrl) pc |= kPcCtrl;
  if (modifiers & kBrowserAlt) pc |= kPcAlt;
  return pc;
}

}  // namespace

// The name must match exactly, case included.
PcKey PcKeyForBrowserCode(std::string_view code) {
  for (const CodeKey& entry : kCodeKeys)
    if (entry.code == code) return entry.key;
  return PcKey::kNone;
}

std::optional<PcKeyCode> PcKeyCodeForBrowser(std::string_view code, std::string_view key, uint16_t modifiers,
                                             uint16_t codePage) {
  // Keypad keys skip the layout's character, or the "7" of Numpad7 would be taken for the digit
  // row's 7 and Num Lock would have no say.
  const bool keypad = code.substr(0, 6) == "Numpad";
  // The layout's character, with its own Shift: "<" on a key of its own is
  // the PC's Shift+comma, and Caps Lock has been applied by the browser.
  if (!keypad && key.size() == 1 && !(modifiers & (kBrowserCtrl | kBrowserAlt))) {
    // A single byte is a character: key names such as "Enter" are longer, and so are letters
    // outside ASCII in UTF-8. The stroke's modifiers replace the event's own. A character without
    // a stroke goes on to the ways below.
    if (const auto stroke = PcKeyStrokeForChar(key[0])) return PcKeyCodeFor(stroke->key, stroke->modifiers);
  }
  // A letter of the code page, also under Ctrl+Alt (AltGr on some systems);
  // with Alt alone, or one the code page lacks, the key is taken by place.
  const bool altOnly = (modifiers & kBrowserAlt) && !(modifiers & kBrowserCtrl);
  // A zero `letter` means that `key` is no such letter. Ctrl+Alt (2 + 4) passes this test, while
  // Alt alone (4) goes on to the key's place.
  if (const char32_t letter = OnlyUtf8Letter(key); letter && !altOnly)
    if (const auto stored = PcKeyCodeForLetter(letter, codePage)) return stored;
  // Ctrl+C arrives here: its "c" was passed over above because of Ctrl, so KeyC is looked up and
  // Ctrl added to it.
  const PcKey pcKey = PcKeyForBrowserCode(code);
  // Keys outside the table, such as a Shift pressed by itself, store nothing.
  if (pcKey == PcKey::kNone) return std::nullopt;
  // Here the locks must be handed on, since the key is known by its place and not by the character
  // the browser made with them.
  return PcKeyCodeFor(pcKey, PcModifiers(modifiers), (modifiers & kBrowserCapsLock) != 0,
                      (modifiers & kBrowserNumLock) != 0);
}

// The browser's bits are in another order than the BIOS's, so each is moved singly: left Shift
// with Caps Lock, 1 + 64 + 8 = 73, gives 0x02 | 0x40 = 0x42.
uint8_t ShiftFlagsForBrowser(uint16_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & kBrowserRightShift) flags |= 0x01;
  if (modifiers & kBrowserLeftShift) flags |= 0x02;
  // A Shift the page could not place (a synthetic event) counts as left.
  if ((modifiers & kBrowserShift) && !(modifiers & (kBrowserLeftShift | kBrowserRightShift))) flags |= 0x02;
  if (modifiers & kBrowserCtrl) flags |= 0x04;
  if (modifiers & kBrowserAlt) flags |= 0x08;
  if (modifiers & kBrowserScrollLock) flags |= 0x10;
  if (modifiers & kBrowserNumLock) flags |= 0x20;
  if (modifiers & kBrowserCapsLock) flags |= 0x40;
  return flags;
}
