// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_main.h"

#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/platform_context.h"
#include "resources/program_options.h"
#include "resources/program_texts.h"
#include "setup/setup_record.h"
#include "setup/setup_run.h"
#include "shell/program_state.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

// Connects the program's parts and loads its texts, then hands over to StartProgram or, with
// setupOnly, prepares and runs the setup alone and ends through DosExit. On that path the exit and
// quit handlers are installed before RunSetup, which puts its own quit handler in front and
// restores this one afterwards.
int ShellMain(const std::vector<std::string>& fileNames, bool setupOnly, int firstPicture) {
  ConnectProgram();
  LoadProgramTexts();
  // The range is checked before narrowing: 65536 cast directly would wrap to 0 and name the first
  // picture.
  shellState.firstPicture = int16_t(firstPicture < 0 || firstPicture > 0x7FFF ? -1 : firstPicture);
  std::vector<const char*> arguments = {"tintamo"};
  for (const std::string& name : fileNames) arguments.push_back(name.c_str());
  if (!setupOnly) StartProgram(int(arguments.size()), arguments.data());

  // The setup program on its own: the switches and the record, then setup.
  TakeFileNames(int(arguments.size()), arguments.data());
  startupVideoMode = BiosGetVideoMode();
  DosRegisterExitHandler(&RestoreOnExit);
  SetQuitHandler(&EndForHost);
  ClearStartupSwitches();
  ReadOptionsFile(startupFileNames.optionsFileName);
  ReadSetupRecord(startupFileNames.setupFileName);
  RunSetup(0);
  DosExit(0);
}
