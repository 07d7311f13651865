#include "host/common/codepage_keys.h"

#include "platform/machine/text_font.h"

std::optional<PcKeyCode> PcKeyCodeForLetter(char32_t letter, uint16_t codePage) {
  const uint16_t* characters = machine::CodePageCharacters(codePage);
  if (letter < 0x80 || !characters) return std::nullopt;
  for (int i = 0; i < 128; ++i)
    if (characters[i] == letter) return PcKeyCode{uint8_t(0x80 + i), 0};
  return std::nullopt;
}
