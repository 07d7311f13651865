// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/pc_keys.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

// What the BIOS stores per key, as AX (scan code high, character low) for
// the key alone, with Shift, with Ctrl and with Alt; kNo where the BIOS
// ignores that combination.
constexpr uint16_t kNo = 0xFFFF;
struct KeyRow {
  PcKey key;
  uint16_t normal, shift, ctrl, alt;
};

// Letters: character a-z / A-Z, Ctrl gives 1-26, Alt gives 0.
constexpr KeyRow Letter(PcKey key, uint8_t scan, char lower) {
  // For 'q' with scan code 0x10 the row is 0x1071, 0x1051 with Shift, 0x1011 with Ctrl and 0x1000
  // with Alt.
  const uint16_t s = uint16_t(scan << 8);
  return {key, uint16_t(s | uint8_t(lower)), uint16_t(s | uint8_t(lower - 32)),
          uint16_t(s | uint8_t(lower - 'a' + 1)), s};
}

// The Ctrl code is given whole, since some of these keys have none and pass kNo; Alt gives the
// scan code with character 0.
constexpr KeyRow Punct(PcKey key, uint8_t scan, char normal, char shifted, uint16_t ctrl) {
  const uint16_t s = uint16_t(scan << 8);
  return {key, uint16_t(s | uint8_t(normal)), uint16_t(s | uint8_t(shifted)), ctrl, s};
}

// Function and cursor keys: character 0 and a scan code per modifier.
constexpr KeyRow Extended(PcKey key, uint8_t normal, uint8_t shift, uint8_t ctrl, uint8_t alt) {
  return {key, uint16_t(normal << 8), uint16_t(shift << 8), uint16_t(ctrl << 8), uint16_t(alt << 8)};
}

