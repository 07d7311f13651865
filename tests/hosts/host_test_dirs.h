// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary directory per test, removed afterwards, and whole-file
// reads for comparing outputs.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

// Gives tests a directory of their own and moves whole files in and out of it as raw bytes, so
// that line ends such as "\r\n" compare exactly. The process id and a random number in the name
// keep parallel runs apart. FreshTempDirectory leaves removal to its caller, while TempDirectory
// ties it to a scope.
inline std::filesystem::path FreshTempDirectory(const std::string& what) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("tintamo-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A file that cannot be opened reads as an empty string, just like an empty one.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file below `dir`, by relative path, with its bytes.
inline std::map<std::string, std::string> FilesBelow(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir).string()] = ReadWholeFile(entry.path());
  return files;
}

struct TempDirectory {
  explicit TempDirectory(const std::string& what) : path(FreshTempDirectory(what)) {}
  ~TempDirectory() {
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
