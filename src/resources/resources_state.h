// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "resources/program_texts.h"

// Where the monochrome console writes next, and whether it was cleared.
struct DiagnosticConsoleState {
  int16_t column = 0;
  int16_t row = 0;
  uint16_t cleared = 0;

  bool operator==(const DiagnosticConsoleState&) const = default;
};

// The resources part's state; each field starts as in a fresh process. The
// headers of the resources folder name the fields the program uses.
struct ResourcesState {
  uint32_t nearHeapCapacityBytes = kDefaultNearHeapBytes;
  uint32_t farHeapCapacityBytes = kDefaultFarHeapBytes;
  // Where picture and archive reports go (a seam for tests).
  DiagnosticHook diagnosticHook = &ConsolePrint;
  DiagnosticConsoleState console;
  // The exit status of a fatal message that is ended by a closing window.
  int statusOnQuit = 1;
  int16_t archiveMode = 0;
  char archiveName[32] = "";
  uint32_t lastArchiveOffset = 0;
  PictureCatalog pictureCatalog = kNoPictures;
  ProgramOptions programOptions = {};
  // The book's messages.msg as loaded (none: English).
  uint8_t programTexts[kProgramTextsBytes] = {};
  uint16_t programTextsSize = 0;

  bool operator==(const ResourcesState&) const = default;
};
extern ResourcesState resourcesState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline DiagnosticHook& diagnosticHook = resourcesState.diagnosticHook;
inline int16_t& consoleColumn = resourcesState.console.column;
inline int16_t& consoleRow = resourcesState.console.row;
inline uint16_t& consoleCleared = resourcesState.console.cleared;
inline int16_t& archiveMode = resourcesState.archiveMode;
inline char (&archiveName)[32] = resourcesState.archiveName;
inline uint32_t& lastArchiveOffset = resourcesState.lastArchiveOffset;
inline uint32_t& nearHeapCapacityBytes = resourcesState.nearHeapCapacityBytes;
inline uint32_t& farHeapCapacityBytes = resourcesState.farHeapCapacityBytes;
inline PictureCatalog& pictureCatalog = resourcesState.pictureCatalog;
inline ProgramOptions& programOptions = resourcesState.programOptions;
