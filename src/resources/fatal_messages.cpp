// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "platform/bios_keyboard.h"
#include "platform/dos_console.h"
#include "platform/dos_exit.h"
#include "platform/platform_context.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/resources_state.h"

namespace {
// What stands for the "%s" of the undo-area message, which has no argument.
constexpr const char* kProgramName = "tintamo";

void Print(const char* format, const char* a = "", const char* b = "") {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b);
  DosWriteString(text);
}

// A message that waits for its key ends with its own status when the window
// closes meanwhile, as if the key had come: the program is failing, and the
// colouring is not touched.
int& statusOnQuit = resourcesState.statusOnQuit;
[[noreturn]] void EndWithMessageStatus() { DosExit(statusOnQuit); }
void EndOnQuitWith(int status) {
  statusOnQuit = status;
  SetQuitHandler(&EndWithMessageStatus);
}

[[noreturn]] void WaitAndExit(int status) {
  EndOnQuitWith(status);
  WaitForKey();
  DosExit(status);
}
}  // namespace

void FatalUndoAreaMemory() {
  Print("%s-mymalloc-undoarea", kProgramName);
  DosExit(1);
}

void FatalFileOpen(const char* fileName) {
  Print("%s-open-", fileName);
  WaitAndExit(1);
}

void FatalFileLength(const char* fileName) {
  Print("%s-length-", fileName);
  WaitAndExit(1);
}

void FatalNearMemory(const char* fileName) {
  Print("%s-mymalloc-", fileName);
  WaitAndExit(1);
}

void FatalArchiveNotFound(const char* archiveName) {
  ReportDiagnostic("%s-file not found\n", archiveName);
  DosExit(1);
}

void FatalNotInArchive(const char* archiveName, const char* memberName) {
  ReportDiagnostic("%s-%s-file not in combine\n", archiveName, memberName);
  DosExit(1);
}

void FatalDemoNotFound(const char* path) {
  Print("%s-file not found\n", path);
  WaitAndExit(1);
}

void FatalDemoLength(const char* path) {
  Print("%s-length error\n", path);
  WaitAndExit(1);
}

void FatalDemoFarMemory(const char* path) {
  Print("%s-farmalloc error", path);
  WaitAndExit(1);
}

void FatalFarMemory() {
  Print("farmalloc error");
  WaitAndExit(1);
}

void FatalRunListMemory(uint16_t sizeBytes, uint16_t freeBytes) {
  char text[64];
  std::snprintf(text, sizeof text, "pacaddr: out of memory %x - %x", unsigned(sizeBytes),
                unsigned(freeBytes));
  DosWriteString(text);
  EndOnQuitWith(0);
  DosReadCharNoEcho();
  DosExit(0);
}

void FatalFillStackOverflow() {
  Print("fstack overflow!");
  DosExit(1);
}
