// SPDX-License-Identifier: GPL-3.0-or-later
// Text in a language's code page: the family whose printers held code page
// tables strikes each letter from the face, the others its nearest ASCII
// letter; ASCII and code page 437 print as they always did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vprinter/print_head.h"
#include "vprinter/virtual_printer.h"

namespace {

using vprinter::Family;

std::vector<std::pair<float, float>> Dots(const std::string& text, Family family, uint16_t codePage) {
  vprinter::RenderOptions options;
  options.family = family;
  options.codePage = codePage;
  const std::string bytes = text + "\r\n\f";
  const auto document =
      vprinter::RenderStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), options);
  std::vector<std::pair<float, float>> dots;
  for (const auto& page : document.pages)
    for (const auto& d : page.dots) dots.emplace_back(d.xInches, d.yInches);
  return dots;
}

// The Unicode characters of UTF-8 text of one- and two-byte sequences.
std::vector<uint32_t> Characters(const std::string& utf8) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const uint8_t b = uint8_t(utf8[i]);
    if (b < 0x80) {
      out.push_back(b);
    } else {
      out.push_back(uint32_t(b & 0x1F) << 6 | (uint8_t(utf8[i + 1]) & 0x3F));
      ++i;
    }
  }
  return out;
}

// A line of each translation's letters: its bytes in the code page, the same
// text in UTF-8, and the ASCII a printer without the table strikes.
const struct Sample {
  uint16_t codePage;
  std::string bytes;
  const char* letters;
  const char* fallback;
} kSamples[] = {
    {850,
     "Gr\x81\xE1"
     "e, \x90t\x82! \xADNi\xA4o! \xA8Qu\x82? \x85\x8A\x8D\x95\x97 \x87 \xC6 \xE4 \x80 \xE2",
     "Grüße, Été! ¡Niño! ¿Qué? àèìòù ç ã õ Ç Ô", "Gruse, Ete! !Nino! ?Que? aeiou c a o C O"},
    {852,
     "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4 \x9D\xE0"
     "D\x8D \x97",
     "Zażółć gęślą jaźń ŁÓDŹ Ś", "Zazolc gesla jazn LODZ S"},
    {866, "\x91\xEA\xA5\xE8\xEC \xA5\xE9\xF1 \xED\xE2\xA8\xE5 \xAC\xEF\xA3\xAA\xA8\xE5 \xF0\x86 \x89",
     "Съешь ещё этих мягких ЁЖ Й", "S'es' ese etih mjgkih EZ J"},
};

// The pica fonts of a 24-pin and a 9-pin Epson.
const vprinter::DotFont& Font24() { return vprinter::DotFontFor(10, 18, 24, 1.0 / 180); }
const vprinter::DotFont& Font9() { return vprinter::DotFontFor(10, 12, 9, 1.0 / 72); }

TEST(PrinterCharacterTable, EachByteStrikesItsLetterOrItsFallback) {
  vprinter::PrintedDocument document;
  vprinter::PrintHead head(vprinter::GeometryOf(Family::kEpson24), vprinter::SheetLayout{}, document);
  for (const Sample& s : kSamples) {
    const std::vector<uint32_t> letters = Characters(s.letters);
    ASSERT_EQ(letters.size(), s.bytes.size()) << s.letters;
    ASSERT_EQ(std::string(s.fallback).size(), s.bytes.size()) << s.fallback;
    for (const auto* font : {&Font24(), &Font9()}) {
      for (size_t i = 0; i < s.bytes.size(); ++i) {
        const uint8_t code = uint8_t(s.bytes[i]);
        const auto& ascii = font->glyphs[uint8_t(s.fallback[i])];
        head.SetCharacterTable(s.codePage, false);
        EXPECT_EQ(head.GlyphOf(code, *font), ascii) << s.codePage << " byte " << i;
        head.SetCharacterTable(s.codePage, true);
        if (code < 0x80) {
          EXPECT_EQ(head.GlyphOf(code, *font), ascii) << s.codePage << " byte " << i;
          continue;
        }
        const auto* letter = font->Letter(letters[i]);
        ASSERT_NE(letter, nullptr) << "the face lacks U+" << std::hex << letters[i];
        EXPECT_EQ(head.GlyphOf(code, *font), *letter) << s.codePage << " byte " << i;
        // An accented Latin letter is not its plain letter (Cyrillic a, e, o
        // look like their Latin fallbacks).
        if (letters[i] < 0x400) {
          EXPECT_NE(*letter, ascii) << s.codePage << " byte " << i << " looks like its fallback";
        }
      }
    }
  }
}

