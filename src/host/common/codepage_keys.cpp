// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/codepage_keys.h"

#include "platform/machine/text_font.h"

std::optional<PcKeyCode> PcKeyCodeForLetter(char32_t letter, uint16_t codePage) {
  const int byte = letter < 0x80 ? -1 : machine::CodePageByte(codePage, letter);
  if (byte < 0) return std::nullopt;
  return PcKeyCode{uint8_t(byte), 0};
}

char32_t CapitalLetter(char32_t c) {
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs capital and small: even and odd, but odd and even
  // from 0139h to 0148h and from 0179h to 017Eh; 0131h and 0138h stand alone.
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F &&
      (c % 2 == 0) == oddCapitals)
    return c - 1;
  return c;
}

char32_t OnlyUtf8Letter(std::string_view text) {
  if (text.size() < 2 || text.size() > 4) return 0;
  const auto byte = [&](size_t i) { return uint8_t(text[i]); };
  const size_t length = byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : byte(0) >= 0xC0 ? 2 : 0;
  if (length != text.size()) return 0;
  char32_t c = byte(0) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = c << 6 | (byte(i) & 0x3F);
  }
  return c >= 0x80 ? c : 0;
}
