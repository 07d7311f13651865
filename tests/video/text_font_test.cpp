// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/text_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/cp437_font.h"
#include "platform/machine/video_hardware.h"

namespace {

using machine::TextGlyph;

// A glyph is eight bytes, one per pixel row, so the comparison is by content: two pages may hold
// separate copies of one shape and still count as the same.
bool SameGlyph(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 8) == 0; }

// Letters of each shipped language at their byte in the language's code page;
// `shared437` is the 437 byte drawn with the same glyph, 0 where 437 lacks it.
struct Letter {
  uint16_t codePage;
  uint8_t code;
  uint8_t shared437;
  const char* what;
};
constexpr Letter kLetters[] = {
    {850, 0x84, 0x84, "a diaeresis (de)"},
    {850, 0x82, 0x82, "e acute (fr)"},
    {850, 0xA4, 0xA4, "n tilde (es)"},
    {850, 0xB7, 0, "A grave (it)"},
    {850, 0xC6, 0, "a tilde (pt)"},
    {850, 0xE1, 0xE1, "sharp s (de)"},
    {852, 0x88, 0, "l stroke (pl)"},
    {852, 0xA5, 0, "a ogonek (pl)"},
    {852, 0xBD, 0, "Z dot above (pl)"},
    {852, 0x86, 0, "c acute (pl)"},
    {866, 0x86, 0, "Zhe (ru)"},
    {866, 0xEF, 0, "ya (ru)"},
    {866, 0xF1, 0, "yo (ru)"},
    {866, 0xC4, 0xC4, "box line"},
};

TEST(TextFont, EachLanguagesLettersHaveTheirOwnGlyph) {
  for (const Letter& l : kLetters) {
    const uint8_t* glyph = TextGlyph(l.codePage, l.code);
    int ink = 0;
    for (int y = 0; y < 8; ++y) ink |= glyph[y];
    EXPECT_NE(ink, 0) << l.what;
    // A letter that 437 also has is compared at its 437 byte, and a letter it lacks at its own
    // byte. For 850's 0xB7 the glyph must therefore differ from 437's 0xB7, which catches a page
    // that falls back to 437 without notice.
    if (l.shared437) {
      EXPECT_TRUE(SameGlyph(glyph, machine::Cp437Glyph(l.shared437))) << l.what;
    } else {
      EXPECT_FALSE(SameGlyph(glyph, machine::Cp437Glyph(l.code))) << l.what << " still draws the 437 glyph";
    }
  }
}

