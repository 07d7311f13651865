// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture that runs the whole program on the script host with a small book
// of the test's own. Each test gets fresh book and output directories; they
// are removed afterwards unless the test failed or TINTAMO_KEEP_OUTPUTS is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files/png_file.h"
#include "picture/colour_table.h"
#include "platform/machine/machine_config.h"
#include "support/scenario_files.h"

class ScenarioTest : public ::testing::Test {
 protected:
  // `name` tells the temporary directories of one suite from another's.
  explicit ScenarioTest(const char* name) : name_(name) {}
  void SetUp() override;
  void TearDown() override;

  // Runs the program under the script from the program's fresh-process state;
  // returns its exit status (-1 when it did not end through the program's
  // exit; a program the host had to end fails the test).
  int Run(const std::string& script, const machine::MachineConfig& config = {});
  // The screen font of the built book, copied into the test's book.
  void CopyBuiltFont();

  PngImage Shot(const std::string& name) const;
  static Rgb PixelAt(const PngImage& image, int x, int y) { return ::PixelAt(image, x, y); }
  // The colour table stored in a picture file of the book.
  ColourTable StoredTable(const std::string& file, bool full) const;
  std::string BookFile(const std::string& relativePath) const;

  std::filesystem::path book;
  std::filesystem::path out;
  // The printer output of LPT1 for the next runs; empty: a file in `out`.
  std::string lpt1Printer;
  // What the host met on the way in the last run.
  std::vector<std::string> problems;

 private:
  std::string name_;
};
