#include "host/common/codepage_keys.h"

#include <gtest/gtest.h>

#include "host/web/browser_keys.h"
#include "host/window/sdl_keys.h"

namespace {

struct Case {
  char32_t letter;
  uint16_t codePage;
  int byte;  // -1: nothing stored
};
// Bytes as the code page tables of the PC give them.
constexpr Case kCases[] = {
    {U'ä', 850, 0x84}, {U'ß', 850, 0xE1}, {U'é', 850, 0x82}, {U'ñ', 850, 0xA4}, {U'à', 850, 0x85},
    {U'ã', 850, 0xC6}, {U'Õ', 850, 0xE5}, {U'ł', 852, 0x88}, {U'Ż', 852, 0xBD}, {U'ą', 852, 0xA5},
    {U'ó', 852, 0xA2}, {U'ж', 866, 0xA6}, {U'Я', 866, 0x9F}, {U'ё', 866, 0xF1}, {U'ä', 437, 0x84},
    {U'ł', 850, -1},   {U'ж', 852, -1},   {U'ä', 866, -1},   {U'ã', 437, -1},   {U'a', 850, -1},
    {U'ä', 737, -1},   {U'€', 850, -1},
};

TEST(CodePageKeys, LettersBecomeTheCodePagesByteWithScanCodeZero) {
  for (const Case& c : kCases) {
    const auto code = PcKeyCodeForLetter(c.letter, c.codePage);
    if (c.byte < 0) {
      EXPECT_FALSE(code) << "U+" << std::hex << uint32_t(c.letter) << " in " << std::dec << c.codePage;
    } else {
      ASSERT_TRUE(code) << "U+" << std::hex << uint32_t(c.letter) << " in " << std::dec << c.codePage;
      EXPECT_EQ(*code, (PcKeyCode{uint8_t(c.byte), 0})) << c.codePage;
    }
  }
}

// The same letters from a window's keyboard (the layout's small letter and
// the modifiers) and from a browser's (the letter as typed).
TEST(CodePageKeys, WindowAndBrowserKeysTypeTheLetters) {
  const struct {
    SDL_Keycode sym;
    uint16_t mod;
    const char* browserKey;
    uint16_t browserModifiers;
    uint16_t codePage;
    int byte;  // -1: not a letter of the code page, typed by place
  } kCases[] = {
      {0xE4, 0, "ä", 0, 850, 0x84},
      {0xE4, KMOD_LSHIFT, "Ä", kBrowserShift, 850, 0x8E},
      {0xE4, KMOD_CAPS, "Ä", kBrowserCapsLock, 850, 0x8E},
      {0xE4, KMOD_CAPS | KMOD_RSHIFT, "ä", kBrowserShift | kBrowserCapsLock, 850, 0x84},
      {0xE7, KMOD_LSHIFT, "Ç", kBrowserShift, 850, 0x80},
      {0x142, 0, "ł", kBrowserCtrl | kBrowserAlt, 852, 0x88},
      {0x142, KMOD_LSHIFT, "Ł", kBrowserShift, 852, 0x9D},
      {0x17C, KMOD_LSHIFT, "Ż", kBrowserShift, 852, 0xBD},
      {0x105, KMOD_LSHIFT, "Ą", kBrowserShift, 852, 0xA4},
      {0x436, 0, "ж", 0, 866, 0xA6},
      {0x436, KMOD_LSHIFT, "Ж", kBrowserShift, 866, 0x86},
      {0x451, KMOD_LSHIFT, "Ё", kBrowserShift, 866, 0xF0},
      {0x142, 0, "ł", 0, 850, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.browserKey);
    const auto window = PcLetterForSdl(c.sym, c.mod, c.codePage);
    const auto browser = PcKeyCodeForBrowser("KeyQ", c.browserKey, c.browserModifiers, c.codePage);
    if (c.byte < 0) {
      EXPECT_FALSE(window);
      EXPECT_EQ(browser, (PcKeyCode{'q', 0x10}));
    } else {
      EXPECT_EQ(window, (PcKeyCode{uint8_t(c.byte), 0}));
      EXPECT_EQ(browser, (PcKeyCode{uint8_t(c.byte), 0}));
    }
  }
  // Ctrl with a letter key stays the PC's Ctrl key; ASCII keys are not letters here.
  EXPECT_FALSE(PcLetterForSdl(0xE4, KMOD_LCTRL, 850));
  EXPECT_FALSE(PcLetterForSdl('a', 0, 850));
  EXPECT_FALSE(PcLetterForSdl(SDLK_F1, 0, 850));
  EXPECT_EQ(PcKeyCodeForBrowser("KeyA", "a", 0, 850), (PcKeyCode{'a', 0x1E}));
  EXPECT_EQ(PcKeyCodeForBrowser("KeyA", "ä", kBrowserAlt, 850), (PcKeyCode{0, 0x1E}));
}

}  // namespace
