// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring book in a web page: the page passes its address's settings
// as a command line, keeps the book in the browser's storage under /data,
// and the program runs on an emulated PC under the web host.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/web_book.h"
#include "host/common/book_language.h"
#include "host/common/book_location.h"
#include "host/common/command_line.h"
#include "host/common/host_clock.h"
#include "host/text/translation.h"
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
// A text of the program in the page's language (page.translate): a string
// made with malloc, or null for none.
EM_JS(char*, tintamo_translate, (const char* english, const char* plural, double n), {
  var text = Module.page.translate(UTF8ToString(english), plural ? UTF8ToString(plural) : null, n);
  if (!text) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

std::string PageTranslation(const char* english, const char* plural, unsigned long n) {
  char* text = tintamo_translate(english, plural, double(n));
  if (!text) return "";
  std::string kept = text;
  std::free(text);
  return kept;
}

HostSettings PageSettings() {
  std::string entries(size_t(tintamo_settings_size()), '\0');
  tintamo_settings_copy(entries.data(), int(entries.size()));
  entries.resize(entries.find('\0'));
  std::vector<std::string> warnings;
  HostSettings settings = ApplyPageSettings(entries, &warnings);
  for (const std::string& w : warnings) tintamo_setting_refused(w.c_str());
  return settings;
}

WebHost* keptHost = nullptr;
machine::Machine* keptMachine = nullptr;

void EndInPage(int status) {
  if (keptHost) keptHost->Shutdown();
  tintamo_ended(status);
  emscripten_force_exit(status);
}

// The page's answers: a line of text or bytes, kept until the next call.
std::string answerText;
std::vector<uint8_t> answerBytes;

const char* Answer(bool ok, const std::string& error) {
  answerText = ok ? "" : error;
  return answerText.c_str();
}

}  // namespace

// What the page calls to change the stored book (tintamo-page.js). Each
// returns "" when done, or one line saying why nothing changed.
extern "C" {
EMSCRIPTEN_KEEPALIVE int tintamo_book_room() { return WebBookRoom(); }
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_make(const uint8_t* rgba, int width, int height) {
  std::string error;
  return Answer(WebMakePicture(rgba, width, height, &error), error);
}
// The preview's RGB bytes; size[0], size[1] get its width and height.
EMSCRIPTEN_KEEPALIVE const uint8_t* tintamo_book_preview(int* size) {
  answerBytes = WebPreview(&size[0], &size[1]);
  return answerBytes.data();
}
// position[0] gets the new picture's place in the list.
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_add(const char* title, int* position) {
  std::string error;
  return Answer(WebAddPicture(title, &position[0], &error), error);
}
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_added() { return (answerText = WebAddedPictures()).c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_remove(const char* name) {
  std::string error;
  return Answer(WebRemovePicture(name, &error), error);
}
// The archive's bytes stay at tintamo_book_bytes() for *size bytes.
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_export(int* size) {
  std::string error;
  answerBytes.clear();
  const bool ok = WebExportBook(&answerBytes, &error);
  size[0] = int(answerBytes.size());
  return Answer(ok, error);
}
EMSCRIPTEN_KEEPALIVE const uint8_t* tintamo_book_bytes() { return answerBytes.data(); }
EMSCRIPTEN_KEEPALIVE const char* tintamo_book_import(const uint8_t* bytes, int size) {
  std::string error;
  const std::vector<uint8_t> archive(bytes, bytes + (size > 0 ? size : 0));
  return Answer(WebImportBook(archive, &error), error);
}
}

// The page's "Save picture": the picture as it stands comes back through
// Module.page.pictureReady.
// NOLINTNEXTLINE(readability-identifier-naming): the page calls it by this C name
extern "C" EMSCRIPTEN_KEEPALIVE void tintamo_save_picture() {
  if (keptHost && keptMachine) keptHost->SavePicture(*keptMachine);
}

int main(int argc, char** argv) {
  // The program's texts come in the page's language, from its catalogue.
  UseTranslationLookup(PageTranslation);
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
  std::string note;
  const std::string book = FindBookDirectory(search, &error, &note);
  if (book.empty()) {
    tintamo_fatal(error.c_str());
    return 1;
  }
  SetWebBook(book);
  // New pictures of a newer default book, added to the stored one (or why
  // they were not), in the browser's console.
  if (!note.empty()) std::fprintf(stderr, "tintamo: %s\n", note.c_str());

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
  // The book's language decides the code page of the BIOS font and the keys.
  std::string languageNote;
  SetBookLanguageOption(options.language);
  config.codePage = ResolveBookLanguage(book, ChosenBookLanguage(), &languageNote).codePage;
  if (!languageNote.empty()) std::fprintf(stderr, "tintamo: %s\n", languageNote.c_str());
  host->SetCodePage(config.codePage);
  static machine::Machine* machine = new machine::Machine(config);
  keptHost = host.release();
  keptMachine = machine;
  InstallPlatform(machine, keptHost, book);
  UseChosenBookLanguage(book, !languageNote.empty());
  SetExitFinalStep(&EndInPage);
  DosExit(ShellMain(options.fileNames, options.setupOnly));
}
