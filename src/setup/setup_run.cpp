// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_run.h"

#include "platform/bios_time.h"
#include "platform/dos_exit.h"
#include "platform/platform_context.h"
#include "setup/printer_list.h"
#include "setup/setup_lists.h"
#include "setup/setup_menus.h"
#include "setup/setup_record.h"
#include "setup/setup_state.h"

namespace {
QuitHandler& outerQuitHandler = setupState.outerQuitHandler;

// A closing window while the setup runs: what was confirmed so far is
// saved, as leaving through the setup menu does, and the program ends as
// it would from the screen the setup was started from.
[[noreturn]] void SaveSetupAndEnd() {
  WriteSetupRecord();
  if (outerQuitHandler) outerQuitHandler();
  DosExit(0);
}
}  // namespace

void RunSetup(int fromDrawingScreen) {
  outerQuitHandler = SetQuitHandler(&SaveSetupAndEnd);
  EmptySwitchEntries();
  ReadSetupRecord("parm.dat");
  if (setupParams.displayChoice >= 128) setupParams.displayChoice &= 0x7F;
  LoadPrinterList();
  while (SetupMenu()) {
  }
  ShowSaveExit(fromDrawingScreen);
  ReleasePrinterList();
  if (fromDrawingScreen == 0) {
    DosWaitOneSecond();
    DosWaitOneSecond();
  }
  // The settings stay in memory either way; the user is told when the file
  // could not be written and may try again (a full or locked disk).
  while (!WriteSetupRecord() && AskRetrySave()) {
  }
  SetQuitHandler(outerQuitHandler);
}
