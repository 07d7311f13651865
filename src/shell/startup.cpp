// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include <cstring>

#include "colouring/undo.h"
#include "demo/demonstration.h"
#include "graphics/display_mode.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "input/input_devices.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_time.h"
#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/dos_files.h"
#include "platform/platform_context.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "setup/setup_record.h"
#include "setup/setup_run.h"
#include "shell/drawing_screen.h"
#include "shell/title_pages.h"

namespace {
// Thrown by RestartStartup and caught at the restart point.
struct StartupRestart {};

constexpr int16_t kMcgaChoice = 4;

// Zero padding by strncpy makes equal names equal in every byte, as the struct's defaulted ==
// compares whole arrays. A name of 31 or more characters fills the copy without a terminator, so
// the last byte is set by hand.
void CopyName(char (&to)[32], const char* from) {
  std::strncpy(to, from, sizeof to - 1);
  to[sizeof to - 1] = 0;
}

// One pass from the restart point up to the drawing screen.
void RunStartupPass() {
  // A restarted pass arrives here with blocks of the abandoned one still held; releasing them
  // first avoids loading over live pointers.
  ReleaseStartupBlocks();
  // Provisional: the drawing screen sizes it again for the mode it sets.
  AllocateUndoArea((setupParams.displayChoice & 0x7F) == kMcgaChoice ? MCGA256 : EGA16);

  ClearStartupSwitches();
  ReadOptionsFile(startupFileNames.optionsFileName);
  useThickCrayon = programOptions.fatPointer;
  // Esc on a title page throws out of this call, so the rest of the pass is skipped.
  if (shellState.firstPicture < 0) ShowTitlePages(startupFileNames.titleFileName);
  PollStartupEscape();
  ReadSetupRecord(startupFileNames.setupFileName);
  ReadCgaColourSelect();
  PollStartupEscape();

  uint16_t length = 0;
  LoadFile("zelvan7.fnt", &fontFile, &length);
  // Each load overwrites the shared length, so it is used before the next LoadFile.
  SetScreenFont(fontFile, length);
  // A translated book may carry a narrower font for the bar's labels.
  if (FileCanBeLoaded("zelvan7n.fnt")) {
    LoadFile("zelvan7n.fnt", &labelFontFile, &length);
    SetLabelFont(labelFontFile, length);
  }
  PollStartupEscape();
  PollStartupEscape();
  DosWaitOneSecond();

  if (IsFirstRun()) {
    RunSetup(0);
    // Throws, so the picture list is loaded only by a later pass, which reads the setup record
    // afresh.
    RestartStartup();
  }

  LoadFile(startupFileNames.pictureListFileName, &pictureListText, &length);
  PollStartupEscape();
  ParsePictureList(pictureListText, length);
  PollStartupEscape();
  DosWaitOneSecond();

  // No picture is loaded and none is current yet.
  ReleasePicture();
  pictureCatalog.currentPicture = -1;
  PollStartupEscape();
  DosWaitOneSecond();
  PollStartupEscape();
}
}  // namespace

void ReadCgaColourSelect() {
  cgaColourSelect = 1;
  if (DosStream* file = DosOpenStream("cga.dat", "r+b")) {
    uint8_t bytes[2];
    // One item of two bytes, low byte first: 03 01 gives 0x0103, or 259. A short read leaves the
    // default of 1.
    if (DosStreamRead(bytes, 2, 1, file) == 1) cgaColourSelect = int16_t(bytes[0] | bytes[1] << 8);
    DosCloseStream(file);
  }
}

void TakeFileNames(int argumentCount, const char* const* arguments) {
  StartupFileNames& n = startupFileNames;
  CopyName(n.titleFileName, "title.txt");
  CopyName(n.pictureListFileName, "kidsbook.txt");
  CopyName(n.optionsFileName, "options.txt");
  CopyName(n.setupFileName, "parm.dat");
  // Command-line order. With argumentCount 3 the first two names are replaced and the others keep
  // their defaults; arguments past the fourth are ignored.
  char(*fields[4])[32] = {&n.titleFileName, &n.pictureListFileName, &n.optionsFileName, &n.setupFileName};
  for (int i = 0; i < 4 && i + 1 < argumentCount; ++i) CopyName(*fields[i], arguments[i + 1]);
}

void RestoreOnExit() {
  ShutdownInputDevices();
  BiosSetVideoMode(startupVideoMode);
  // The program's memory goes back at every exit, fatal ones included.
  ReleaseStartupBlocks();
}

void EndForHost() {
  // Saving comes first, while the picture and its colouring are still in memory.
  SaveColouring();
  ReleaseUndoArea();
  ReleaseStartupBlocks();
  DosExit(0);
}

// May run repeatedly: each pointer is nulled after its release. The catalogue is emptied and the
// fonts are detached so that neither keeps using a freed block.
void ReleaseStartupBlocks() {
  ReleaseTitlePages();
  ReleasePicture();
  ReleaseNearBlock(pictureListText);
  pictureListText = nullptr;
  pictureCatalog.pictureCount = 0;
  SetScreenFont(nullptr, 0);
  ReleaseNearBlock(fontFile);
  fontFile = nullptr;
  SetLabelFont(nullptr, 0);
  ReleaseNearBlock(labelFontFile);
  labelFontFile = nullptr;
}

// Drains the keyboard until no key waits. Esc leaves by exception, so keys typed behind it are not
// read here.
void PollStartupEscape() {
  while (BiosKeyWaiting()) {
    if (DosReadCharNoEcho() == 27) {
      RunSetup(0);
      RestartStartup();
    }
  }
}

// The exception unwinds through whichever helper called this, and only the try block in
// StartProgram catches it, so call it only during a startup pass.
void RestartStartup() { throw StartupRestart{}; }

void StartProgram(int argumentCount, const char* const* arguments) {
  TakeFileNames(argumentCount, arguments);
  // Read before the exit handler is registered, because RestoreOnExit sets this mode again.
  startupVideoMode = BiosGetVideoMode();
  DosRegisterExitHandler(&RestoreOnExit);
  SetQuitHandler(&EndForHost);
  // The colouring as it stands, written into the picture's file; Oops!
  // still takes back the last change.
  SetKeepHandler(&KeepColouring);
  // The first pass begins by releasing these blocks, so they must be null by then.
  pictureListText = nullptr;
  fontFile = nullptr;
  labelFontFile = nullptr;
  programOptions.demoMode = 0;
  programOptions.recordMode = 0;
  ResetDemonstrations();
  // Repeats until one pass finishes without a restart.
  for (;;) {
    try {
      RunStartupPass();
      break;
    } catch (const StartupRestart&) {
    }
  }
  if (programOptions.demoMode) SwitchPlaybackOn();
  RunDrawingScreen();
  DosExit(0);
}
