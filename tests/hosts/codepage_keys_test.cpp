#include "host/common/codepage_keys.h"

#include <gtest/gtest.h>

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

}  // namespace
