// The colouring book in a web page: the page passes its address's settings
// as a command line, keeps the book in the browser's storage under /data,
// and the program runs on an emulated PC under the web host.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "host/common/book_location.h"
#include "host/common/command_line.h"
#include "host/common/host_clock.h"
#include "host/web/page_settings.h"
#include "host/web/web_host.h"
#include "platform/dos_exit.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "shell/shell_main.h"

namespace {

// The page's side (tintamo-page.js): a message instead of the program, and
// the end of the program.
EM_JS(void, tintamo_fatal, (const char* text), { Module.page.fatal(UTF8ToString(text)); });
EM_JS(void, tintamo_ended, (int status), { Module.page.programEnded(status); });
// The classroom's settings the page gathered from config.json and its
// address, one "SOURCE\tNAME\tVALUE" a line.
EM_JS(int, tintamo_settings_size, (), { return lengthBytesUTF8(Module.page.settingEntries || "") + 1; });
EM_JS(void, tintamo_settings_copy, (char* text, int size),
      { stringToUTF8(Module.page.settingEntries || "", text, size); });
EM_JS(void, tintamo_setting_refused, (const char* text), { Module.page.settingRefused(UTF8ToString(text)); });

HostSettings PageSettings() {
  std::string entries(size_t(tintamo_settings_size()), '\0');
  tintamo_settings_copy(entries.data(), int(entries.size()));
  entries.resize(entries.find('\0'));
  std::vector<std::string> warnings;
  HostSettings settings = ApplyPageSettings(entries, &warnings);
  for (const std::string& w : warnings) tintamo_setting_refused(w.c_str());
  return settings;
}

Host* keptHost = nullptr;

void EndInPage(int status) {
  if (keptHost) keptHost->Shutdown();
  tintamo_ended(status);
  emscripten_force_exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, &options, &error)) {
    tintamo_fatal(error.c_str());
    return 2;
  }
  // The page mounts the browser's storage at /data and the built book lies
  // at /default-book; the first visit copies it, as the desktop does.
  BookSearch search;
  search.xdgDataHome = "/data";
  search.builtBook = "/default-book";
  const std::string book = FindBookDirectory(search, &error);
  if (book.empty()) {
    tintamo_fatal(error.c_str());
    return 1;
  }

  WebHostOptions hostOptions;
  if (!options.paper.empty()) hostOptions.paper = options.paper;
  hostOptions.joystickAuto = options.joystickAuto;
  hostOptions.bookDirectory = book;
  auto host = WebHost::Create(hostOptions, &error);
  if (!host) {
    tintamo_fatal(error.c_str());
    return 1;
  }
  host->ConfigureAccess(PageSettings(), book);
  machine::MachineConfig config = options.machine;
  config.initialTicks = TicksSinceLocalMidnight();
  static machine::Machine* machine = new machine::Machine(config);
  keptHost = host.release();
  InstallPlatform(machine, keptHost, book);
  SetExitFinalStep(&EndInPage);
  DosExit(ShellMain(options.fileNames, options.setupOnly));
}