// Every letter of each shipped language, capitals too, round trip: the
// letter has a byte in the language's code page, and the byte a glyph that
// is not blank and is no other letter's of that alphabet.
TEST(TextFont, EveryLetterOfEachLanguageHasAGlyphOfItsOwn) {
  const char32_t* const kLatin = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const struct {
    const char* language;
    uint16_t codePage;
    std::u32string letters;
  } kAlphabets[] = {
      {"de", 850, std::u32string(kLatin) + U"ÄÖÜäöüß"},
      {"fr", 850, std::u32string(kLatin) + U"ÀÂÆÇÉÈÊËÎÏÔÙÛÜàâæçéèêëîïôùûüÿ"},
      {"es", 850, std::u32string(kLatin) + U"ÁÉÍÑÓÚÜáéíñóúü"},
      {"it", 850, std::u32string(kLatin) + U"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
      {"pt", 850, std::u32string(kLatin) + U"ÁÂÃÀÇÉÊÍÓÔÕÚáâãàçéêíóôõú"},
      {"pl", 852, std::u32string(kLatin) + U"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"},
      {"ru", 866, U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
  };
  for (const auto& a : kAlphabets) {
    // The list starts empty for each language, so glyphs are compared only within one alphabet. It
    // keeps the returned pointers, which must stay valid across later TextGlyph calls.
    std::vector<std::pair<char32_t, const uint8_t*>> seen;
    for (const char32_t letter : a.letters) {
      const int byte = machine::CodePageByte(a.codePage, letter);
      // This has to stop the test, because a negative result would otherwise be masked and cast
      // below into some unrelated byte.
      ASSERT_GE(byte, 0) << a.language << ": U+" << std::hex << uint32_t(letter) << " has no byte";
      // CodePageCharacters is indexed from byte 0x80, hence the mask. An ASCII letter must not
      // match there: 'A' is 0x41, which selects the entry for byte 0xC1, and that entry has to be
      // another character.
      EXPECT_EQ(machine::CodePageCharacters(a.codePage)[byte & 0x7F] == letter, byte >= 0x80);
      const uint8_t* glyph = TextGlyph(a.codePage, uint8_t(byte));
      int ink = 0;
      for (int y = 0; y < 8; ++y) ink |= glyph[y];
      EXPECT_NE(ink, 0) << a.language << ": U+" << std::hex << uint32_t(letter) << " is blank";
      for (const auto& [other, otherGlyph] : seen)
        EXPECT_FALSE(SameGlyph(glyph, otherGlyph))
            << a.language << ": U+" << std::hex << uint32_t(letter) << " draws as U+" << uint32_t(other);
      seen.emplace_back(letter, glyph);
    }
  }
  // -1 means the page has no byte for the character: the l with stroke is in 852 but not in 850.
  // Page 737, which has no font here, gives -1 as well.
  EXPECT_EQ(machine::CodePageByte(850, U'ł'), -1);
  EXPECT_EQ(machine::CodePageByte(737, U'ä'), -1);
}

TEST(TextFont, AsciiIsTheSameInEveryPageAndUnknownPagesDrawAs437) {
  for (const uint16_t page : {850, 852, 866}) {
    ASSERT_TRUE(machine::HasTextFont(page));
    for (int code = 0; code < 0x80; ++code)
      ASSERT_TRUE(SameGlyph(TextGlyph(page, uint8_t(code)), machine::Cp437Glyph(uint8_t(code)))) << page;
  }
  EXPECT_FALSE(machine::HasTextFont(737));
  // All 256 codes are compared, since the upper half is where a wrong fallback would show.
  for (const uint16_t page : {0, 437, 737, 1252})
    for (int code = 0; code < 256; ++code)
      ASSERT_TRUE(SameGlyph(TextGlyph(page, uint8_t(code)), machine::Cp437Glyph(uint8_t(code)))) << page;
}

// The 40 x 25 text screen draws its cells with the machine's code page.
TEST(TextFont, TextScreenDrawsWithTheChosenCodePage) {
  // Reads the drawn cell back into the same eight-byte form as a glyph, so that the two can be
  // compared directly.
  auto render = [](uint16_t page) {
    machine::VideoHardware v(machine::AdapterKind::kVga);
    v.SetCodePage(page);
    v.SetMode(0x01);
    // Row 0, column 1, away from the cursor: 437 a ring, 852 c acute, 866 Zhe.
    v.TextMemory()[2] = 0x86;
    // Grey on black makes the red channel nonzero exactly where the glyph has ink, which the scan
    // below relies on.
    v.TextMemory()[3] = 0x07;
    std::vector<uint8_t> rgb(320 * 200 * 3);
    v.RenderFrame(rgb.data());
    std::array<uint8_t, 8> rows{};
    // Column 1 starts at pixel 8 and the leftmost pixel becomes bit 7. For y = 1, x = 0 the red
    // byte is at (320 + 8) * 3 = 984 and sets 0x80 in rows[1].
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (rgb[size_t((y * 320 + 8 + x) * 3)]) rows[size_t(y)] |= uint8_t(0x80 >> x);
    return rows;
  };
  for (const uint16_t page : {437, 852, 866})
    EXPECT_TRUE(SameGlyph(render(page).data(), TextGlyph(page, 0x86))) << page;
  // The loop above would also pass if both the screen and TextGlyph ignored the page, so two pages
  // must differ too.
  EXPECT_NE(render(852), render(866));
}

}  // namespace
