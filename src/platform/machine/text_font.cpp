// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/text_font.h"

#include <array>
#include <cstddef>

#include "platform/machine/codepage_glyphs.h"
#include "platform/machine/cp437_font.h"

namespace machine {

namespace {

using Font = std::array<std::array<uint8_t, 8>, 256>;

// Fills 256 glyphs of eight rows. Codes below 80h come from code page 437; above that, `high` must
// supply 128 entries, so code 82h uses high[2]. A nonzero same437 borrows the 437 glyph of that
// code, and zero selects the entry's own rows.
Font BuildFont(const CodePageGlyph* high) {
  Font font{};
  for (int code = 0; code < 256; ++code) {
    const uint8_t* rows = Cp437Glyph(uint8_t(code));
    if (code >= 0x80) {
      const CodePageGlyph& g = high[code - 0x80];
      rows = g.same437 ? Cp437Glyph(g.same437) : g.rows;
    }
    for (int y = 0; y < 8; ++y) font[std::size_t(code)][std::size_t(y)] = rows[y];
  }
  return font;
}

}  // namespace

bool HasTextFont(uint16_t codePage) {
  return codePage == 437 || codePage == 850 || codePage == 852 || codePage == 866;
}

const uint16_t* CodePageCharacters(uint16_t codePage) {
  switch (codePage) {
    case 437:
      return kCp437Unicode;
    case 850:
      return kCp850Unicode;
    case 852:
      return kCp852Unicode;
    case 866:
      return kCp866Unicode;
    default:
      return nullptr;
  }
}

// ASCII is returned before the page is looked up, so it succeeds even for an unknown page. For
// other characters a null table skips the loop and gives -1.
int CodePageByte(uint16_t codePage, char32_t c) {
  if (c < 0x80) return int(c);
  const uint16_t* characters = CodePageCharacters(codePage);
  for (int i = 0; characters && i < 128; ++i)
    if (characters[i] == c) return 0x80 + i;
  return -1;
}

// The three fonts are built together on the first call and live until exit, so returned pointers
// into them stay valid.
const uint8_t* TextGlyph(uint16_t codePage, uint8_t code) {
  static const Font cp850 = BuildFont(kCp850High);
  static const Font cp852 = BuildFont(kCp852High);
  static const Font cp866 = BuildFont(kCp866High);
  switch (codePage) {
    case 850:
      return cp850[code].data();
    case 852:
      return cp852[code].data();
    case 866:
      return cp866[code].data();
    default:
      return Cp437Glyph(code);
  }
}

}  // namespace machine
