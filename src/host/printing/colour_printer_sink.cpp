// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/printing/colour_printer_sink.h"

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

#include "host/files/safe_file.h"
#include "host/printing/colour_page.h"
#include "host/printing/printer_sinks_builtin.h"
#include "host/printing/virtual_printer_job.h"
#include "host/text/translation.h"

// Collects a print job with a picture part and turns it into a PDF, which goes to `lp` or into a
// folder. Part says whether the bytes that follow belong to the picture; Byte keeps the others;
// EndJob has Deliver render them behind the colour page and either pass the PDF to HandToSpooler
// or publish it under a fresh name. A failure is remembered in failed_ with its reason in
// message_, and holds until Part opens another job. MakeColourPrinterSink picks the target from
// the output's text.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// As long as the virtual printer's spooler waits for "lp".
constexpr auto kCommandWait = std::chrono::seconds(20);

std::string Lower(std::string text) {
  for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

// Runs `command` through /bin/sh with `input` (a file, or /dev/null) on its
// standard input and its standard output into `output` when given. The wait
// status; -1 when it could not start, -2 when it did not end in time.
int RunCommand(const std::string& command, const std::string& input, std::string* output,
               std::string* error) {
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the command; it gets only the copy that
  // dup2 puts on its standard output.
  if (output && pipe2(pipeFds, O_CLOEXEC) != 0) {
    *error = std::string("cannot run \"") + command + "\": " + std::strerror(errno);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  if (output) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  char sh[] = "/bin/sh", dashC[] = "-c";
  std::vector<char> text(command.begin(), command.end());
  text.push_back('\0');
  char* argv[] = {sh, dashC, text.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the write end still open here, read would never see the end of the output.
  if (output) close(pipeFds[1]);
  if (rc != 0) {
    if (output) close(pipeFds[0]);
    *error = "cannot run \"" + command + "\": " + std::strerror(rc);
    return -1;
  }
  if (output) {
    // Read until the command closes its output, which a hung "lpstat" may
    // never do: the read stops at the wait's end.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + kCommandWait;
    char buffer[512];
    for (;;) {
      const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n > 0) {
        // Output past about 4 KB is dropped but still read, or a full pipe would block the
        // command.
        if (output->size() < 4096) output->append(buffer, size_t(n));
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) break;
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(pipeFds[0]);
  }
  // The wait starts again here, so a call that also reads output can take about twice
  // kCommandWait.
  const auto deadline = std::chrono::steady_clock::now() + kCommandWait;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    // The status cannot be had, for instance because the child was already reaped elsewhere; this
    // counts as success.
    if (r < 0 && errno != EINTR) return 0;
    // The command is not stopped; HandToSpooler reports it as still running.
    if (std::chrono::steady_clock::now() >= deadline) return -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::string DefaultCupsPrinter() {
  std::string output, error;
  const int status = RunCommand("lpstat -d 2>/dev/null", "/dev/null", &output, &error);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  // "system default destination: NAME"; "no system default destination".
  const std::string marker = "default destination: ";
  const size_t at = output.find(marker);
  if (at == std::string::npos) return "";
  std::string name = output.substr(at + marker.size());
  name = name.substr(0, name.find_first_of("\r\n"));
  // A queue's name is handed to the shell in quotes: one that could break
  // out of them is not taken.
  for (const char c : name)
    if (c <= ' ' || c == '\'' || c == '\\' || c == 127) return "";
  return name;
}

ColourPrinterSink::ColourPrinterSink(Target target, std::string directory, std::string spoolerArguments,
                                     PrinterSinkContext context)
    : target_(target),
      directory_(std::move(directory)),
      spoolerArguments_(std::move(spoolerArguments)),
      context_(std::move(context)) {}

// The first part of a job clears what the last one left, a failure too. Only the first picture is
// kept, though a second picture part still has its bytes skipped.
void ColourPrinterSink::Part(PrintPartNotice::Kind kind, const RgbImage& picture, const std::string& title) {
  if (!inJob_) {
    inJob_ = true;
    failed_ = false;
    havePicture_ = false;
    rest_.clear();
  }
  inPicture_ = kind == PrintPartNotice::Kind::kPicture;
  if (inPicture_ && !havePicture_) {
    picture_ = picture;
    title_ = title;
    havePicture_ = true;
  }
}

bool ColourPrinterSink::Byte(uint8_t value) {
  inJob_ = true;
  if (failed_) return false;
  // The picture's own bytes are not needed: the colour page replaces them.
  if (inPicture_) return true;
  // The whole rest is held in memory until EndJob, so it is capped. Once Fail has run, later bytes
  // are refused above; the shift turns bytes into MB (1048576 >> 20 is 1).
  if (rest_.size() >= kMaxJobBytes) {
    rest_.clear();
    return Fail(TrFormat("the printout is longer than %zu MB and was dropped", kMaxJobBytes >> 20));
  }
  rest_.push_back(value);
  return true;
}

// With no job open it repeats the last result. A job that already failed is not delivered, and its
// message stays.
bool ColourPrinterSink::EndJob(int profileNumber) {
  if (!inJob_) return !failed_;
  inJob_ = false;
  inPicture_ = false;
  if (!failed_) failed_ = !Deliver(rest_, profileNumber);
  rest_.clear();
  rest_.shrink_to_fit();
  havePicture_ = false;
  picture_ = RgbImage{};
  return !failed_;
}

bool ColourPrinterSink::Fail(const std::string& why) {
  failed_ = true;
  message_ = context_.portName + ": " + why;
  return false;
}

bool ColourPrinterSink::Deliver(const std::vector<uint8_t>& rest, int profileNumber) {
  // Line feeds and blanks alone put nothing on paper: the pages after the
  // colour page are printed only when the job has more than that.
  vprinter::PrintedDocument document = RenderJob(rest, profileNumber, context_.paper);
  std::erase_if(document.pages, [](const vprinter::PrintedPage& page) { return page.dots.empty(); });
  // The colour page counts as a sheet: one page is kept free for it under kMaxSheets.
  if (document.pages.size() + 1 > vprinter::kMaxSheets) document.pages.resize(vprinter::kMaxSheets - 1);
  const vprinter::PaperDimensions paper = vprinter::DimensionsOf(
      context_.paper == "a4" ? vprinter::PaperSize::kA4 : vprinter::PaperSize::kLetter);
  // WriteColourPdf takes its paper size from the document, so it is set here when only the colour
  // page is left.
  if (document.pages.empty()) {
    document.paperWidthInches = document.pageWidthInches = paper.widthInches;
    document.paperHeightInches = document.pageHeightInches = paper.heightInches;
  }
  const std::string pages = PageCount(document.pages.size() + 1);

  std::string printer;
  // With no default printer the name stays empty and the PDF is saved in the folder below.
  if (target_ == Target::kDefault) printer = DefaultCupsPrinter();
  if (target_ == Target::kSpooler || !printer.empty()) {
    // A PDF for the spooler in the temporary directory, removed after.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tintamo-colour-XXXXXX.pdf";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The 4 is the length of ".pdf", which follows the Xs that mkstemps replaces in `name`. The
    // file exists from here on, so each later way out of this branch unlinks it.
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) return Fail(TrFormat("cannot make a file for the printer: %s", std::strerror(errno)));
    close(fd);
    const std::string pdf = name.data();
    std::string error;
    if (!WriteColourPdf(pdf, picture_, title_, document, &error)) {
      unlink(pdf.c_str());
      return Fail(error);
    }
    // The quotes hold because DefaultCupsPrinter refuses names with a quote, backslash or blank.
    const std::string arguments = target_ == Target::kSpooler ? spoolerArguments_ : "-d '" + printer + "'";
    const std::string where = target_ == Target::kSpooler
                                  ? "\"lp" + (arguments.empty() ? "" : " " + arguments) + "\""
                                  : TrFormat("the printer %s", printer.c_str());
    const bool handed = HandToSpooler(pdf, arguments, where);
    // An `lp` that is still running has the file open as its input, so removing the name does not
    // take the data away.
    unlink(pdf.c_str());
    if (handed) message_ += " (" + pages + ")";
    return handed;
  }
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec)
    return Fail(
        TrFormat("cannot save the colour printout in %s: %s", directory_.c_str(), ec.message().c_str()));
  // For a port named LPT1 and no jobStem this is "job-lpt1-colour".
  const std::string stem = (context_.jobStem ? context_.jobStem() : std::string("job")) + "-" +
                           Lower(context_.portName) + "-colour";
  // A name no earlier printout holds, claimed by making its ".part" file.
  std::string path;
  int fd = -1;
  // The first try has no number, the second ends in "_2.pdf", and so on up to "_999.pdf".
  for (int attempt = 1; attempt < 1000 && fd < 0; ++attempt) {
    path = (fs::path(directory_) / (stem + (attempt > 1 ? "_" + std::to_string(attempt) : "") + ".pdf"))
               .string();
    if (fs::exists(path, ec)) continue;
    // O_EXCL lets one maker have the name; EEXIST means another holds it and the next number is
    // tried, while any other error ends the search.
    fd = open(PartNameOf(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return Fail(
        TrFormat("cannot save the colour printout in %s: %s", directory_.c_str(), std::strerror(errno)));
  close(fd);
  std::string error;
  const std::string part = PartNameOf(path);
  if (!(SaveStepAllowed(SaveStep::kWrite, part) &&
        WriteColourPdf(part, picture_, title_, document, &error)) ||
      !PublishPart(part, path, &error)) {
    fs::remove(part, ec);
    if (error.empty()) error = std::strerror(errno);
    return Fail(TrFormat("%s; nothing of the printout was kept", error.c_str()));
  }
  message_ =
      context_.portName + ": " +
      (target_ == Target::kDefault
           ? TrFormat("colour printout saved in %s (%s; no printer is set up)", path.c_str(), pages.c_str())
           : TrFormat("colour printout saved in %s (%s)", path.c_str(), pages.c_str()));
  // Called only once the PDF stands under its final name.
  if (context_.printoutSaved) context_.printoutSaved(path);
  return true;
}

bool ColourPrinterSink::HandToSpooler(const std::string& pdf, const std::string& arguments,
                                      const std::string& where) {
  // Without a file name `lp` prints its standard input, which RunCommand opens on the PDF.
  const std::string command = arguments.empty() ? "lp" : "lp " + arguments;
  std::string error;
  const int status = RunCommand(command + " >/dev/null", pdf, nullptr, &error);
  if (status == -1) return Fail(error);
  // Taking too long counts as handed over, not as a failure.
  if (status == -2) {
    message_ =
        context_.portName + ": " + TrFormat("colour printout handed to %s (still running)", where.c_str());
    return true;
  }
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    // 127 is the shell's status for a command it did not find.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
      return Fail(Tr("the colour printout could not be printed: \"lp\" was not found (is CUPS installed?)"));
    if (WIFEXITED(status))
      return Fail(TrFormat("the colour printout could not be printed on %s (lp status %d)", where.c_str(),
                           WEXITSTATUS(status)));
    return Fail(TrFormat("the colour printout could not be printed on %s", where.c_str()));
  }
  message_ = context_.portName + ": " + TrFormat("colour printout sent to %s", where.c_str());
  return true;
}

std::unique_ptr<ColourJobSink> MakeColourPrinterSink(const std::string& output,
                                                     const PrinterSinkContext& context) {
  // "pdf:out" splits into "pdf" and "out"; without a colon the whole text is the kind and the
  // argument is empty.
  const size_t colon = output.find(':');
  const std::string kind = output.substr(0, colon);
  const std::string argument = colon == std::string::npos ? "" : output.substr(colon + 1);
  using Target = ColourPrinterSink::Target;
  if (kind == "pdf") {
    // "pdf" alone prints on the desktop's printer when there is one (in the
    // window); a directory asked for, or a script, gets the PDF.
    const bool toPrinter = argument.empty() && context.colourToDefaultPrinter;
    // The folder is given even for kDefault, which falls back to it when no printer is found.
    return std::make_unique<ColourPrinterSink>(toPrinter ? Target::kDefault : Target::kPdf,
                                               argument.empty() ? context.printoutDirectory : argument, "",
                                               context);
  }
  if (kind == "lp") {
    std::string arguments;
    // Arguments that SpoolerArguments refuses give null, the same answer as an unknown kind.
    if (!SpoolerArguments(argument, &arguments, nullptr)) return nullptr;
    return std::make_unique<ColourPrinterSink>(Target::kSpooler, "", arguments, context);
  }
  return nullptr;
}
