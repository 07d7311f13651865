#include "host/window/printout_viewer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "host/text/translation.h"

extern char** environ;

bool PrintoutViewer::Open(const std::string& path, std::string* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its chatter stays off the program's terminal; its status tells failure.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own: Ctrl+C in the program's terminal, or the
  // program ending, leaves the viewer open.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char> program(program_.begin(), program_.end()), argument(path.begin(), path.end());
  program.push_back('\0');
  argument.push_back('\0');
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, program_.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *error = TrFormat("cannot run %s: %s", program_.c_str(), std::strerror(rc));
    return false;
  }
  running_.push_back(Started{pid, path});
  return true;
}

std::vector<std::string> PrintoutViewer::Reap() {
  std::vector<std::string> failures;
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    const pid_t r = waitpid(it->pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    if (r == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // 127: the program itself was missing (the shell's convention, which
      // posix_spawnp follows when the exec fails after the fork); xdg-open
      // ends with 3 when the desktop has no program for the file.
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::string why = code == 127 ? TrFormat("%s was not found", program_.c_str())
                        : code == 3 ? Tr("no program to show PDF files is set up")
                        : code >= 0 ? TrFormat("it ended with status %d", code)
                                    : Tr("it was stopped by a signal");
      failures.push_back(
          TrFormat("%s could not show %s (%s)", program_.c_str(), it->path.c_str(), why.c_str()));
    }
    it = running_.erase(it);
  }
  return failures;
}
