#include "host/common/codepage_keys.h"

#include <iconv.h>

#include <string>

std::optional<PcKeyCode> PcKeyCodeForLetter(char32_t letter, uint16_t codePage) {
  if (letter < 0x80) return std::nullopt;
  if (codePage != 437 && codePage != 850 && codePage != 852 && codePage != 866) return std::nullopt;
  const std::string name = codePage == 437 ? "IBM437" : "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open(name.c_str(), "UTF-32LE");
  if (cd == iconv_t(-1)) return std::nullopt;
  unsigned char in[4] = {uint8_t(letter), uint8_t(letter >> 8), uint8_t(letter >> 16), uint8_t(letter >> 24)};
  char out[4] = {};
  char* inPtr = reinterpret_cast<char*>(in);
  char* outPtr = out;
  size_t inLeft = 4, outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 1;
  iconv_close(cd);
  if (!ok || uint8_t(out[0]) < 0x80) return std::nullopt;
  return PcKeyCode{uint8_t(out[0]), 0};
}
