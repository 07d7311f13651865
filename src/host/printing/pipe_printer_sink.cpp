// SPDX-License-Identifier: GPL-3.0-or-later
// A printer sink that pipes each job into a command run by /bin/sh, for
// example a spooler ("pipe:lpr -l"). The command text is the user's own and
// is passed to the shell as it stands; nothing else is put into it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "host/printing/printer_sinks_builtin.h"
#include "host/text/translation.h"

extern char** environ;

namespace {

// How long a write may wait for a command that does not read, and how
// long the end of a job waits for the command to finish.
constexpr int kWriteTimeoutMillis = 10000;
constexpr auto kExitWait = std::chrono::seconds(10);
constexpr size_t kBufferBytes = 4096;

class PipeSink : public PrinterSink {
 public:
  PipeSink(std::string command, PrinterSinkContext context)
      : command_(std::move(command)), context_(std::move(context)) {
    // A command that exits early must give a failed write, not end us.
    signal(SIGPIPE, SIG_IGN);
  }
  ~PipeSink() override {
    if (fd_ >= 0) {
      close(fd_);
      Reap(std::chrono::milliseconds(200));
    }
  }

  bool Byte(uint8_t value) override {
    if (!inJob_) {
      inJob_ = true;
      failed_ = !Start();
    }
    if (failed_) return false;
    buffer_.push_back(value);
    if (buffer_.size() >= kBufferBytes && !Flush()) return false;
    return true;
  }

  bool EndJob(int) override {
    if (!inJob_) return !failed_;
    inJob_ = false;
    if (!failed_) Flush();
    if (fd_ >= 0) {
      close(fd_);
      fd_ = -1;
    }
    if (pid_ > 0) {
      const int status = Reap(kExitWait);
      if (status == -2) {
        if (!failed_)
          message_ = context_.portName + ": " + TrFormat("sent to \"%s\" (still running)", command_.c_str());
        return !failed_;
      }
      if (!failed_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        Fail(WIFEXITED(status)
                 ? TrFormat("the command \"%s\" failed with status %d", command_.c_str(), WEXITSTATUS(status))
                 : TrFormat("the command \"%s\" failed", command_.c_str()));
    }
    if (!failed_) message_ = context_.portName + ": " + TrFormat("printout sent to \"%s\"", command_.c_str());
    return !failed_;
  }

  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 private:
  bool Start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Fail(TrFormat("cannot make a pipe: %s", std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    char sh[] = "/bin/sh", dashC[] = "-c";
    std::vector<char> command(command_.begin(), command_.end());
    command.push_back('\0');
    char* argv[] = {sh, dashC, command.data(), nullptr};
    const int rc = posix_spawn(&pid_, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
      close(fds[1]);
      pid_ = -1;
      return Fail(TrFormat("cannot run \"%s\": %s", command_.c_str(), std::strerror(rc)));
    }
    fd_ = fds[1];
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
  }

  bool Flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n > 0) {
        done += size_t(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, kWriteTimeoutMillis) > 0) continue;
        buffer_.clear();
        return Fail(TrFormat("the command \"%s\" does not take the printout", command_.c_str()));
      }
      buffer_.clear();
      return Fail(TrFormat("the command \"%s\" stopped taking the printout", command_.c_str()));
    }
    buffer_.clear();
    return true;
  }

  // Waits for the command; its wait status, or -2 when it is still running.
  int Reap(std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return status;
      }
      // The child is gone already (reaped elsewhere): nothing to report.
      if (r < 0 && errno != EINTR) {
        pid_ = -1;
        return 0;
      }
      if (std::chrono::steady_clock::now() >= deadline) return -2;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  bool Fail(const std::string& why) {
    failed_ = true;
    message_ = context_.portName + ": " + why;
    return false;
  }

  std::string command_;
  PrinterSinkContext context_;
  std::vector<uint8_t> buffer_;
  std::string message_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool inJob_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterSink> MakePipeSink(const std::string& command, const PrinterSinkContext& context,
                                          std::string* error) {
  if (command.empty()) {
    if (error) *error = "\"pipe:\" needs a command";
    return nullptr;
  }
  return std::make_unique<PipeSink>(command, context);
}
