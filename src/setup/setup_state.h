// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/platform_context.h"
#include "setup/printer_list.h"
#include "setup/setup_record.h"

// The entry lists whose last entries depend on the switches of options.txt,
// each ended by an empty text.
struct SwitchedEntries {
  const char* displayModes[6];
  const char* printOptions[7];

  bool operator==(const SwitchedEntries&) const = default;
};
// The lists in full, as at program start (setup/setup_lists.cpp). Their
// texts are defined there once, so that every copy points at the same ones.
extern const SwitchedEntries kFullSwitchedEntries;

// The setup part's state; each field starts as in a fresh process. The
// headers of the setup folder name the fields the program uses.
struct SetupState {
  SetupParams setupParams = kDefaultSetupParams;
  // Set while the settings confirmed in the setup could not be written (a
  // read-only or full disk): the file still holds the older ones.
  bool recordUnsaved = false;
  PrinterList printerList;
  SwitchedEntries entries = kFullSwitchedEntries;
  bool insertMode = false;
  // The quit handler in force before the setup run set its own.
  QuitHandler outerQuitHandler = nullptr;

  bool operator==(const SetupState&) const = default;
};
extern SetupState setupState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline PrinterList& printerList = setupState.printerList;
inline const char* (&displayModeEntries)[6] = setupState.entries.displayModes;
inline const char* (&printOptionEntries)[7] = setupState.entries.printOptions;
inline SetupParams& setupParams = setupState.setupParams;
inline bool& insertMode = setupState.insertMode;
