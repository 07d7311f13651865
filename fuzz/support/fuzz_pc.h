// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated PC a fuzz target runs the program's parsers on: one Machine
// per display adapter, a host on a virtual clock that drops what the program
// sends out, and a book directory of its own (in /dev/shm when there is one)
// where each input is written as the file the program reads. It is set up
// once per process; every input then only writes its file and runs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/hosting/host.h"
#include "platform/machine/machine.h"

// Thrown by the program's exit (its final step is replaced), so that a fatal
// path ends the input, not the fuzzing process.
struct FuzzExit {
  int status;
};

class FuzzHost : public Host {
 public:
  uint64_t NowMicros() override { return now += 10; }
  void Pump(machine::Machine& machine) override;
  void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) override;
  void PlaySound(const ToneSegment*, size_t) override {}
  bool PrinterByte(uint8_t port, uint8_t value) override;
  bool PrinterJobFinished(int) override { return true; }
  void ConsoleRowChanged(int, const std::string&) override {}
  bool QuitRequested() override { return quit || (quitAtMicros && now >= quitAtMicros); }

  uint64_t now = 0;
  uint64_t printerBytes = 0;
  // When positive, the printer takes this many bytes in a run of the
  // program and then stops taking them, as a printer out of paper does; the
  // program ends the job at its next band. It bounds the work of one input
  // (a banner of large letters runs to megabytes) and fuzzes the failed
  // printer's path as well.
  uint64_t printerByteLimit = 0;
  uint64_t printerBytesThisRun = 0;
  // The user never answers: each run of the program gets this much of the
  // host's clock, then the host asks it to quit, which ends a screen or a
  // message that waits for a key (a fill or a print job never waits that long).
  uint64_t runBudgetMicros = 2'000'000;
  bool quit = false;
  uint64_t quitAtMicros = 0;
  // Typed whenever the program looks at an empty keyboard buffer (0: none).
  std::pair<uint8_t, uint8_t> autoKey = {0, 0};
  // When positive, counts the host's input pumps down; at zero the host
  // asks the program to quit, which bounds a run of the whole drawing screen.
  int quitAfterPumps = 0;
};

// The display modes a target can run in, each on the adapter that offers it
// (the setup's display choices 1 to 4).
enum class FuzzMode { kCga = 1, kEga = 2, kTandy = 3, kMcga = 4 };

// Creates the machines, the host and the book directory, installs the EGA
// machine and sends standard output (the fatal messages) to /dev/null unless
// TINTAMO_FUZZ_STDOUT is set. Call once, from LLVMFuzzerInitialize.
void SetUpFuzzPc();
FuzzHost& FuzzPcHost();
const std::string& FuzzBookDirectory();

// Installs the machine of `mode` and enters the drawing screen's graphics
// mode on it, with an undo area for the mode.
void EnterFuzzMode(FuzzMode mode);
// A display mode picked from the input's bytes, so that one input always
// runs in the same mode.
FuzzMode ModeOfInput(const uint8_t* data, size_t size);

// Starts an input afresh where the last one may have left traces: the
// platform installed anew, the cursor of fatal messages at the top left and
// the diagnostic console empty.
void BeginFuzzInput();

// Writes `size` bytes as the book's file at `relativePath` ("/" between
// components; directories are made as needed).
void PutBookFile(const std::string& relativePath, const uint8_t* data, size_t size);
void PutBookFile(const std::string& relativePath, const std::string& text);
void RemoveBookFile(const std::string& relativePath);

// Installs the current machine afresh (the platform's state new) and gives
// the run its budget of the host's clock before the host asks it to quit.
void PrepareProgramRun();

// Runs `body` as one run of the program; returns the exit status when the
// program ended on the way, -1 when `body` returned.
template <typename Body>
int RunProgram(Body&& body) {
  PrepareProgramRun();
  int status = -1;
  try {
    body();
  } catch (const FuzzExit& e) {
    status = e.status;
  }
  // What follows the run has a budget of its own.
  PrepareProgramRun();
  return status;
}

// Copies a file of the built book (TINTAMO_FUZZ_BOOK, else the build's
// book) into the fuzzing book; false when the built book lacks it.
bool CopyBuiltBookFile(const std::string& relativePath);
// The bytes of a file of the built book (empty when missing).
std::string BuiltBookFile(const std::string& relativePath);
// Loads the built book's screen font as the program's font, so that drawn
// text runs through the glyph code.
void LoadBuiltScreenFont();
