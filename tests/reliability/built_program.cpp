// SPDX-License-Identifier: GPL-3.0-or-later
#include "reliability/built_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/files/png_file.h"
#include "support/scenario_files.h"

namespace fs = std::filesystem;

// Runs the built program as a child process and gathers how it ended. RunBook writes the script
// into the output directory and passes the command line to Started, whose constructor forks and
// sends both output streams to one log; Wait then reaps the child and reads that log back. The
// other helpers prepare the book copy beforehand and judge a screenshot afterwards.
const fs::path kProgram = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
const fs::path kTool = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool";
const fs::path kBuiltBook = fs::path(TINTAMO_BINARY_DIR) / "book";

fs::path CopyOfBuiltBook(const fs::path& where, bool firstStart) {
  fs::copy(kBuiltBook, where, fs::copy_options::recursive);
  fs::remove_all(where / "CMakeFiles");
  fs::remove(where / "cmake_install.cmake");
  WriteWholeFile(where / "title.txt", "A test book\r\n|");
  if (!firstStart) {
    std::string record = ReadWholeFile(where / "parm.dat");
    record[0] = 0;  // Automatic, without the first-run marker
    WriteWholeFile(where / "parm.dat", record);
  }
  return where;
}

Started::Started(const std::vector<std::string>& arguments, const fs::path& log,
                 const fs::path& workDirectory)
    : log_(log) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (!workDirectory.empty() && chdir(workDirectory.c_str()) != 0) _exit(126);
    // execv does not search PATH, so the first argument must be a path to the executable.
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit keeps the child from running the exit handlers and
    // flushing the stdio buffers it inherited from the test process.
    _exit(127);
  }
}

Finished Started::Wait(double killAfterSeconds) {
  Finished f;
  int raw = 0;
  if (killAfterSeconds >= 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(killAfterSeconds);
    // WNOHANG gives 0 while the child still runs. If it ends just before the kill, it stays a
    // zombie until reaped, so its pid is still its own and the second waitpid reports the normal
    // exit.
    while (waitpid(pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &raw, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  } else {
    waitpid(pid_, &raw, 0);
  }
  // An exit with 1 gives status 1 and signal 0; a SIGKILL gives status -1 and signal 9.
  f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  f.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  f.said = ReadWholeFile(log_);
  return f;
}

Finished RunBook(const fs::path& book, const std::string& script, const fs::path& out,
                 const std::vector<std::string>& extra) {
  fs::create_directories(out);
  const fs::path scriptFile = out / "script.txt";
  WriteWholeFile(scriptFile, script);
  std::vector<std::string> arguments = {kProgram.string(), "--book",   book.string(),       "--host",
                                        "script",          "--script", scriptFile.string(), "--out",
                                        out.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return Started(arguments, out / "said.txt").Wait();
}

bool ShowsDrawingScreen(const fs::path& png) {
  PngImage image;
  // A screenshot that was never written counts as not showing the screen.
  if (!ReadPng(png.string(), &image)) return false;
  // The white frame of the palette, between its cells.
  for (const int x : {120, 140, 230})
    if (PixelAt(image, x, 182) != Rgb{255, 255, 255}) return false;
  return true;
}