// The order matters to PcKeyStrokeForChar: it takes the first row that types a character and stops
// at kPadStar, so keys of the main block must stay above that row. RowOf searches by key and does
// not mind the order.
constexpr KeyRow kRows[] = {
    {PcKey::kEsc, 0x011B, 0x011B, 0x011B, 0x0100},
    {PcKey::kDigit1, 0x0231, 0x0221, kNo, 0x7800},
    {PcKey::kDigit2, 0x0332, 0x0340, 0x0300, 0x7900},
    {PcKey::kDigit3, 0x0433, 0x0423, kNo, 0x7A00},
    {PcKey::kDigit4, 0x0534, 0x0524, kNo, 0x7B00},
    {PcKey::kDigit5, 0x0635, 0x0625, kNo, 0x7C00},
    {PcKey::kDigit6, 0x0736, 0x075E, 0x071E, 0x7D00},
    {PcKey::kDigit7, 0x0837, 0x0826, kNo, 0x7E00},
    {PcKey::kDigit8, 0x0938, 0x092A, kNo, 0x7F00},
    {PcKey::kDigit9, 0x0A39, 0x0A28, kNo, 0x8000},
    {PcKey::kDigit0, 0x0B30, 0x0B29, kNo, 0x8100},
    {PcKey::kMinus, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {PcKey::kEquals, 0x0D3D, 0x0D2B, kNo, 0x8300},
    {PcKey::kBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {PcKey::kTab, 0x0F09, 0x0F00, 0x9400, 0xA500},
    Letter(PcKey::kQ, 0x10, 'q'),
    Letter(PcKey::kW, 0x11, 'w'),
    Letter(PcKey::kE, 0x12, 'e'),
    Letter(PcKey::kR, 0x13, 'r'),
    Letter(PcKey::kT, 0x14, 't'),
    Letter(PcKey::kY, 0x15, 'y'),
    Letter(PcKey::kU, 0x16, 'u'),
    Letter(PcKey::kI, 0x17, 'i'),
    Letter(PcKey::kO, 0x18, 'o'),
    Letter(PcKey::kP, 0x19, 'p'),
    Punct(PcKey::kLeftBracket, 0x1A, '[', '{', 0x1A1B),
    Punct(PcKey::kRightBracket, 0x1B, ']', '}', 0x1B1D),
    {PcKey::kEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    Letter(PcKey::kA, 0x1E, 'a'),
    Letter(PcKey::kS, 0x1F, 's'),
    Letter(PcKey::kD, 0x20, 'd'),
    Letter(PcKey::kF, 0x21, 'f'),
    Letter(PcKey::kG, 0x22, 'g'),
    Letter(PcKey::kH, 0x23, 'h'),
    Letter(PcKey::kJ, 0x24, 'j'),
    Letter(PcKey::kK, 0x25, 'k'),
    Letter(PcKey::kL, 0x26, 'l'),
    Punct(PcKey::kSemicolon, 0x27, ';', ':', kNo),
    Punct(PcKey::kApostrophe, 0x28, '\'', '"', kNo),
    Punct(PcKey::kGrave, 0x29, '`', '~', kNo),
    Punct(PcKey::kBackslash, 0x2B, '\\', '|', 0x2B1C),
    Letter(PcKey::kZ, 0x2C, 'z'),
    Letter(PcKey::kX, 0x2D, 'x'),
    Letter(PcKey::kC, 0x2E, 'c'),
    Letter(PcKey::kV, 0x2F, 'v'),
    Letter(PcKey::kB, 0x30, 'b'),
    Letter(PcKey::kN, 0x31, 'n'),
    Letter(PcKey::kM, 0x32, 'm'),
    Punct(PcKey::kComma, 0x33, ',', '<', kNo),
    Punct(PcKey::kPeriod, 0x34, '.', '>', kNo),
    Punct(PcKey::kSlash, 0x35, '/', '?', kNo),
    {PcKey::kSpace, 0x3920, 0x3920, 0x3920, 0x3920},
    Extended(PcKey::kF1, 0x3B, 0x54, 0x5E, 0x68),
    Extended(PcKey::kF2, 0x3C, 0x55, 0x5F, 0x69),
    Extended(PcKey::kF3, 0x3D, 0x56, 0x60, 0x6A),
    Extended(PcKey::kF4, 0x3E, 0x57, 0x61, 0x6B),
    Extended(PcKey::kF5, 0x3F, 0x58, 0x62, 0x6C),
    Extended(PcKey::kF6, 0x40, 0x59, 0x63, 0x6D),
    Extended(PcKey::kF7, 0x41, 0x5A, 0x64, 0x6E),
    Extended(PcKey::kF8, 0x42, 0x5B, 0x65, 0x6F),
    Extended(PcKey::kF9, 0x43, 0x5C, 0x66, 0x70),
    Extended(PcKey::kF10, 0x44, 0x5D, 0x67, 0x71),
    Extended(PcKey::kF11, 0x85, 0x87, 0x89, 0x8B),
    Extended(PcKey::kF12, 0x86, 0x88, 0x8A, 0x8C),
    Extended(PcKey::kHome, 0x47, 0x47, 0x77, 0x97),
    Extended(PcKey::kUp, 0x48, 0x48, 0x8D, 0x98),
    Extended(PcKey::kPgUp, 0x49, 0x49, 0x84, 0x99),
    Extended(PcKey::kLeft, 0x4B, 0x4B, 0x73, 0x9B),
    Extended(PcKey::kRight, 0x4D, 0x4D, 0x74, 0x9D),
    Extended(PcKey::kEnd, 0x4F, 0x4F, 0x75, 0x9F),
    Extended(PcKey::kDown, 0x50, 0x50, 0x91, 0xA0),
    Extended(PcKey::kPgDn, 0x51, 0x51, 0x76, 0xA1),
    Extended(PcKey::kIns, 0x52, 0x52, 0x92, 0xA2),
    Extended(PcKey::kDel, 0x53, 0x53, 0x93, 0xA3),
    {PcKey::kPadStar, 0x372A, 0x372A, 0x9600, 0x3700},
    {PcKey::kPadMinus, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {PcKey::kPadPlus, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {PcKey::kPadSlash, 0x352F, 0x352F, 0x9500, 0xA400},
    {PcKey::kPadEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
    {PcKey::kPadCentre, 0x4C00, 0x4C00, 0x8F00, kNo},
};

// Null for a key without a row: the lock keys, and the keypad digits and period, which kPadKeys
// handles.
const KeyRow* RowOf(PcKey key) {
  for (const KeyRow& row : kRows)
    if (row.key == key) return &row;
  return nullptr;
}

// Keypad digits: the cursor key each stands for without Num Lock, and the
// digit it types with Num Lock.
struct PadKey {
  PcKey pad;
  PcKey cursor;
  uint16_t digit;
};
constexpr PadKey kPadKeys[] = {
    {PcKey::kPad7, PcKey::kHome, 0x4737},      {PcKey::kPad8, PcKey::kUp, 0x4838},
    {PcKey::kPad9, PcKey::kPgUp, 0x4939},      {PcKey::kPad4, PcKey::kLeft, 0x4B34},
    {PcKey::kPad5, PcKey::kPadCentre, 0x4C35}, {PcKey::kPad6, PcKey::kRight, 0x4D36},
    {PcKey::kPad1, PcKey::kEnd, 0x4F31},       {PcKey::kPad2, PcKey::kDown, 0x5032},
    {PcKey::kPad3, PcKey::kPgDn, 0x5133},      {PcKey::kPad0, PcKey::kIns, 0x5230},
    {PcKey::kPadPeriod, PcKey::kDel, 0x532E},
};

// The low byte is the character and the high byte the scan code: 0x4700 becomes character 0, scan
// 0x47.
PcKeyCode FromAx(uint16_t ax) { return {uint8_t(ax), uint8_t(ax >> 8)}; }

bool IsLetter(PcKey key) {
  const KeyRow* row = RowOf(key);
  // A letter is a key whose plain character is lower case. Digits and punctuation fail this, which
  // is why Caps Lock leaves them alone.
  return row && std::islower(uint8_t(row->normal)) != 0;
}

}  // namespace

// Finds the code in two stages. A keypad digit or period is first settled as a digit or as the
// cursor key it stands for; any other key goes straight to its row, where Alt wins over Ctrl and
// Ctrl over Shift. Empty when the key has no row or the BIOS ignores the combination.
std::optional<PcKeyCode> PcKeyCodeFor(PcKey key, uint8_t modifiers, bool capsLock, bool numLock) {
  for (const PadKey& pad : kPadKeys) {
    if (pad.pad != key) continue;
    // Shift turns Num Lock round for the keypad, as on the PC.
    const bool digits = numLock != ((modifiers & kPcShift) != 0);
    // Num Lock alone or Shift alone types the digit, both together do not: keypad 7 gives 0x4737
    // in the first two cases and Home, 0x4700, in the third. Ctrl takes the cursor key whatever
    // Num Lock says.
    if (digits && !(modifiers & (kPcCtrl | kPcAlt))) return FromAx(pad.digit);
    // Alt with a keypad digit starts a character code entry: nothing stored.
    if (modifiers & kPcAlt) return std::nullopt;
    // Shift is used up by the choice above and is not passed on. The cursor keys are not in
    // kPadKeys, so this goes only one level deep.
    return PcKeyCodeFor(pad.cursor, uint8_t(modifiers & ~kPcShift));
  }
  const KeyRow* row = RowOf(key);
  if (!row) return std::nullopt;
  uint16_t ax;
  // Caps Lock swaps the two letter columns, so Shift with Caps Lock types a lower-case letter. It
  // has no effect once Ctrl or Alt has chosen the column.
  if (modifiers & kPcAlt)
    ax = row->alt;
  else if (modifiers & kPcCtrl)
    ax = row->ctrl;
  else if (IsLetter(key) && capsLock)
    ax = (modifiers & kPcShift) ? row->normal : row->shift;
  else
    ax = (modifiers & kPcShift) ? row->shift : row->normal;
  // Ctrl+1 ends here, for example: its row holds kNo in the Ctrl column.
  if (ax == kNo) return std::nullopt;
  return FromAx(ax);
}

std::optional<PcKeyStroke> PcKeyStrokeForChar(char c) {
  // Only the main block of the keyboard types characters; the keypad keys
  // come after it in kRows and are never chosen.
  for (const KeyRow& row : kRows) {
    // Without this stop a character could be matched to a keypad row.
    if (row.key == PcKey::kPadStar) break;
    // The test for 32 and up keeps control characters out, and keeps character 0 from matching the
    // function and cursor keys, whose low byte is 0. 'a' gives the A key with no modifier, '!' the
    // 1 key with Shift.
    if (uint8_t(row.normal) == uint8_t(c) && c >= 32) return PcKeyStroke{row.key, 0};
    if (uint8_t(row.shift) == uint8_t(c) && c >= 32) return PcKeyStroke{row.key, kPcShift};
  }
  return std::nullopt;
}

namespace {

struct NamedKey {
  const char* name;
  PcKey key;
};
// Names must be in lower case, because the text looked up has been through Lower. Several names
// may lead to one key.
constexpr NamedKey kNamedKeys[] = {
    {"esc", PcKey::kEsc},
    {"escape", PcKey::kEsc},
    {"enter", PcKey::kEnter},
    {"return", PcKey::kEnter},
    {"tab", PcKey::kTab},
    {"space", PcKey::kSpace},
    {"backspace", PcKey::kBackspace},
    {"bksp", PcKey::kBackspace},
    {"home", PcKey::kHome},
    {"up", PcKey::kUp},
    {"pgup", PcKey::kPgUp},
    {"pageup", PcKey::kPgUp},
    {"left", PcKey::kLeft},
    {"right", PcKey::kRight},
    {"end", PcKey::kEnd},
    {"down", PcKey::kDown},
    {"pgdn", PcKey::kPgDn},
    {"pagedown", PcKey::kPgDn},
    {"ins", PcKey::kIns},
    {"insert", PcKey::kIns},
    {"del", PcKey::kDel},
    {"delete", PcKey::kDel},
    {"f1", PcKey::kF1},
    {"f2", PcKey::kF2},
    {"f3", PcKey::kF3},
    {"f4", PcKey::kF4},
    {"f5", PcKey::kF5},
    {"f6", PcKey::kF6},
    {"f7", PcKey::kF7},
    {"f8", PcKey::kF8},
    {"f9", PcKey::kF9},
    {"f10", PcKey::kF10},
    {"f11", PcKey::kF11},
    {"f12", PcKey::kF12},
    {"kp*", PcKey::kPadStar},
    {"kp-", PcKey::kPadMinus},
    {"kp+", PcKey::kPadPlus},
    {"kp/", PcKey::kPadSlash},
    {"kpenter", PcKey::kPadEnter},
    {"kp0", PcKey::kPad0},
    {"kp1", PcKey::kPad1},
    {"kp2", PcKey::kPad2},
    {"kp3", PcKey::kPad3},
    {"kp4", PcKey::kPad4},
    {"kp5", PcKey::kPad5},
    {"kp6", PcKey::kPad6},
    {"kp7", PcKey::kPad7},
    {"kp8", PcKey::kPad8},
    {"kp9", PcKey::kPad9},
    {"kp.", PcKey::kPadPeriod},
    {"capslock", PcKey::kCapsLock},
    {"numlock", PcKey::kNumLock},
    {"scrolllock", PcKey::kScrollLock},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast keeps a negative char away from std::tolower, which is undefined for it.
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

// Takes the prefix off in any mixture of case; `prefix` itself must be lower case.
bool StripPrefix(std::string_view* name, std::string_view prefix) {
  // Something must be left after the prefix, so "shift+" alone is not taken apart and later fails
  // as an unknown name.
  if (name->size() <= prefix.size()) return false;
  if (Lower(name->substr(0, prefix.size())) != prefix) return false;
  name->remove_prefix(prefix.size());
  return true;
}

std::optional<PcKeyCode> ParseHexCode(std::string_view text) {
  // "0x" and one to four digits, so that the value always fits the 16 bits of AX.
  if (text.size() < 3 || text.size() > 6 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    return std::nullopt;
  uint32_t value = 0;
  for (char c : text.substr(2)) {
    if (!std::isxdigit(uint8_t(c))) return std::nullopt;
    // "0x1b" runs 1, then 1 * 16 + 11 = 27: character 0x1B with scan code 0.
    value = value * 16 + uint32_t(std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10);
  }
  return FromAx(uint16_t(value));
}

}  // namespace

// Takes modifiers off the front, then tries what is left as a hexadecimal code, as a single
// character and as a key name, in that order. Empty when none fits or the key stores nothing with
// those modifiers, except for the lock keys.
std::optional<PcKeyPress> ParsePcKeyPress(std::string_view name) {
  PcKeyPress press;
  // Goes round until a pass strips nothing, so the prefixes may come in any order: "ctrl+shift+f1"
  // loses "ctrl+" in the first pass and "shift+" in the second.
  for (bool stripped = true; stripped;) {
    stripped = false;
    if (StripPrefix(&name, "shift+")) press.modifiers |= kPcShift, stripped = true;
    if (StripPrefix(&name, "ctrl+")) press.modifiers |= kPcCtrl, stripped = true;
    if (StripPrefix(&name, "alt+")) press.modifiers |= kPcAlt, stripped = true;
  }
  if (name.empty()) return std::nullopt;
  // A hexadecimal code already stands for a finished combination, so it is not accepted after a
  // modifier. press.key is not set for it.
  if (press.modifiers == 0) {
    if ((press.code = ParseHexCode(name))) return press;
  }
  // "A" becomes the A key with Shift, 0x1E41. "alt++" leaves "+" and gives the equals key with
  // Alt, 0x8300.
  if (name.size() == 1) {
    const auto stroke = PcKeyStrokeForChar(name[0]);
    if (!stroke) return std::nullopt;
    // "Ctrl+A" means the A key with Ctrl, not Ctrl+Shift+A.
    if (!(press.modifiers & (kPcCtrl | kPcAlt))) press.modifiers |= stroke->modifiers;
    if (!(press.code = PcKeyCodeFor(stroke->key, press.modifiers))) return std::nullopt;
    press.key = stroke->key;
    return press;
  }
  const std::string lower = Lower(name);
  for (const NamedKey& named : kNamedKeys) {
    if (lower != named.name) continue;
    press.key = named.key;
    press.code = PcKeyCodeFor(named.key, press.modifiers);
    // Rests on the order of PcKey: a key without a code is let through only from kCapsLock on. The
    // caller then gets press.key with an empty press.code.
    const bool lockKey = named.key >= PcKey::kCapsLock;
    if (!press.code && !lockKey) return std::nullopt;
    return press;
  }
  return std::nullopt;
}

// Keeps only the code of the parsed press, so a lock key's name comes back empty, just like an
// unknown name. `modifiersOut` may be null; when nothing parses it is set to 0.
std::optional<PcKeyCode> ParsePcKeyName(std::string_view name, uint8_t* modifiersOut) {
  const auto press = ParsePcKeyPress(name);
  if (modifiersOut) *modifiersOut = press ? press->modifiers : 0;
  if (!press) return std::nullopt;
  return press->code;
}

// The way back from PcModifiersOfShiftFlags, with bits as in the BIOS shift flags. Shift is given
// as the left Shift key, 0x02, so Shift with Ctrl makes 0x06.
uint8_t ShiftFlagsFor(uint8_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & kPcShift) flags |= 0x02;
  if (modifiers & kPcCtrl) flags |= 0x04;
  if (modifiers & kPcAlt) flags |= 0x08;
  return flags;
}
