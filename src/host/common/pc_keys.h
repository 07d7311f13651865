// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC keyboard as the BIOS reports it: each key of a US keyboard, with
// Shift, Ctrl or Alt, becomes the (character, scan code) pair that INT 16h
// returns. Both hosts translate their input onto this table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Modifier bits of a key press.
enum PcModifier : uint8_t { kPcShift = 1, kPcCtrl = 2, kPcAlt = 4 };

// One BIOS keyboard entry: AL and AH of INT 16h function 00h.
struct PcKeyCode {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool operator==(const PcKeyCode&) const = default;
};

// The keys of the PC keyboard, by the scan code of their make code. The
// keypad keys that share a scan code with a grey key are told apart here.
enum class PcKey : uint8_t {
  kNone,
  kEsc,
  kDigit1,
  kDigit2,
  kDigit3,
  kDigit4,
  kDigit5,
  kDigit6,
  kDigit7,
  kDigit8,
  kDigit9,
  kDigit0,
  kMinus,
  kEquals,
  kBackspace,
  kTab,
  kQ,
  kW,
  kE,
  kR,
  kT,
  kY,
  kU,
  kI,
  kO,
  kP,
  kLeftBracket,
  kRightBracket,
  kEnter,
  kA,
  kS,
  kD,
  kF,
  kG,
  kH,
  kJ,
  kK,
  kL,
  kSemicolon,
  kApostrophe,
  kGrave,
  kBackslash,
  kZ,
  kX,
  kC,
  kV,
  kB,
  kN,
  kM,
  kComma,
  kPeriod,
  kSlash,
  kSpace,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kPadStar,
  kPadMinus,
  kPadPlus,
  kPadSlash,
  kPadEnter,
  kPadCentre,
  kPad0,
  kPad1,
  kPad2,
  kPad3,
  kPad4,
  kPad5,
  kPad6,
  kPad7,
  kPad8,
  kPad9,
  kPadPeriod,
  // Lock keys: they store nothing, they turn a state of the shift flags
  // round.
  kCapsLock,
  kNumLock,
  kScrollLock,
};

// What the BIOS stores for `key` with `modifiers` held. Alt takes
// precedence over Ctrl, and Ctrl over Shift, as in the BIOS. Empty when the
// BIOS ignores the combination (Ctrl+1, for example). `capsLock` makes
// letters upper case (and Shift lower case again); `numLock` turns the
// keypad digits from cursor keys into digits.
std::optional<PcKeyCode> PcKeyCodeFor(PcKey key, uint8_t modifiers, bool capsLock = false,
                                      bool numLock = false);

// The key and Shift state that type the printable character `c` (32..126).
struct PcKeyStroke {
  PcKey key = PcKey::kNone;
  uint8_t modifiers = 0;
};
std::optional<PcKeyStroke> PcKeyStrokeForChar(char c);

// A key named in a script or a test: "Enter", "Esc", "F1".."F12", "Up",
// "PgDn", a single character ("a", "A", "<"), or a PC code "0x3B00" (AX:
// scan high, character low); modifiers "Shift+", "Ctrl+", "Alt+" in front.
// Names are case-blind except single characters. `modifiers` receives the
// modifiers named (for the shift flags byte). Empty for an unknown name or
// a combination the BIOS ignores.
std::optional<PcKeyCode> ParsePcKeyName(std::string_view name, uint8_t* modifiers = nullptr);

// A key named in a script, as the host presses it: a key's name or the
// character on it ("F5", "kp8", "CapsLock", "a", "A") is pressed as that key
// with its modifiers, so that Caps Lock and Num Lock apply when it is
// pressed; a PC code ("0x3B00") is stored as it stands.
struct PcKeyPress {
  PcKey key = PcKey::kNone;  // kNone for a PC code
  uint8_t modifiers = 0;
  // What the BIOS stores without Caps Lock or Num Lock; empty for a lock key.
  std::optional<PcKeyCode> code;
};
// Empty for an unknown name or a combination the BIOS ignores. The lock
// keys are named "CapsLock", "NumLock" and "ScrollLock".
std::optional<PcKeyPress> ParsePcKeyPress(std::string_view name);

// The shift-flags byte at 0040:0017 for held modifiers: bit 0 right Shift,
// bit 1 left Shift, bit 2 Ctrl, bit 3 Alt (one side of Shift is enough).
uint8_t ShiftFlagsFor(uint8_t modifiers);
