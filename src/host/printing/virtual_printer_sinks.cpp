// SPDX-License-Identifier: GPL-3.0-or-later
// Printer sinks that print each job on the virtual dot-matrix printer:
// "pdf" keeps the pages as a PDF and a PNG per page in a directory, "lp"
// hands the PDF to the system's print spooler, "pdfpipe" to any command. The printer language is the
// one of the profile the job was sent for; a job without one (the bytes
// left over when the program ends) is read in the language its commands
// point to.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/files/safe_file.h"
#include "host/printing/page_png.h"
#include "host/printing/printer_sinks_builtin.h"
#include "host/printing/virtual_printer_job.h"
#include "host/text/translation.h"
#include "vprinter/page_output.h"
#include "vprinter/virtual_printer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kSpoolerWait = std::chrono::seconds(20);

std::string Lower(std::string text) {
  for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

class PdfSink : public VirtualPrinterSinkBase {
 public:
  PdfSink(std::string directory, PrinterSinkContext context)
      : VirtualPrinterSinkBase(std::move(context)), directory_(std::move(directory)) {}

 private:
  bool Deliver(const vprinter::PrintedDocument& document) override {
    std::error_code ec;
    fs::create_directories(directory_, ec);
    // Its own reason (a read-only book), not the missing file it causes.
    if (ec)
      return Fail(TrFormat("cannot save the printout in %s: %s", directory_.c_str(), ec.message().c_str()));
    std::string base;
    const size_t pages = document.pages.size();
    if (!Reserve(pages, &base))
      return Fail(TrFormat("cannot save the printout in %s: %s", directory_.c_str(), std::strerror(errno)));
    // Every file is written under its name with ".part" added, put on the
    // disk, and gets its own name only when all are complete: a job cut
    // short by a full disk, the end of the program or a power cut never
    // looks like a finished printout.
    std::vector<std::string> names = {base + ".pdf"};
    for (size_t p = 0; p < pages; ++p) names.push_back(PagePngName(base + ".png", p, pages));
    std::string error;
    bool written = SaveStepAllowed(SaveStep::kWrite, PartNameOf(names[0])) &&
                   vprinter::WritePdf(document, PartNameOf(names[0]), kPageDpi, &error);
    for (size_t p = 0; p < pages && written; ++p) {
      const std::string part = PartNameOf(names[p + 1]);
      written = SaveStepAllowed(SaveStep::kWrite, part) &&
                WritePagePng(vprinter::RasterisePage(document, p, kPageDpi), part, kPageDpi, &error);
    }
    if (!written && error.empty()) error = std::strerror(errno);
    for (size_t i = 0; i < names.size() && written; ++i) {
      written = SyncFile(PartNameOf(names[i]));
      if (!written)
        error = TrFormat("cannot save the printout as %s: %s", names[i].c_str(), std::strerror(errno));
    }
    // The PNG pages first: the PDF's name, claimed since Reserve, is the
    // one a person looks for.
    size_t renamed = 0;  // the last `renamed` names, already in place
    for (size_t i = names.size(); written && i-- > 0;) {
      written = SaveStepAllowed(SaveStep::kName, names[i]) &&
                std::rename(PartNameOf(names[i]).c_str(), names[i].c_str()) == 0;
      if (written)
        ++renamed;
      else
        error = TrFormat("cannot save the printout as %s: %s", names[i].c_str(), std::strerror(errno));
    }
    if (written && !SyncFolderOf(names[0])) {
      written = false;
      error = TrFormat("cannot save the printout in %s: %s", directory_.c_str(), std::strerror(errno));
    }
    if (!written) {
      for (size_t i = 0; i < names.size(); ++i) {
        fs::remove(PartNameOf(names[i]), ec);
        if (i >= names.size() - renamed) fs::remove(names[i], ec);
      }
      return Fail(TrFormat("%s; nothing of the printout was kept", error.c_str()));
    }
    Succeed(TrFormat(pages == 1 ? "printout saved in %s.pdf (%s; a PNG beside it)"
                                : "printout saved in %s.pdf (%s; PNG pages beside it)",
                     base.c_str(), PageCount(pages).c_str()) +
            WarningNote(document));
    if (context_.printoutSaved) context_.printoutSaved(base + ".pdf");
    return true;
  }

  // Finds a name no earlier job or other program holds, for the PDF and
  // each page's PNG, and claims it by making the PDF's ".part" file
  // exclusively.
  bool Reserve(size_t pages, std::string* base) {
    const std::string stem =
        (context_.jobStem ? context_.jobStem() : std::string("job")) + "-" + Lower(context_.portName);
    for (int attempt = 1; attempt < 1000; ++attempt) {
      // "_2", not "-2": "-2" is how the pages of a PNG set are told apart.
      std::string name = stem;
      if (attempt > 1) name.append("_").append(std::to_string(attempt));
      *base = (fs::path(directory_) / name).string();
      bool taken = fs::exists(*base + ".pdf") || fs::exists(*base + ".png");
      for (size_t p = 1; p <= pages && !taken; ++p)
        taken = fs::exists(*base + "-" + std::to_string(p) + ".png");
      if (taken) continue;
      const int fd = open((*base + ".pdf.part").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        close(fd);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
  }

  std::string directory_;
};

// Renders the job to a PDF in the temporary directory and runs a command
// through /bin/sh ("lp" and the user's arguments, or the user's own
// command) with that PDF on its standard input.
class SpoolerSink : public VirtualPrinterSinkBase {
 public:
  SpoolerSink(std::string command, PrinterSinkContext context)
      : VirtualPrinterSinkBase(std::move(context)), command_(std::move(command)) {}

 private:
  bool Deliver(const vprinter::PrintedDocument& document) override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tintamo-printout-XXXXXX.pdf";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) return Fail(TrFormat("cannot make a file for the spooler: %s", std::strerror(errno)));
    close(fd);
    const std::string path = name.data();
    std::string error;
    if (!vprinter::WritePdf(document, path, kPageDpi, &error)) {
      unlink(path.c_str());
      return Fail(error);
    }
    const int status = Run(path, &error);
    unlink(path.c_str());
    if (status == -1) return Fail(error);
    if (status == -2) {
      Succeed(TrFormat("printout handed to \"%s\" (still running)", command_.c_str()) +
              WarningNote(document));
      return true;
    }
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return Fail(TrFormat("the command \"%s\" was not found", command_.c_str()));
      return Fail(WIFEXITED(status) ? TrFormat("the command \"%s\" failed with status %d", command_.c_str(),
                                               WEXITSTATUS(status))
                                    : TrFormat("the command \"%s\" failed", command_.c_str()));
    }
    Succeed(TrFormat("printout (%s) handed to \"%s\"", PageCount(document.pages.size()).c_str(),
                     command_.c_str()) +
            WarningNote(document));
    return true;
  }

  // The command's wait status; -1 when it could not start, -2 when it has
  // not ended within the wait (it keeps running on its own).
  int Run(const std::string& pdf, std::string* error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, pdf.c_str(), O_RDONLY, 0);
    char sh[] = "/bin/sh", dashC[] = "-c";
    std::vector<char> command(command_.begin(), command_.end());
    command.push_back('\0');
    char* argv[] = {sh, dashC, command.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      *error = TrFormat("cannot run \"%s\": %s", command_.c_str(), std::strerror(rc));
      return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kSpoolerWait;
    for (;;) {
      int status = 0;
      const pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) return status;
      if (r < 0 && errno != EINTR) return 0;
      if (std::chrono::steady_clock::now() >= deadline) return -2;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::string command_;
};

}  // namespace

std::unique_ptr<PrinterSink> MakePdfSink(const std::string& directory, const PrinterSinkContext& context,
                                         std::string* error) {
  const std::string where = directory.empty() ? context.printoutDirectory : directory;
  if (where.empty()) {
    if (error) *error = "\"pdf:\" needs a directory";
    return nullptr;
  }
  return std::make_unique<PdfSink>(where, context);
}

bool SpoolerArguments(const std::string& argument, std::string* lpArguments, std::string* error) {
  if (argument.empty() || argument[0] == '-') {
    *lpArguments = argument;
    return true;
  }
  for (const char c : argument) {
    if (c <= ' ' || c == 127 || c == '/' || c == '#' || c == '\'' || c == '"' || c == '\\') {
      if (error)
        *error = "\"" + argument + "\" is not a printer's name (lp:NAME, or lp:-d NAME and other lp options)";
      return false;
    }
  }
  *lpArguments = "-d '" + argument + "'";
  return true;
}

std::unique_ptr<PrinterSink> MakeSpoolerSink(const std::string& argument, const PrinterSinkContext& context,
                                             std::string* error) {
  std::string arguments;
  if (!SpoolerArguments(argument, &arguments, error)) return nullptr;
  return std::make_unique<SpoolerSink>(arguments.empty() ? "lp" : "lp " + arguments, context);
}

std::unique_ptr<PrinterSink> MakePdfPipeSink(const std::string& command, const PrinterSinkContext& context,
                                             std::string* error) {
  if (command.empty()) {
    if (error) *error = "\"pdfpipe:\" needs a command";
    return nullptr;
  }
  return std::make_unique<SpoolerSink>(command, context);
}
