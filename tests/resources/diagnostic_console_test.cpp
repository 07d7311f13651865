// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "platform/memory.h"
#include "resources/diagnostics.h"
#include "support/test_platform.h"

namespace {

class DiagnosticConsoleTest : public PlatformTest {
 protected:
  // One row of the console: its characters, and whether every cell has the
  // normal attribute.
  std::string Row(int row, bool* normal = nullptr) {
    std::string s;
    for (int c = 0; c < 80; ++c) {
      s += char(PeekByte(0xB000, uint16_t(row * 160 + c * 2)));
      if (normal && PeekByte(0xB000, uint16_t(row * 160 + c * 2 + 1)) != 0x07) *normal = false;
    }
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

// The console clears itself on first use and scrolls every row up by one
// when a line passes the bottom, the new bottom row blank.
TEST_F(DiagnosticConsoleTest, ClearsOnFirstUseAndScrollsAtTheBottom) {
  for (int i = 0; i < 4000; i += 2) PokeWord(0xB000, uint16_t(i), 0x7041);  // 'A' in reverse video
  ResetDiagnosticConsole();
  for (int line = 1; line <= 27; ++line) ReportDiagnostic("line %d\n", line);
  bool normal = true;
  for (int row = 0; row < 25; ++row) {
    const std::string expected = row < 24 ? "line " + std::to_string(row + 4) : "";
    EXPECT_EQ(Row(row, &normal), expected) << "row " << row;
  }
  EXPECT_TRUE(normal);
  EXPECT_EQ(consoleRow, 24);
}

}  // namespace
