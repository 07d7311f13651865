#pragma once
#include <cstdint>

namespace machine {

// One character 80h-FFh of a code page's 8 x 8 font: the code page 437
// character drawn the same (same437, 80h-FFh), or 0 and its own rows.
struct CodePageGlyph {
  uint8_t same437;
  uint8_t rows[8];
};

extern const CodePageGlyph kCp850High[128];
extern const CodePageGlyph kCp852High[128];
extern const CodePageGlyph kCp866High[128];

// The Unicode characters of bytes 80h-FFh of each code page.
extern const uint16_t kCp437Unicode[128];
extern const uint16_t kCp850Unicode[128];
extern const uint16_t kCp852Unicode[128];
extern const uint16_t kCp866Unicode[128];

}  // namespace machine
