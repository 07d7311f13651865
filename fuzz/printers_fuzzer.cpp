// SPDX-License-Identifier: GPL-3.0-or-later
// printers.txt: loaded and parsed as the setup program does, every entry
// named, and the setup's printer list shown with the record pointing at
// each kind of entry.
#include "graphics/display_mode.h"
#include "setup/printer_list.h"
#include "setup/setup_menus.h"
#include "setup/setup_record.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  // The setup's printer list and its other screens are left with Esc.
  FuzzPcHost().autoKey = {27, 0x01};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  PutBookFile("printers.txt", data, size);
  if (RunProgram([] { LoadPrinterList(); }) >= 0) return 0;
  for (int i = -1; i <= printerList.count + 1; ++i) PrinterName(i);
  setupParams = kDefaultSetupParams;
  setupParams.printerEntry = int16_t(printerList.count);
  SetVideoMode(0x01);
  RunProgram([] { ChangePrinterSetup(); });
  RunProgram([] { ShowCurrentSetup(); });
  ReleasePrinterList();
  return 0;
}
