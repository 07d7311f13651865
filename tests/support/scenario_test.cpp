// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scenario_test.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/script/script_host.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "shell/program_state.h"
#include "shell/shell_main.h"

namespace fs = std::filesystem;

namespace {
// Runs the whole program inside the test process and hands back its exit status, the problems met
// and the output files. The program's exit step and the host's giving up both throw, which unwinds
// ShellMain back into Run, where the exceptions are caught. SetUp has to make the directories
// before Run, and a test may call Run several times on the same book.
struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }
// Thrown when the host ends a program that did not stop after the script.
struct GaveUp {
  std::string message;
};
}  // namespace

void ScenarioTest::SetUp() {
  book = FreshDirectory(name_, "book");
  out = FreshDirectory(name_, "out");
}

void ScenarioTest::TearDown() {
  // With an error code remove_all reports trouble there instead of throwing, so leftovers cannot
  // fail a test.
  std::error_code ec;
  if (!HasFailure() && !std::getenv("TINTAMO_KEEP_OUTPUTS")) {
    fs::remove_all(book, ec);
    fs::remove_all(out, ec);
  } else {
    std::fprintf(stderr, "book %s, outputs %s\n", book.c_str(), out.c_str());
  }
}

int ScenarioTest::Run(const std::string& script, const machine::MachineConfig& config) {
  ScriptHostOptions options;
  options.outDirectory = out.string();
  if (!lpt1Printer.empty()) options.printerOutputs[0] = lpt1Printer;
  std::string error;
  std::unique_ptr<ScriptHost> host = ScriptHost::Create(script, options, &error);
  EXPECT_TRUE(host) << error;
  // EXPECT_TRUE does not leave the function, so a script that gave no host has to stop here,
  // before anything is installed.
  if (!host) return -1;
  host->giveUp = [](const std::string& message) { throw GaveUp{message}; };
  ResetProgramState();
  auto pc = std::make_unique<machine::Machine>(config);
  InstallPlatform(pc.get(), host.get(), book.string());
  SetExitFinalStep(&ThrowExit);
  int status = -1;
  try {
    ShellMain({}, false);
  } catch (const Exited& e) {
    status = e.status;
  } catch (const GaveUp& g) {
    ADD_FAILURE() << g.message;
  }
  host->Shutdown();
  // The host dies with this call, so its problems are copied out first. The platform is
  // uninstalled while the machine and host, which it got as raw pointers, still exist.
  problems = host->problems;
  UninstallPlatform();
  return status;
}

void ScenarioTest::CopyBuiltFont() {
  const fs::path font = fs::path(TINTAMO_BINARY_DIR) / "book" / "zelvan7.fnt";
  ASSERT_TRUE(fs::exists(font)) << "the built book's font is missing: " << font;
  fs::copy_file(font, book / "zelvan7.fnt", fs::copy_options::overwrite_existing);
}

PngImage ScenarioTest::Shot(const std::string& name) const {
  PngImage image;
  EXPECT_TRUE(ReadPng((out / name).string(), &image)) << name;
  return image;
}

ColourTable ScenarioTest::StoredTable(const std::string& file, bool full) const {
  return StoredTableOf(book / "pictures" / file, full);
}

std::string ScenarioTest::BookFile(const std::string& relativePath) const {
  return ReadFileBytes(book / relativePath);
}
