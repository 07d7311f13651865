// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fuzz_pc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "input/pointer.h"
#include "platform/bios_video.h"
#include "platform/dos_exit.h"
#include "platform/hosting/platform_install.h"
#include "platform/platform_context.h"
#include "resources/diagnostics.h"
#include "shell/program_state.h"

namespace fs = std::filesystem;

namespace {

// Keeps one emulated PC for the whole process, on which the program's code runs input after input.
// Setup builds the machines, the host and a book directory named after the process. Each later run
// connects one of those machines again through Install, while the host's clock runs on from input
// to input. The program's exit becomes an exception that RunProgram catches. Setup must come
// first, since installing a machine or writing a book file uses the shared pointer untested.
struct FuzzPc {
  FuzzHost host;
  // Indexed by the FuzzMode value, 1 to 4, so slot 0 stays null.
  std::unique_ptr<machine::Machine> machines[5];
  std::string book;
  FuzzMode installed = FuzzMode::kEga;
};
FuzzPc* pc = nullptr;

[[noreturn]] void ThrowExit(int status) { throw FuzzExit{status}; }

machine::AdapterKind AdapterOf(FuzzMode mode) {
  switch (mode) {
    case FuzzMode::kCga:
      return machine::AdapterKind::kCga;
    case FuzzMode::kTandy:
      return machine::AdapterKind::kTandy1000;
    case FuzzMode::kMcga:
      return machine::AdapterKind::kVga;
    case FuzzMode::kEga:
      break;
  }
  return machine::AdapterKind::kEga;
}

void Install(FuzzMode mode) {
  // Remembered so that PrepareProgramRun can install the same machine again.
  pc->installed = mode;
  InstallPlatform(pc->machines[int(mode)].get(), &pc->host, pc->book);
  SetExitFinalStep(&ThrowExit);
  // The host's quit request ends the program at its next wait, as the
  // program's own handler does once start-up has set it.
  SetQuitHandler(+[] { DosExit(0); });
}

void RemoveBook() {
  if (!pc) return;
  std::error_code ec;
  fs::remove_all(pc->book, ec);
}

}  // namespace

void FuzzHost::Pump(machine::Machine& machine) {
  // A count of 3 sets quit on the third pump and then rests at 0; PrepareProgramRun clears quit
  // but does not restart the count.
  if (quitAfterPumps > 0 && --quitAfterPumps == 0) quit = true;
  // The bitwise or binds tighter than &&, so a key with just one non-zero byte is still typed.
  if (autoKey.first | autoKey.second && machine.keyboard.Empty())
    machine.keyboard.Push(autoKey.first, autoKey.second);
}

bool FuzzHost::PrinterByte(uint8_t, uint8_t) {
  ++printerBytes;
  // With a limit of 3, the fourth byte of a run is refused; with 0, the run's count is not even
  // advanced.
  return !printerByteLimit || ++printerBytesThisRun <= printerByteLimit;
}

void FuzzHost::WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) {
  // Waiting costs no real time: the clock jumps to the deadline, and never backwards.
  if (deadlineMicros > now) now = deadlineMicros;
  Pump(machine);
}

void SetUpFuzzPc() {
  if (pc) return;
  pc = new FuzzPc;
  // The seams as start-up connects them: the demonstrations' hook, the
  // pointer's sprite and hit tests.
  ConnectProgram();
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  pc->book = (base / ("tintamo-fuzz-" + std::to_string(::getpid()))).string();
  // An earlier process with the same id may have left its directory behind.
  fs::remove_all(pc->book, ec);
  fs::create_directories(pc->book);
  std::atexit(&RemoveBook);
  for (FuzzMode mode : {FuzzMode::kCga, FuzzMode::kEga, FuzzMode::kTandy, FuzzMode::kMcga}) {
    machine::MachineConfig config;
    config.adapter = AdapterOf(mode);
    pc->machines[int(mode)] = std::make_unique<machine::Machine>(config);
  }
  Install(FuzzMode::kEga);
  if (!std::getenv("TINTAMO_FUZZ_STDOUT") && !std::freopen("/dev/null", "w", stdout)) std::abort();
}

FuzzHost& FuzzPcHost() { return pc->host; }
const std::string& FuzzBookDirectory() { return pc->book; }

void EnterFuzzMode(FuzzMode mode) {
  Install(mode);
  MarkPointerNotDrawn();
  PointerDisplay = PointerDisplayState{-1, -1, kShapeNone, 0};
  // The enum's values double as the setup's display choices, and the undo area below is sized from
  // the mode chosen here.
  ChooseDisplayMode(int16_t(mode));
  EnterGraphicsMode();
  SetViewport(kDrawingScreen);
  SetSpanAlignment(1);
  SetWriteMode(0);
  AllocateUndoArea(CurrentDisplayMode());
}

void PrepareProgramRun() {
  Install(pc->installed);
  pc->host.quit = false;
  pc->host.printerBytesThisRun = 0;
  // The clock is never reset, so the deadline is relative: the default budget lasts 200,000 clock
  // reads of 10 microseconds if nothing waits.
  pc->host.quitAtMicros = pc->host.now + pc->host.runBudgetMicros;
}

void BeginFuzzInput() {
  PrepareProgramRun();
  BiosSetCursorPosition(0, 0);
  ResetDiagnosticConsole();
}

FuzzMode ModeOfInput(const uint8_t* data, size_t size) {
  // 32-bit FNV-1a, of which the low two bits pick the mode; empty input leaves the start value,
  // whose remainder 1 gives kEga.
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return FuzzMode(1 + hash % 4);
}

void PutBookFile(const std::string& relativePath, const uint8_t* data, size_t size) {
  // POSIX calls: every input writes its file, and a stdio stream's buffer
  // would be allocated and freed each time.
  const std::string path = pc->book + '/' + relativePath;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Opening fails when a parent such as "pictures" is missing, so the directories are made and the
  // open tried once more.
  if (fd < 0) {
    fs::create_directories(fs::path(path).parent_path());
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  bool written = fd >= 0;
  // A short write continues from where it stopped; an empty input skips the loop and leaves an
  // empty file.
  for (size_t done = 0; written && done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    written = n > 0;
    done += written ? size_t(n) : 0;
  }
  if (fd >= 0) ::close(fd);
  // The book's disk is the harness's own: a failed write is no finding.
  if (!written) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

void PutBookFile(const std::string& relativePath, const std::string& text) {
  PutBookFile(relativePath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void RemoveBookFile(const std::string& relativePath) {
  std::error_code ec;
  fs::remove(fs::path(pc->book) / relativePath, ec);
}

namespace {
fs::path BuiltBook() {
  if (const char* book = std::getenv("TINTAMO_FUZZ_BOOK")) return book;
  return TINTAMO_FUZZ_BUILT_BOOK;
}
}  // namespace

std::string BuiltBookFile(const std::string& relativePath) {
  std::ifstream in(BuiltBook() / relativePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool CopyBuiltBookFile(const std::string& relativePath) {
  const std::string bytes = BuiltBookFile(relativePath);
  // A missing file and an empty one look alike here, and neither is copied.
  if (bytes.empty()) return false;
  PutBookFile(relativePath, bytes);
  return true;
}

void LoadBuiltScreenFont() {
  // Static, because SetScreenFont is handed a pointer into these bytes, which must outlast this
  // call.
  static std::string font;
  font = BuiltBookFile("zelvan7.fnt");
  if (font.empty()) std::fprintf(stderr, "fuzz: no built screen font; text is not drawn\n");
  SetScreenFont(reinterpret_cast<const uint8_t*>(font.data()), uint32_t(font.size()));
}
