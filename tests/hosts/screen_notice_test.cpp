// SPDX-License-Identifier: GPL-3.0-or-later
// The window's notice: lines broken to the window's width, and drawn white
// on a dark band in the BIOS font.
#include "host/common/screen_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/text_font.h"

// The last two wrapped cases show the limits. At 12 columns the path cannot stand beside "in", so
// it starts a new line and is cut every 12 characters. At 9 columns "three four" would need 10,
// and as only two lines are allowed the second closes as "three...", its dots counted within the
// width.
TEST(ScreenNotice, LinesBreakAtSpacesThenInsideWordsAndEndInAnEllipsis) {
  struct Case {
    std::string text;
    int columns, maxLines;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"screenshot saved", 40, 3, {"screenshot saved"}},
      {"printout saved in /a/b/c.pdf", 20, 3, {"printout saved in", "/a/b/c.pdf"}},
      {"in /home/someone/printouts/x.pdf", 12, 4, {"in", "/home/someon", "e/printouts/", "x.pdf"}},
      {"one two three four five six", 9, 2, {"one two", "three..."}},
      {"", 10, 3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeLines(c.text, c.columns, c.maxLines), c.lines) << c.text;
}

TEST(ScreenNotice, GlyphsStandWhiteOnTheBand) {
  // At scale 2 an 8-pixel glyph takes 16 pixels and the margin 8 on each side, so the image is 48
  // wide and 54 high.
  const NoticeImage image = DrawNoticeImage({"I", "ab"}, 2);
  // Two glyphs wide, two lines with a gap, half a glyph of margin around.
  EXPECT_EQ(image.width, 2 * 8 * 2 + 2 * 8);
  EXPECT_EQ(image.height, (2 * 8 + 3) * 2 + 2 * 8);
  // An assertion that stops the test, because the lambdas below index the buffer without checking
  // bounds.
  ASSERT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
  auto alpha = [&](int x, int y) {
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
  };
  // Reads the red byte alone, which is enough to tell white ink from the dark band.
  auto white = [&](int x, int y) {
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4] == 255;
  };
  EXPECT_FALSE(white(0, 0));
  EXPECT_LT(alpha(0, 0), 255) << "the band lets the picture show through a little";
  int ink = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) ink += white(x, y);
  EXPECT_GT(ink, 0);
  // The second line's glyphs stand below the first's and its gap.
  int firstLine = 0;
  for (int y = 8; y < 8 + 16; ++y)
    for (int x = 8; x < 24; ++x) firstLine += white(x, y);
  EXPECT_GT(firstLine, 0) << "the I";
  // The first line fills rows 8 to 23, so row 24 is the first of the gap's six.
  for (int x = 0; x < image.width; ++x) EXPECT_FALSE(white(x, 8 + 16)) << "the gap between the lines";
  EXPECT_TRUE(DrawNoticeImage({}, 2).rgba.empty());
}

TEST(ScreenNotice, TranslatedNotesBecomeTheCodePagesBytes) {
  struct Case {
    const char* language;
    std::string text;
    uint16_t codePage;
    std::string bytes;
  };
  // The first field only labels a failure; the conversion sees just the text and the page. Some
  // literals are split because a \x escape swallows every hex digit after it: "\x82cran" would
  // take the c into the number.
  const Case cases[] = {
      {"en", "screenshot saved", 437, "screenshot saved"},
      {"de", "Ausdruck für Jörg gespeichert", 850, "Ausdruck f\x81r J\x94rg gespeichert"},
      {"fr", "capture d’écran enregistrée", 850,
       "capture d'\x82"
       "cran enregistr\x82"
       "e"},
      {"es", "¿Imprimir? Sí, señor", 850, "\xA8Imprimir? S\xA1, se\xA4or"},
      {"it", "è già stampato", 850, "\x8A gi\x85 stampato"},
      {"pt", "não está guardado", 850, "n\xC6o est\xA0 guardado"},
      {"pl", "zrzut ekranu zapisany, Łódź", 852,
       "zrzut ekranu zapisany, \x9D\xA2"
       "d\xAB"},
      {"ru", "снимок сохранён", 866, "\xE1\xAD\xA8\xAC\xAE\xAA \xE1\xAE\xE5\xE0\xA0\xAD\xF1\xAD"},
      // Letters the page lacks: without their marks, or '?'.
      {"pl in 850", "Łódź", 850,
       "L\xA2"
       "dz"},
      {"pt in 437", "Não", 437, "Nao"},
      {"de in 866", "Straße", 866, "Strasse"},
      {"ru in 437", "да", 437, "??"},
      {"ru in 850", "«Ура»", 850, "\xAE???\xAF"},
      {"ru quotes", "«да» — …", 866, "\"\xA4\xA0\" - ..."},
      {"arrows", "← →", 852, "\x1B \x1A"},
      // Bytes that are not UTF-8 (a path in another encoding, a cut letter).
      {"broken",
       "a\xFF"
       "b\xC3",
       850, "a?b?"},
      {"page without a font", "für", 737, "f\x81r"},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeBytes(c.text, c.codePage), c.bytes) << c.language;
}

TEST(ScreenNotice, GlyphsComeFromTheCodePagesFont) {
  // Byte 86h is Ж in 866 and å in 437.
  const auto inked = [](const NoticeImage& image) {
    // Packs the cell into one byte per row, leftmost pixel in bit 7, to match the font's own rows.
    // At scale 1 the margin is 4 pixels, hence the offsets.
    std::vector<uint8_t> rows(8, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (image.rgba[(size_t(y + 4) * size_t(image.width) + size_t(x + 4)) * 4] == 255)
          rows[size_t(y)] |= uint8_t(0x80 >> x);
    return rows;
  };
  for (const uint16_t page : {437, 866}) {
    const uint8_t* glyph = machine::TextGlyph(page, 0x86);
    EXPECT_EQ(inked(DrawNoticeImage({"\x86"}, 1, page)), std::vector<uint8_t>(glyph, glyph + 8)) << page;
  }
  // The loop would also pass if the font lookup gave one glyph for both pages; this rules that
  // out.
  EXPECT_NE(inked(DrawNoticeImage({"\x86"}, 1, 437)), inked(DrawNoticeImage({"\x86"}, 1, 866)));
}
