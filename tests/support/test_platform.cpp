// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_platform.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/hosting/platform_install.h"
#include "platform/internal/platform_state.h"
#include "shell/program_state.h"

// Plays the world outside the emulated PC, with a virtual clock, and installs and removes the
// platform around each test. Typed keys wait in pendingKeys until Pump moves them into the
// machine's keyboard buffer, which both kinds of wait do last. What the program sends out is kept
// in the host's fields for the test to look at. An exit of the program reaches the test as a
// ProgramExited exception.
void TestHost::Pump(machine::Machine& m) {
  // Keys beyond the buffer's capacity stay queued, in order, for the next Pump.
  while (!pendingKeys.empty() && m.keyboard.Size() < machine::KeyboardBuffer::kCapacity) {
    m.keyboard.Push(pendingKeys.front().first, pendingKeys.front().second);
    pendingKeys.pop_front();
  }
}

void TestHost::WaitUntil(machine::Machine& m, uint64_t deadlineMicros) {
  ++waitCount;
  // onWait runs before Pump, so keys it types arrive in this same wait.
  if (onWait) onWait(m);
  if (deadlineMicros > nowMicros) nowMicros = deadlineMicros;
  Pump(m);
}

void TestHost::WaitForInput(machine::Machine& m, uint64_t nextTickMicros) {
  ++inputWaits;
  if (inputAfterMicros == 0) {
    WaitUntil(m, nextTickMicros);
    return;
  }
  // waitCount stays as it is on this path. With inputAfterMicros at 250 the clock goes from 1000
  // to 1250, wherever the next tick lies.
  if (onWait) onWait(m);
  nowMicros += inputAfterMicros;
  Pump(m);
}

void TestHost::PlaySound(const ToneSegment* segments, size_t count) {
  sounds.emplace_back(segments, segments + count);
}

bool TestHost::PrinterByte(uint8_t port, uint8_t value) {
  if (failPrinter) return false;
  // Bytes for ports from 5 up are accepted but not kept.
  if (port < 5) printerBytes[port].push_back(value);
  return true;
}

bool TestHost::PrinterJobFinished(int profileNumber) {
  lastJobProfile = profileNumber;
  ++printJobs;
  return !failPrinter;
}

void TestHost::ConsoleRowChanged(int row, const std::string& text) {
  if (row >= 0 && row < 25) consoleRows[row] = text;
}

void TestHost::TypeText(const std::string& text) {
  for (char c : text) pendingKeys.push_back({uint8_t(c), 0});
}

namespace {
[[noreturn]] void ThrowExit(int status) { throw ProgramExited{status}; }
}  // namespace

void PlatformTest::SetUp() {
  std::random_device rd;
  bookDir = std::filesystem::temp_directory_path() /
            ("tintamo-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(bookDir);
  machine = std::make_unique<machine::Machine>();
  InstallPlatform(machine.get(), &host, bookDir.string());
  SetExitFinalStep(&ThrowExit);
  ResetProgramState();
}

void PlatformTest::TearDown() {
  // Comes first, while the machine and host that the platform points to still exist.
  UninstallPlatform();
  std::error_code ec;
  std::filesystem::remove_all(bookDir, ec);
}

// Keeps the host, the book directory and the program's state, since ResetProgramState is not
// called again.
void PlatformTest::Reconfigure(const machine::MachineConfig& config) {
  machine = std::make_unique<machine::Machine>(config);
  InstallPlatform(machine.get(), &host, bookDir.string());
  SetExitFinalStep(&ThrowExit);
}

MouseEventHandler PlatformTest::InstalledMouseHandler() { return platform_detail::State().mouseHandler; }

void PlatformTest::MarkWork() { ++platform_detail::State().workCount; }

void PlatformTest::WriteBookFile(const std::string& relativePath, const std::string& bytes) {
  auto path = bookDir / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string PlatformTest::ReadBookFile(const std::string& relativePath) const {
  std::ifstream in(bookDir / relativePath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool PlatformTest::BookFileExists(const std::string& relativePath) const {
  return std::filesystem::exists(bookDir / relativePath);
}
