#include "setup/setup_run.h"

#include "platform/bios_time.h"
#include "setup/printer_list.h"
#include "setup/setup_lists.h"
#include "setup/setup_menus.h"
#include "setup/setup_record.h"

void RunSetup(int fromDrawingScreen) {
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
}
