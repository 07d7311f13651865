// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built program and tool run on a copy of the built book, as a user
// runs them: started as processes, some of them killed on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hosts/host_test_dirs.h"

extern const std::filesystem::path kProgram;
extern const std::filesystem::path kTool;
extern const std::filesystem::path kBuiltBook;

// A copy of the built book at `where` with a one-page title, so that scripts
// reach the drawing screen after one Enter. `firstStart` keeps the first-run
// marker of parm.dat; otherwise the setup is taken as done.
std::filesystem::path CopyOfBuiltBook(const std::filesystem::path& where, bool firstStart);

// The standard output and error of a finished process, and how it ended.
struct Finished {
  int status = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0;
  std::string said;
};

// Starts `arguments` (the program's path first) in the background, in
// `workDirectory` when given, with its output into `log`; Wait ends it after `killAfterSeconds` (SIGKILL)
// unless it ended before, or lets it finish (a negative time).
class Started {
 public:
  Started(const std::vector<std::string>& arguments, const std::filesystem::path& log,
          const std::filesystem::path& workDirectory = {});
  Finished Wait(double killAfterSeconds = -1);

 private:
  int pid_ = -1;
  std::filesystem::path log_;
};

// Runs the program to its end on `book` under the script host with the
// script text, the outputs in `out`; extra arguments go after the options.
Finished RunBook(const std::filesystem::path& book, const std::string& script,
                 const std::filesystem::path& out, const std::vector<std::string>& extra = {});

// True when the screenshot shows the drawing screen: its palette cells at
// the bottom, where the text screens of the setup and the title are black.
bool ShowsDrawingScreen(const std::filesystem::path& png);
