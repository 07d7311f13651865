// Printer sinks that write files: a new file per job in a directory, or
// every job appended to one file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/printer_sinks_builtin.h"

namespace {

// Changes only A to Z, whatever the locale, so file names come out the same everywhere.
std::string Lower(std::string text) {
  for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

// The common part: a job opens a file at its first byte and closes it at
// its end; a failure drops the rest of the job.
class FileSinkBase : public PrinterSink {
 public:
  explicit FileSinkBase(PrinterSinkContext context) : context_(std::move(context)) {}
  // A job still open ends here without a message; what was written so far stays in the file.
  ~FileSinkBase() override {
    if (file_) std::fclose(file_);
  }

  bool Byte(uint8_t value) override {
    // `inJob_` is set even when the file cannot be opened, so the job's later bytes are refused
    // without a new try; the next job starts afresh.
    if (!inJob_) {
      inJob_ = true;
      failed_ = false;
      file_ = Open(&path_, &message_);
      if (!file_) failed_ = true;
    }
    if (failed_) return false;
    // The bytes are buffered, so a full disk may show only at the flush or the close in EndJob.
    if (std::fputc(value, file_) == EOF) {
      Fail("cannot write " + path_ + ": " + std::strerror(errno));
      return false;
    }
    return true;
  }

  bool EndJob(int) override {
    // Without a byte there was no job and no file; the result is then that of the job before.
    if (!inJob_) return !failed_;
    inJob_ = false;
    if (file_) {
      // The file is closed even when the flush failed. `file_` is null before Fail is called,
      // which would otherwise close it a second time.
      const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
      const int closed = std::fclose(file_);
      file_ = nullptr;
      if (!failed_ && (!ok || closed != 0)) Fail("cannot write " + path_ + ": " + std::strerror(errno));
    }
    if (!failed_) message_ = context_.portName + ": printout saved in " + path_;
    return !failed_;
  }

  std::string Message() const override { return message_; }
  bool InJob() const override { return inJob_; }

 protected:
  // Opens the job's file; on failure returns null and says why.
  virtual FILE* Open(std::string* path, std::string* why) = 0;
  const PrinterSinkContext context_;

 private:
  // Closes the file at once but leaves the job running, so that Byte refuses the rest until
  // EndJob. The message stays, as EndJob replaces it only after success.
  void Fail(const std::string& why) {
    failed_ = true;
    message_ = context_.portName + ": " + why;
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  FILE* file_ = nullptr;
  std::string path_;
  std::string message_;
  bool inJob_ = false;
  bool failed_ = false;
};

class FileJobSink : public FileSinkBase {
 public:
  FileJobSink(std::string directory, PrinterSinkContext context)
      : FileSinkBase(std::move(context)), directory_(std::move(directory)) {}

 protected:
  // An error in making the directory is not reported here; opening the file then fails and gives
  // the reason.
  FILE* Open(std::string* path, std::string* why) override {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    // With no stem given, a port named LPT1 gets "job-lpt1.prn", then "job-lpt1-2.prn" and so on
    // up to 999.
    const std::string stem =
        (context_.jobStem ? context_.jobStem() : std::string("job")) + "-" + Lower(context_.portName);
    // "x": never replace a file that is already there, whoever made it.
    for (int attempt = 1; attempt < 1000; ++attempt) {
      std::string name = stem;
      if (attempt > 1) name.append("-").append(std::to_string(attempt));
      name += ".prn";
      *path = (std::filesystem::path(directory_) / name).string();
      if (FILE* f = std::fopen(path->c_str(), "wbx")) return f;
      // Only a name already taken is worth another number; any other error would come back with
      // the next name too.
      if (errno != EEXIST) break;
    }
    *why = context_.portName + ": cannot save the printout in " + directory_ + ": " + std::strerror(errno);
    return nullptr;
  }

 private:
  std::string directory_;
};

class AppendSink : public FileSinkBase {
 public:
  AppendSink(std::string path, PrinterSinkContext context)
      : FileSinkBase(std::move(context)), target_(std::move(path)) {}

 protected:
  FILE* Open(std::string* path, std::string* why) override {
    *path = target_;
    // Only this sink's first job may empty the file; later ones add to it, or each would wipe out
    // the one before.
    const bool fresh = context_.truncateAtFirstJob && firstJob_;
    firstJob_ = false;
    if (FILE* f = std::fopen(target_.c_str(), fresh ? "wb" : "ab")) return f;
    *why = context_.portName + ": cannot write " + target_ + ": " + std::strerror(errno);
    return nullptr;
  }

 private:
  std::string target_;
  bool firstJob_ = true;
};

}  // namespace

std::unique_ptr<PrinterSink> MakeFileJobSink(const std::string& directory, const PrinterSinkContext& context,
                                             std::string* error) {
  // An empty directory means the context's default one; it is an error only when that is empty
  // too.
  const std::string where = directory.empty() ? context.printoutDirectory : directory;
  if (where.empty()) {
    if (error) *error = "\"file:\" needs a directory";
    return nullptr;
  }
  return std::make_unique<FileJobSink>(where, context);
}

std::unique_ptr<PrinterSink> MakeAppendSink(const std::string& path, const PrinterSinkContext& context,
                                            std::string* error) {
  // Only a missing name is refused here; whether the file can be written shows at the first byte
  // of a job.
  if (path.empty()) {
    if (error) *error = "\"append:\" and \"raw:\" need a file name";
    return nullptr;
  }
  return std::make_unique<AppendSink>(path, context);
}
