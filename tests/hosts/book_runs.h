// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs of the tintamo program on a fresh copy of the built default book,
// under the script host, for the tests of what the hosts add around it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_test_dirs.h"

inline const std::filesystem::path kTintamoProgram =
    std::filesystem::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
inline const std::filesystem::path kDefaultBook = std::filesystem::path(TINTAMO_BINARY_DIR) / "book";

// The setup program of the first start left through "Exit/Save Setup",
// then the drawing screen with the first picture, the house.
inline constexpr const char* kToDrawingScreen =
    "wait 40\nkey Enter\nwait 30\nkey 6\nwait 30\nkey Enter\nwait 60\nkey Enter\nwait 100\n";

inline bool BookRunsPossible() {
  return std::filesystem::exists(kTintamoProgram) && std::filesystem::exists(kDefaultBook / "kidsbook.txt");
}

// A writable copy of the default book at `where`, with a one-page title.
inline std::filesystem::path BookIn(const std::filesystem::path& where) {
  std::filesystem::create_directories(where.parent_path());
  std::filesystem::copy(kDefaultBook, where, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(where / "CMakeFiles");
  std::filesystem::remove(where / "cmake_install.cmake");
  WriteWholeFile(where / "title.txt", "A test book\r\n|");
  return where;
}

// Runs the program in `dir` with the script and the options (shell words),
// outputs into dir/out, what it says into dir/said.txt; the exit status.
inline int RunBook(const std::filesystem::path& dir, const std::string& arguments, const std::string& script,
                   const std::string& environment = "") {
  WriteWholeFile(dir / "script.txt", script);
  const std::string command = "cd '" + dir.string() + "' && " + environment + " '" +
                              kTintamoProgram.string() + "' --host script --script script.txt --out out " +
                              arguments + " >said.txt 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
