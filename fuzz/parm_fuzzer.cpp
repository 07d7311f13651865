// SPDX-License-Identifier: GPL-3.0-or-later
// parm.dat: the setup record read as start-up reads it, shown on the
// setup's "Show Current Setup" screen, and used for a print job of the
// drawing screen (printer, port, option, calendar and banner as it says).
#include "graphics/display_mode.h"
#include "platform/bios_video.h"
#include "print/print_job.h"
#include "setup/printer_list.h"
#include "setup/setup_menus.h"
#include "setup/setup_record.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  FuzzPcHost().printerByteLimit = 256 * 1024;
  if (!CopyBuiltBookFile("printers.txt")) PutBookFile("printers.txt", "A, A printer\r\nB, Another\r\n^");
  RunProgram([] { LoadPrinterList(); });
  LoadBuiltScreenFont();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("parm.dat", data, size);
  setupParams = kDefaultSetupParams;
  if (!ReadSetupRecord("parm.dat")) return 0;
  IsFirstRun();
  SetVideoMode(0x01);
  RunProgram([] { ShowCurrentSetup(); });
  const SetupParams read = setupParams;
  EnterFuzzMode(FuzzMode::kCga);
  ChooseDisplayMode(read.displayChoice);
  setupParams = read;
  RunProgram([] { RunPrintJob(); });
  return 0;
}
