// SPDX-License-Identifier: GPL-3.0-or-later
// Printer sinks that write files: a new file per job in a directory, or
// every job appended to one file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/files/safe_file.h"
#include "host/printing/printer_sinks_builtin.h"
#include "host/text/translation.h"

namespace {

// A printout whose ".part" name still links to it (a power cut between the
// link and the unlink of an earlier run) loses that name.
void ClearLeftOverPart(const std::string& path, const std::string& part) {
  struct stat printout {
  }, left{};
  if (lstat(path.c_str(), &printout) == 0 && lstat(part.c_str(), &left) == 0 && S_ISREG(left.st_mode) &&
      printout.st_dev == left.st_dev && printout.st_ino == left.st_ino)
    unlink(part.c_str());
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

// The common part: a job opens a file at its first byte and closes it at
// its end; a failure drops the rest of the job, and what the job had
// written is taken away again, so that a cut printout never looks whole.
class FileSinkBase : public PrinterSink {
 public:
  explicit FileSinkBase(PrinterSinkContext context) : context_(std::move(context)) {}
  ~FileSinkBase() override {
    if (file_) std::fclose(file_);
  }

  bool Byte(uint8_t value) override {
    if (!inJob_) {
      inJob_ = true;
      failed_ = false;
      file_ = Open(&path_, &message_);
      if (!file_) failed_ = true;
    }
    if (failed_) return false;
    if (std::fputc(value, file_) == EOF) {
      Fail(TrFormat("cannot write %s: %s", path_.c_str(), std::strerror(errno)));
      return false;
    }
    return true;
  }

  bool EndJob(int) override {
    if (!inJob_) return !failed_;
    inJob_ = false;
    if (file_) {
      const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
      const int closed = std::fclose(file_);
      file_ = nullptr;
      if (!failed_ && (!ok || closed != 0))
        Fail(TrFormat("cannot write %s: %s", path_.c_str(), std::strerror(errno)));
    }
    if (!failed_ && !Keep(&path_))
      Fail(TrFormat("cannot save the printout as %s: %s", path_.c_str(), std::strerror(errno)));
    if (!failed_) message_ = context_.portName + ": " + TrFormat("printout saved in %s", path_.c_str());
    return !failed_;
  }

  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 protected:
  // Opens the job's file; on failure returns null and says why. `path` is
  // the name the printout is known by.
  virtual FILE* Open(std::string* path, std::string* why) = 0;
  // A complete job, its file closed: puts it under its name (which may
  // change); false when that fails.
  virtual bool Keep(std::string* path) = 0;
  // A failed job, its file closed: takes away what it wrote, and says what
  // became of it.
  virtual std::string Discard() = 0;
  const PrinterSinkContext context_;

 private:
  void Fail(const std::string& why) {
    failed_ = true;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    message_ = context_.portName + ": " + why + Discard();
  }

  FILE* file_ = nullptr;
  std::string path_;
  std::string message_;
  bool inJob_ = false;
  bool failed_ = false;
};

// A job is written as NAME.prn.part and gets its name NAME.prn only once
// it is complete: a job cut short by a full disk, or by the end of the
// program, never stands under the name of a finished printout.
class FileJobSink : public FileSinkBase {
 public:
  FileJobSink(std::string directory, PrinterSinkContext context)
      : FileSinkBase(std::move(context)), directory_(std::move(directory)) {}

 protected:
  FILE* Open(std::string* path, std::string* why) override {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
      // Its own reason (a read-only book), not the missing file it causes.
      *why = context_.portName + ": " +
             TrFormat("cannot save the printout in %s: %s", directory_.c_str(), ec.message().c_str());
      return nullptr;
    }
    stem_ = (context_.jobStem ? context_.jobStem() : std::string("job")) + "-" + Lower(context_.portName);
    attempt_ = 0;
    if (FILE* f = OpenNextFree(path)) return f;
    *why = context_.portName + ": " +
           TrFormat("cannot save the printout in %s: %s", directory_.c_str(), std::strerror(errno));
    return nullptr;
  }

  bool Keep(std::string* path) override {
    // On the disk before it has its name, so that a power cut never leaves
    // an empty printout under it.
    if (!SyncFile(part_)) return false;
    // Never over a file that is already there, whoever made it: a name
    // taken meanwhile moves the job on to the next one.
    for (;;) {
      if (!SaveStepAllowed(SaveStep::kName, *path)) return false;
      if (link(part_.c_str(), path->c_str()) == 0) {
        // A cut here leaves both names; the next job of this name clears it.
        if (SaveStepAllowed(SaveStep::kUnlinkPart, part_)) unlink(part_.c_str());
        part_.clear();
        return SyncFolderOf(*path);
      }
      if (errno != EEXIST) {
        // A file system without hard links: a rename, after a look.
        std::error_code ec;
        if (std::filesystem::exists(*path, ec) || std::rename(part_.c_str(), path->c_str()) != 0)
          return false;
        part_.clear();
        return SyncFolderOf(*path);
      }
      const std::string taken = part_;
      FILE* f = OpenNextFree(path);
      if (!f) return false;
      std::fclose(f);
      std::rename(taken.c_str(), part_.c_str());
    }
  }

  std::string Discard() override {
    if (part_.empty()) return "";
    std::remove(part_.c_str());
    part_.clear();
    return Tr("; the unfinished printout was removed");
  }

 private:
  // Claims the next name for which neither the printout nor an unfinished
  // one is there, by making its ".part" file exclusively.
  FILE* OpenNextFree(std::string* path) {
    while (++attempt_ < 1000) {
      std::string name = stem_;
      if (attempt_ > 1) name.append("-").append(std::to_string(attempt_));
      name += ".prn";
      *path = (std::filesystem::path(directory_) / name).string();
      std::error_code ec;
      part_ = PartNameOf(*path);
      if (std::filesystem::exists(*path, ec)) {
        ClearLeftOverPart(*path, part_);
        continue;
      }
      if (!SaveStepAllowed(SaveStep::kWrite, part_)) {
        part_.clear();
        return nullptr;
      }
      if (FILE* f = std::fopen(part_.c_str(), "wbx")) return f;
      part_.clear();
      if (errno != EEXIST) return nullptr;
    }
    errno = EEXIST;
    return nullptr;
  }

  std::string directory_;
  std::string stem_;
  std::string part_;
  int attempt_ = 0;
};

// Every job added to the end of one file (or written to a device). A job
// that fails is cut off a plain file again, so that the jobs before it are
// all it holds.
class AppendSink : public FileSinkBase {
 public:
  AppendSink(std::string path, PrinterSinkContext context)
      : FileSinkBase(std::move(context)), target_(std::move(path)) {}

