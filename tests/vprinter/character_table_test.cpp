// Text in a language's code page comes out of every printer family as its
// nearest ASCII letters when the printer's character table is set to that
// code page, and as before under 437.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(PrinterCharacterTable, LettersPrintAsTheirNearestAsciiLetters) {
  const struct {
    uint16_t codePage;
    std::string bytes;  // in the code page
    const char* printed;
  } kCases[] = {
      {850,
       "Gr\x81\xE1"
       "e \xB7 P\xC6o",
       "Gruse A Pao"},
      {852,
       "\x9D\xA2"
       "d\xAB",
       "Lodz"},
      {866, "\x8C\xA8\xE0", "Mir"},
      {852, "\xC4\xB3\xDB", "-|#"},
  };
  for (const Family family : {Family::kEpson9, Family::kEpson24, Family::kImageWriter, Family::kOkidata,
                              Family::kToshiba24, Family::kSixPin}) {
    for (const auto& c : kCases) {
      const auto dots = Dots(c.bytes, family, c.codePage);
      EXPECT_FALSE(dots.empty());
      EXPECT_EQ(dots, Dots(c.printed, family, 437)) << c.printed << " family " << int(family);
    }
  }
  // Under 437 the same bytes are 437's letters (u diaeresis prints as u).
  EXPECT_EQ(Dots("\x81", Family::kEpson9, 437), Dots("u", Family::kEpson9, 437));
  EXPECT_NE(Dots("\x9D", Family::kEpson9, 437), Dots("L", Family::kEpson9, 437));
}

}  // namespace
