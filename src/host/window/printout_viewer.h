// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows finished printouts in the desktop's viewer: "xdg-open PATH", started
// without a shell (the path is one argument, whatever it holds) and without
// waiting for it, since xdg-open may stay until the viewer is closed.
#include <sys/types.h>

#include <string>
#include <vector>

class PrintoutViewer {
 public:
  // `program` is looked up on PATH.
  explicit PrintoutViewer(std::string program = "xdg-open") : program_(std::move(program)) {}
  // Starts the viewer on `path`; false with `error` when it cannot start.
  bool Open(const std::string& path, std::string* error);
  // Collects the viewers that have ended; a sentence for each that failed.
  std::vector<std::string> Reap();
  // Viewers started and not yet collected.
  size_t Running() const { return running_.size(); }

 private:
  struct Started {
    pid_t pid;
    std::string path;
  };
  std::string program_;
  std::vector<Started> running_;
};
