// SPDX-License-Identifier: GPL-3.0-or-later
// The PC keyboard table, key names in scripts, and the SDL translation.
#include <gtest/gtest.h>

#include "host/common/pc_input.h"
#include "host/common/pc_keys.h"
#include "host/window/sdl_keys.h"

namespace {

constexpr uint16_t kIgnored = 0xFFFF;

uint16_t Ax(std::optional<PcKeyCode> code) {
  return code ? uint16_t(code->scan << 8 | code->ascii) : kIgnored;
}

struct KeyCase {
  PcKey key;
  uint8_t modifiers;
  bool caps, num;
  uint16_t ax;
};

// One row per kind of key and per rule that picks the column.
constexpr KeyCase kKeyCases[] = {
    {PcKey::kA, 0, false, false, 0x1E61},
    {PcKey::kA, kPcShift, false, false, 0x1E41},
    {PcKey::kA, 0, true, false, 0x1E41},                    // Caps Lock
    {PcKey::kA, kPcShift, true, false, 0x1E61},             // Shift undoes Caps Lock
    {PcKey::kA, kPcCtrl | kPcShift, false, false, 0x1E01},  // Ctrl before Shift
    {PcKey::kA, kPcAlt | kPcCtrl, false, false, 0x1E00},    // Alt before Ctrl
    {PcKey::kDigit1, kPcShift, true, false, 0x0221},        // Caps Lock leaves digits
    {PcKey::kDigit1, kPcCtrl, false, false, kIgnored},
    {PcKey::kDigit2, kPcCtrl, false, false, 0x0300},  // NUL
    {PcKey::kDigit1, kPcAlt, false, false, 0x7800},
    {PcKey::kSlash, kPcShift, false, false, 0x353F},
    {PcKey::kSemicolon, kPcCtrl, false, false, kIgnored},
    {PcKey::kEnter, kPcCtrl, false, false, 0x1C0A},
    {PcKey::kTab, kPcShift, false, false, 0x0F00},
    {PcKey::kBackspace, kPcCtrl, false, false, 0x0E7F},
    {PcKey::kEsc, 0, false, false, 0x011B},
    {PcKey::kF1, 0, false, false, 0x3B00},
    {PcKey::kF1, kPcShift, false, false, 0x5400},
    {PcKey::kF10, kPcCtrl, false, false, 0x6700},
    {PcKey::kF12, kPcAlt, false, false, 0x8C00},
    {PcKey::kUp, 0, false, false, 0x4800},
    {PcKey::kLeft, kPcCtrl, false, false, 0x7300},
    {PcKey::kPgDn, kPcAlt, false, false, 0xA100},
    {PcKey::kDel, kPcShift, false, false, 0x5300},
    // Keypad: cursor keys, digits with Num Lock, Shift turning it round.
    {PcKey::kPad8, 0, false, false, 0x4800},
    {PcKey::kPad8, 0, false, true, 0x4838},
    {PcKey::kPad8, kPcShift, false, false, 0x4838},
    {PcKey::kPad8, kPcShift, false, true, 0x4800},
    {PcKey::kPad8, kPcCtrl, false, true, 0x8D00},
    {PcKey::kPad8, kPcAlt, false, false, kIgnored},  // Alt+digits enters a code
    {PcKey::kPad5, 0, false, false, 0x4C00},
    {PcKey::kPadEnter, kPcAlt, false, false, 0xA600},
    {PcKey::kPadSlash, 0, false, false, 0x352F},
};

}  // namespace

TEST(PcKeys, TableGivesTheBiosEntry) {
  for (const KeyCase& c : kKeyCases)
    EXPECT_EQ(Ax(PcKeyCodeFor(c.key, c.modifiers, c.caps, c.num)), c.ax)
        << "key " << int(c.key) << " modifiers " << int(c.modifiers) << " caps " << c.caps << " num "
        << c.num;
}

TEST(PcKeys, EveryPrintableCharacterIsTypedByItsStroke) {
  for (int c = 32; c <= 126; ++c) {
    const auto stroke = PcKeyStrokeForChar(char(c));
    ASSERT_TRUE(stroke) << "character " << c;
    const auto code = PcKeyCodeFor(stroke->key, stroke->modifiers);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->ascii, c) << "character " << char(c);
  }
  EXPECT_FALSE(PcKeyStrokeForChar('\x1b'));
}

