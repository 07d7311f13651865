// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh emulated PC for unit tests: a Machine, a host with a virtual clock
// that records what the program sends out, and a temporary book directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/hosting/host.h"
#include "platform/machine/machine.h"
#include "platform/mouse_driver.h"

// Thrown by the test exit step instead of ending the process.
struct ProgramExited {
  int status;
};

class TestHost : public Host {
 public:
  uint64_t NowMicros() override { return nowMicros += kMicrosPerCall; }
  void Pump(machine::Machine& machine) override;
  void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) override;
  void WaitForInput(machine::Machine& machine, uint64_t nextTickMicros) override;
  void KeysWanted(bool wanted) override { keysWanted.push_back(wanted); }
  void PlaySound(const ToneSegment* segments, size_t count) override;
  bool PrinterByte(uint8_t port, uint8_t value) override;
  bool PrinterJobFinished(int profileNumber) override;
  // Each notice of a job's part, with the bytes its port had taken by then.
  void PrinterJobPart(machine::Machine&, const PrintPartNotice& notice) override {
    printParts.push_back({notice, printerBytes[notice.port % 5].size()});
  }
  void ScreenTitleChanged(const std::string& title) override { screenTitles.push_back(title); }
  void ConsoleRowChanged(int row, const std::string& text) override;
  bool QuitRequested() override { return quit; }
  bool KeepRequested() override { return std::exchange(keep, false); }

  // Keys typed when the program next waits for one: (ascii, scan) pairs.
  void TypeKey(uint8_t ascii, uint8_t scan) { pendingKeys.push_back({ascii, scan}); }
  void TypeText(const std::string& text);

  // Each call of NowMicros advances the clock a little, like a processor.
  static constexpr uint64_t kMicrosPerCall = 10;
  uint64_t nowMicros = 0;
  uint64_t waitCount = 0;
  // Waits for input the platform asked for. With `inputAfterMicros` set
  // such a wait lasts that long (the input comes then, and onWait is
  // called), as a real-time host sleeps to the next input; else it ends at
  // the next tick, as a script's host does, and counts as a wait.
  uint64_t inputWaits = 0;
  uint64_t inputAfterMicros = 0;
  // What the platform told of the program waiting for keys, in order.
  std::vector<bool> keysWanted;
  bool quit = false;
  bool keep = false;
  bool failPrinter = false;
  std::deque<std::pair<uint8_t, uint8_t>> pendingKeys;
  // Called at every wait, so that a test can act when the program idles.
  std::function<void(machine::Machine&)> onWait;
  std::vector<std::vector<ToneSegment>> sounds;
  std::vector<uint8_t> printerBytes[5];
  int printJobs = 0;
  std::vector<std::pair<PrintPartNotice, size_t>> printParts;
  std::vector<std::string> screenTitles;
  int lastJobProfile = 0;
  std::vector<std::string> consoleRows = std::vector<std::string>(25);
};

// The fixture: a fresh machine and host installed for each test, the book
// directory a new temporary directory, DosExit turned into ProgramExited,
// and the program's state as a fresh process has it (ResetProgramState).
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the machine by one with another configuration.
  void Reconfigure(const machine::MachineConfig& config);
  // Writes a file into the book directory (creating directories).
  void WriteBookFile(const std::string& relativePath, const std::string& bytes);
  std::string ReadBookFile(const std::string& relativePath) const;
  bool BookFileExists(const std::string& relativePath) const;

  // The platform's own bookkeeping: the mouse event handler the program
  // installed, and a mark of visible work, which keeps the next entry point
  // from idling into a later tick.
  static MouseEventHandler InstalledMouseHandler();
  static void MarkWork();

  std::filesystem::path bookDir;
  std::unique_ptr<machine::Machine> machine;
  TestHost host;
};