TEST(PrinterCharacterTable, OnlyTheFamilyWithCodePageTablesPrintsTheLetters) {
  const struct {
    Family family;
    bool letters;
  } kFamilies[] = {
      {Family::kEpson9, false},  {Family::kEpson24, true},    {Family::kImageWriter, false},
      {Family::kOkidata, false}, {Family::kToshiba24, false}, {Family::kSixPin, false},
  };
  for (const auto& f : kFamilies) {
    EXPECT_EQ(vprinter::PrintsCodePageLetters(f.family), f.letters) << vprinter::FamilyName(f.family);
    for (const Sample& s : kSamples) {
      const auto dots = Dots(s.bytes, f.family, s.codePage);
      const auto fallback = Dots(s.fallback, f.family, 437);
      ASSERT_FALSE(dots.empty());
      if (f.letters) {
        EXPECT_NE(dots, fallback) << s.letters << " " << vprinter::FamilyName(f.family);
        // More is struck: accents, cedillas, the Cyrillic letters' strokes.
        EXPECT_GT(dots.size(), fallback.size() * 21 / 20) << s.letters;
      } else {
        EXPECT_EQ(dots, fallback) << s.fallback << " " << vprinter::FamilyName(f.family);
      }
    }
  }
}

TEST(PrinterCharacterTable, AccentsOfCapitalsStayInTheCellApartFromTheLetter) {
  // Each capital with its letter without the accent (for Cyrillic, the letter
  // whose accent is taken off).
  const struct {
    const char* accented;
    const char* plain;
  } kCapitals[] = {{"É", "E"}, {"Ä", "A"}, {"Ô", "O"}, {"Ñ", "N"}, {"Ż", "Z"},
                   {"Ś", "S"}, {"Ó", "O"}, {"Ё", "Е"}, {"Й", "И"}};
  const vprinter::DotFont& font = Font24();
  auto glyph = [&](const char* utf8) {
    const uint32_t c = Characters(utf8)[0];
    return c < 0x80 ? &font.glyphs[c] : font.Letter(c);
  };
  for (const auto& c : kCapitals) {
    const auto* accented = glyph(c.accented);
    const auto* plain = glyph(c.plain);
    ASSERT_TRUE(accented && plain) << c.accented;
    int top = -1, bottom = -1, plainTop = -1, plainBottom = -1;
    for (int r = 0; r < font.rows; ++r) {
      if ((*accented)[r]) bottom = r, top = top < 0 ? r : top;
      if ((*plain)[r]) plainBottom = r, plainTop = plainTop < 0 ? r : plainTop;
    }
    EXPECT_LT(top, plainTop) << c.accented;
    EXPECT_EQ(bottom, plainBottom) << c.accented << " leaves the baseline";
    bool gap = false;
    for (int r = top + 1; r < plainTop + 2; ++r) gap = gap || !(*accented)[r];
    EXPECT_TRUE(gap) << c.accented << ": the accent touches the letter";
  }
}

TEST(PrinterCharacterTable, AsciiAnd437PrintAsBefore) {
  for (const Family family : {Family::kEpson9, Family::kEpson24}) {
    // Under 437 the high bytes are 437's letters without their accents
    // (u diaeresis prints as u), whatever the family holds.
    EXPECT_EQ(Dots("\x81\x82", family, 437), Dots("ue", family, 437));
    EXPECT_NE(Dots("\x9D", family, 437), Dots("L", family, 437));
    // ASCII is the same in every code page.
    for (const uint16_t page : {850, 852, 866})
      EXPECT_EQ(Dots("Colour me! 1-2-3 {x}", family, page), Dots("Colour me! 1-2-3 {x}", family, 437));
  }
}

}  // namespace