TEST(PcKeys, NamesInScripts) {
  struct NameCase {
    const char* name;
    uint16_t ax;
    uint8_t modifiers;
  };
  const NameCase cases[] = {
      {"Enter", 0x1C0D, 0},
      {"ESC", 0x011B, 0},
      {"f5", 0x3F00, 0},
      {"Shift+F5", 0x5800, kPcShift},
      {"a", 0x1E61, 0},
      {"A", 0x1E41, kPcShift},
      {"<", 0x333C, kPcShift},
      {"Ctrl+a", 0x1E01, kPcCtrl},
      {"Ctrl+A", 0x1E01, kPcCtrl},
      {"alt+ctrl+x", 0x2D00, kPcCtrl | kPcAlt},
      {"0x3B00", 0x3B00, 0},
      {"0X1c0d", 0x1C0D, 0},
      {"kp8", 0x4800, 0},
      {"PgDn", 0x5100, 0},
      {"+", 0x0D2B, kPcShift},
      {"Shift++", 0x0D2B, kPcShift},
  };
  for (const NameCase& c : cases) {
    uint8_t modifiers = 0xFF;
    EXPECT_EQ(Ax(ParsePcKeyName(c.name, &modifiers)), c.ax) << c.name;
    EXPECT_EQ(modifiers, c.modifiers) << c.name;
  }
  for (const char* bad :
       {"", "Shift+", "F13", "enterr", "0x", "0x12345", "0xZZ", "Ctrl+1", "Ctrl+0x3B00", "é"})
    EXPECT_FALSE(ParsePcKeyName(bad)) << bad;
}

TEST(SdlKeys, HostKeysBecomePcCodes) {
  struct SdlCase {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    uint16_t mod;
    uint16_t ax;
  };
  const SdlCase cases[] = {
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
      {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
      {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
      {SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL, 0x1E01},
      // A French keyboard: the key in the place of Q types "a", and "a" is
      // what the program must get.
      {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 0x1E61},
      // A Cyrillic layout: no ASCII key code, so the key's place decides.
      {0x0444, SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
      // "<" on a key of its own (no PC equivalent) types nothing.
      {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, kIgnored},
      {SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, 0x6800},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
      // The keypad by place: its key codes change with Num Lock.
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
      {SDLK_UP, SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, kIgnored},
      {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, kIgnored},
  };
  for (const SdlCase& c : cases) {
    // As the window host does: the held keys and the lock states of the
    // event's modifiers, then the BIOS entry of the key under them.
    const uint8_t flags = uint8_t(HeldFlagsForSdl(c.mod) | LockFlagsForSdl(c.mod));
    const auto code = PcKeyCodeFor(PcKeyForSdl(c.keycode, c.scancode), PcModifiersOfShiftFlags(flags),
                                   (flags & kCapsLockOn) != 0, (flags & kNumLockOn) != 0);
    EXPECT_EQ(Ax(code), c.ax) << "keycode " << c.keycode << " scancode " << c.scancode << " mod " << c.mod;
  }
}

TEST(SdlKeys, ShiftFlagsByte) {
  EXPECT_EQ(HeldFlagsForSdl(KMOD_NONE), 0x00);
  EXPECT_EQ(HeldFlagsForSdl(KMOD_RSHIFT), 0x01);
  EXPECT_EQ(HeldFlagsForSdl(KMOD_LSHIFT | KMOD_RCTRL), 0x06);
  EXPECT_EQ(HeldFlagsForSdl(KMOD_LALT | KMOD_NUM | KMOD_CAPS), 0x08);
  EXPECT_EQ(LockFlagsForSdl(KMOD_LALT | KMOD_NUM | KMOD_CAPS), 0x60);
  EXPECT_EQ(LockFlagsForSdl(KMOD_SCROLL), 0x10);
  EXPECT_EQ(ShiftFlagsFor(kPcShift | kPcAlt), 0x0A);
  EXPECT_EQ(PcModifiersOfShiftFlags(0x01), kPcShift);
  EXPECT_EQ(PcModifiersOfShiftFlags(0x0E), kPcShift | kPcCtrl | kPcAlt);
}
