// SPDX-License-Identifier: GPL-3.0-or-later
// The tintamo program: reads the command line, finds the book, opens the
// chosen host and runs the colouring book on an emulated PC.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/common/book_language.h"
#include "host/common/book_location.h"
#include "host/common/command_line.h"
#include "host/common/host_clock.h"
#include "host/common/picture_drop.h"
#include "host/common/teacher_config.h"
#include "host/printing/host_printers.h"
#include "host/script/script_host.h"
#include "host/text/translation.h"
#include "host/window/sdl_host.h"
#include "platform/dos_exit.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "shell/host_check.h"
#include "shell/program_state.h"
#include "shell/shell_main.h"

#ifndef TINTAMO_BUILT_BOOK
#define TINTAMO_BUILT_BOOK ""
#endif

namespace {

// An unset variable reads as an empty string, because a std::string must not be built from a null
// pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Thrown by the program's last step when a drop waits to be added.
struct ProgramRestart {};

// Callers pass status 2 for a mistake in the command line, the printer values or the script's
// text; status 1 stands for a book, script file or window host that could not be had.
[[noreturn]] void Fail(const std::string& message, int status = 1) {
  std::fprintf(stderr, "tintamo: %s\n", message.c_str());
  std::exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  StartTranslationForProgram(LanguageOptionIn(argc, argv), OwnExecutablePath());
  LaunchOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, &options, &error)) Fail(TrFormat("%s (try --help)", error.c_str()), 2);
  if (options.showHelp) {
    std::fputs(UsageText("tintamo").c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("tintamo %s\n", TINTAMO_VERSION);
    return 0;
  }

  // Every option is checked, and the script read, before the book is looked
  // for: a mistake must not leave a copy of the default book behind.
  machine::MachineConfig config = options.machine;
  const bool scripted = options.host == LaunchOptions::HostKind::kScript;
  std::array<std::string, kHostPrinterPorts> printerOutputs;
  if (!ResolvePrinterOutputs(options.printerValues, scripted ? "" : "pdf", &printerOutputs, &error))
    Fail(error, 2);
  std::unique_ptr<HostBase> host;
  if (scripted) {
    const ScriptHost::ScriptOpener script = ScriptHost::ScriptFile(options.scriptPath);
    if (!script) Fail(TrFormat("cannot read the script %s", options.scriptPath.c_str()));
    ScriptHostOptions scriptOptions;
    if (!options.outDirectory.empty()) scriptOptions.outDirectory = options.outDirectory;
    if (!options.paper.empty()) scriptOptions.paper = options.paper;
    scriptOptions.printerOutputs = printerOutputs;
    auto scriptHost = ScriptHost::Create(script, scriptOptions, &error);
    if (!scriptHost) Fail(options.scriptPath + ": " + error, 2);
    // Without --joystick, the joysticks the script moves are plugged in.
    if (options.joystickAuto) {
      config.joystickA = scriptHost->UsesJoystick(0);
      config.joystickB = scriptHost->UsesJoystick(1);
    }
    host = std::move(scriptHost);
  } else if (!SdlHost::DisplayAvailable(&error)) {
    Fail(error, 2);
  }

  BookSearch search;
  search.bookOption = options.bookDirectory;
  std::error_code ec;
  search.currentDirectory = std::filesystem::current_path(ec).string();
  search.xdgDataHome = Env("XDG_DATA_HOME");
  search.home = Env("HOME");
  search.builtBook = DefaultBookFor(OwnExecutablePath(), TINTAMO_BUILT_BOOK);
  search.programBooks = ProgramBooksFor(OwnExecutablePath(), TINTAMO_BUILT_BOOK);
  search.child = options.child;
  search.freshBook = options.freshBook;
  std::string note;
  const std::string book = FindBookDirectory(search, &error, &note);
  if (book.empty()) Fail(error);
  if (!note.empty()) std::fprintf(stderr, "tintamo: %s\n", note.c_str());
  // The book's language decides the code page of the BIOS font and the keys.
  std::string languageNote;
  SetBookLanguageOption(options.language);
  const BookLanguage language = ResolveBookLanguage(book, ChosenBookLanguage(), &languageNote);
  if (!languageNote.empty()) std::fprintf(stderr, "tintamo: %s\n", languageNote.c_str());
  config.codePage = language.codePage;

  if (scripted) static_cast<ScriptHost*>(host.get())->SetBookDirectory(book);
  if (!scripted) {
    SdlHostOptions sdlOptions;
    sdlOptions.bookDirectory = book;
    sdlOptions.joystickAuto = options.joystickAuto;
    sdlOptions.joystickA = config.joystickA;
    sdlOptions.joystickB = config.joystickB;
    sdlOptions.wholeMultiples = options.wholeMultiples;
    // Without --printer, printouts go to BOOK/printouts and open at once.
    sdlOptions.openPrintouts = options.printerValues.empty();
    sdlOptions.paper = options.paper.empty() ? LocalePaper() : options.paper;
    sdlOptions.printerOutputs = printerOutputs;
    sdlOptions.screenshotWidth = options.screenshotWidth;
    sdlOptions.screenshotHeight = options.screenshotHeight;
    auto sdlHost = SdlHost::Create(sdlOptions, &error);
    if (!sdlHost) Fail(error);
    if (options.joystickAuto) config.joystickA = sdlHost->GamepadConnected();
    config.initialTicks = TicksSinceLocalMidnight();
    host = std::move(sdlHost);
  }
  // The classroom's settings: the config files, then the options.
  HostSettings settings;
  std::vector<std::string> warnings;
  for (const std::string& path : ConfigFilePaths(Env("XDG_CONFIG_HOME"), Env("HOME")))
    ApplyConfigFile(path, &settings, &warnings);
  for (const auto& [name, value] : options.settings) {
    std::string unused;
    ApplySetting(name, value, "", &settings, &unused);
  }
  for (const std::string& w : warnings) std::fprintf(stderr, "tintamo: %s\n", w.c_str());
  host->ConfigureAccess(settings, book);

  // The machine and the host live until the process ends through DosExit,
  // whose last step shuts the host down. A drop of pictures ends the
  // program instead (its colouring kept): they are added to the book and the
  // program starts again in this process, on the first new picture.
  static machine::Machine* machine = new machine::Machine(config);
  static_cast<HostBase*>(host.get())->SetCodePage(config.codePage);
  static Host* keptHost = host.release();
  static PictureDrop* drop =
      scripted ? &static_cast<ScriptHost*>(keptHost)->Drop() : &static_cast<SdlHost*>(keptHost)->Drop();
  int firstPicture = -1;
  for (;;) {
    InstallPlatform(machine, keptHost, book);
    UseChosenBookLanguage(book, !languageNote.empty());
    SetExitFinalStep([](int status) {
      if (status == 0 && drop->Pending()) throw ProgramRestart{};
    });
    if (options.hostCheck) RunHostCheck();
    try {
      DosExit(ShellMain(options.fileNames, options.setupOnly, firstPicture));
    } catch (const ProgramRestart&) {
    }
    std::string added;
    int first = -1;
    if (drop->Apply(&first, &added)) firstPicture = first;
    if (scripted)
      static_cast<ScriptHost*>(keptHost)->ProgramRestarted(added);
    else
      static_cast<SdlHost*>(keptHost)->ProgramRestarted(added);
    ResetProgramState();
  }
}
