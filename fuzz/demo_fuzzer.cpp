// SPDX-License-Identifier: GPL-3.0-or-later
// Demonstration files: loaded with a picture of the built book and played
// back on the drawing screen, every recorded key and pointer event going to
// the program's commands (fills, buttons, setup, printing) until the host
// closes the program after a fixed number of input pumps. The display mode
// comes from the input's bytes.
#include "colouring/undo.h"
#include "demo/demonstration.h"
#include "graphics/display_mode.h"
#include "input/input_devices.h"
#include "platform/platform_context.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "setup/setup_record.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "support/fuzz_pc.h"

namespace {
std::string picture;
// A run ends after 10 s of the host's clock, or after this many input pumps
// when the clock stands still. Longer runs mostly repeated the idle polls
// between a book's events, not its records; the fuzzer shortens pauses to
// bring later records within reach.
constexpr uint64_t kMicrosPerInput = 10'000'000;
constexpr int kPumpsPerInput = 70'000;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  picture = BuiltBookFile("pictures/CAT.4pa");
  for (const char* f : {"zelvan7.fnt", "printers.txt", "message.txt"}) CopyBuiltBookFile(f);
  PutBookFile("kidsbook.txt", "\"Cat\" CAT\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BeginFuzzInput();
  // Every input starts from the program as a fresh process has it.
  ResetProgramState();
  PutBookFile("pictures/CAT.4pa", picture);
  PutBookFile("demo/CAT.dem", data, size);
  setupParams = kDefaultSetupParams;
  const FuzzMode mode = ModeOfInput(data, size);
  setupParams.displayChoice = int16_t(mode);
  setupParams.inputChoice = 1;
  setupParams.printerEntry = 1;
  setupParams.printerProfile = 1;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(setupParams, record);
  PutBookFile("parm.dat", record, sizeof record);
  programOptions = ProgramOptions{};
  programOptions.demoMode = 1;
  programOptions.descriptions = 1;
  quitRequested = 0;
  FuzzHost& host = FuzzPcHost();
  host.quitAfterPumps = kPumpsPerInput;
  host.runBudgetMicros = kMicrosPerInput;
  RunProgram([mode] {
    EnterFuzzMode(mode);
    SetQuitHandler(&EndForHost);
    uint16_t length = 0;
    LoadFile("zelvan7.fnt", &fontFile, &length);
    SetScreenFont(fontFile, length);
    LoadFile("kidsbook.txt", &pictureListText, &length);
    ParsePictureList(pictureListText, length);
    ResetDemonstrations();
    SwitchPlaybackOn();
    StartDrawingScreen(0);
    RunMainLoop();
  });
  host.quitAfterPumps = 0;
  ShutdownInputDevices();
  ResetProgramState();
  return 0;
}