 protected:
  FILE* Open(std::string* path, std::string* why) override {
    *path = target_;
    if (FILE* f = std::fopen(target_.c_str(), "ab")) {
      struct stat st {};
      jobStart_ = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
      return f;
    }
    jobStart_ = -1;
    *why = context_.portName + ": " + TrFormat("cannot write %s: %s", target_.c_str(), std::strerror(errno));
    return nullptr;
  }

  bool Keep(std::string*) override { return true; }

  std::string Discard() override {
    if (jobStart_ < 0 || truncate(target_.c_str(), jobStart_) != 0) return "";
    jobStart_ = -1;
    return Tr("; the unfinished job was cut off the file again");
  }

 private:
  std::string target_;
  off_t jobStart_ = -1;
};

}  // namespace

std::unique_ptr<PrinterSink> MakeFileJobSink(const std::string& directory, const PrinterSinkContext& context,
                                             std::string* error) {
  const std::string where = directory.empty() ? context.printoutDirectory : directory;
  if (where.empty()) {
    if (error) *error = "\"file:\" needs a directory";
    return nullptr;
  }
  return std::make_unique<FileJobSink>(where, context);
}

std::unique_ptr<PrinterSink> MakeAppendSink(const std::string& path, const PrinterSinkContext& context,
                                            std::string* error) {
  if (path.empty()) {
    if (error) *error = "\"append:\" and \"raw:\" need a file name";
    return nullptr;
  }
  return std::make_unique<AppendSink>(path, context);
}
