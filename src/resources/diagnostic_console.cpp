// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "platform/memory.h"
#include "resources/diagnostics.h"
#include "resources/resources_state.h"

namespace {
constexpr uint16_t kMonoSegment = 0xB000;
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint8_t kAttribute = 0x07;

// A cell is two bytes, character then attribute, so the offset is doubled; the word 0x0720 stores
// a space with attribute 0x07.
void ClearCells(int firstCell, int count) {
  PokeFillWords(kMonoSegment, uint16_t(firstCell * 2), 0x0720, uint16_t(count));
}

void ScrollUp() {
  // Rows 1 to 24 pass through a local copy because source and destination overlap in video memory.
  uint8_t rows[(kRows - 1) * kColumns * 2];
  PeekCopyBytes(kMonoSegment, kColumns * 2, rows, sizeof rows);
  PokeCopyBytes(kMonoSegment, 0, rows, sizeof rows);
  ClearCells((kRows - 1) * kColumns, kColumns);
}
}  // namespace

void ResetDiagnosticConsole() {
  diagnosticHook = &ConsolePrint;
  resourcesState.console = DiagnosticConsoleState{};
}

void ReportDiagnostic(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnosticHook(format, args);
  va_end(args);
}

void ConsoleNewLine() {
  // A line feed at column 0 stays on the row, so messages that begin with
  // "\n" never leave an empty row.
  while (consoleColumn > 0) {
    // Columns here run from 1 to 80, so one pass is enough: 80 becomes 0, and 5 becomes -75, which
    // is then raised to 0.
    consoleColumn = int16_t(consoleColumn - kColumns);
    ++consoleRow;
    if (consoleColumn < 0) consoleColumn = 0;
  }
  // Keeps the row at 24 or less, which the cell offset in ConsolePrint depends on.
  while (consoleRow > kRows - 1) {
    ScrollUp();
    --consoleRow;
  }
}

void ConsolePrint(const char* format, va_list args) {
  if (!consoleCleared) {
    ClearCells(0, kColumns * kRows);
    consoleCleared = 1;
  }
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      ConsoleNewLine();
    } else {
      // Row 1, column 2 gives (80 + 2) * 2 = 164.
      const uint16_t cell = uint16_t((consoleRow * kColumns + consoleColumn) * 2);
      PokeByte(kMonoSegment, cell, uint8_t(*p));
      PokeByte(kMonoSegment, uint16_t(cell + 1), kAttribute);
      ++consoleColumn;
    }
    // Wrapping right after the 80th character leaves column 0, so a line feed that follows adds no
    // second row.
    if (consoleColumn >= kColumns) ConsoleNewLine();
  }
}
