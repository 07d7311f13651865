// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdarg>
#include <cstdint>

// Reports about picture data and the combined archive go through a hook
// whose default writes them to the monochrome console at B000h: 80 x 25
// cells, cleared on first use, scrolling by itself.
using DiagnosticHook = void (*)(const char* format, va_list args);
extern DiagnosticHook& diagnosticHook;

// printf-style ("%d", "%x", "%04x", "%s"); the arguments are 16-bit values
// or strings.
void ReportDiagnostic(const char* format, ...);
// The default hook: formats into a 256-byte buffer (longer text is cut) and
// writes it to the console.
void ConsolePrint(const char* format, va_list args);
void ConsoleNewLine();

// Console state.
extern int16_t& consoleColumn;
extern int16_t& consoleRow;
extern uint16_t& consoleCleared;
// Back to the state at program start (tests).
void ResetDiagnosticConsole();

// Fatal messages. Unless said otherwise they go to standard output, wait
// for a key through WaitForKey and end the program with status 1.
[[noreturn]] void FatalUndoAreaMemory();  // "%s-mymalloc-undoarea", no wait
[[noreturn]] void FatalFileOpen(const char* fileName);
[[noreturn]] void FatalFileLength(const char* fileName);
[[noreturn]] void FatalNearMemory(const char* fileName);
// Through the hook, no wait.
[[noreturn]] void FatalArchiveNotFound(const char* archiveName);
[[noreturn]] void FatalNotInArchive(const char* archiveName, const char* memberName);
// Demonstration files.
[[noreturn]] void FatalDemoNotFound(const char* path);
[[noreturn]] void FatalDemoLength(const char* path);
[[noreturn]] void FatalDemoFarMemory(const char* path);
[[noreturn]] void FatalFarMemory();
// "pacaddr: out of memory %x - %x": waits for one key read directly from
// the keyboard, exit status 0.
[[noreturn]] void FatalRunListMemory(uint16_t sizeBytes, uint16_t freeBytes);
// "fstack overflow!", no wait.
[[noreturn]] void FatalFillStackOverflow();

// Binds the names above to the fields of the resources state.
#include "resources/resources_state.h"
