// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printer ports' bytes go: the sink kinds, their file names, and
// the failures the user must hear about without the program hanging.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/printing/host_printers.h"
#include "host/printing/printer_sink.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PrinterSinks : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tintamo-sinks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    context_.portName = "LPT1";
    context_.printoutDirectory = (dir_ / "printouts").string();
    // The same stem for every job: the sinks alone must keep jobs apart.
    context_.jobStem = [] { return std::string("job"); };
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<PrinterSink> Make(const std::string& output) {
    std::string error;
    auto sink = MakePrinterSink(output, context_, &error);
    EXPECT_NE(sink, nullptr) << error;
    return sink;
  }
  // Sends one job; true when every byte and the end were accepted.
  static bool Job(PrinterSink& sink, const std::string& bytes, int profile = 1) {
    bool ok = true;
    for (char c : bytes) ok = sink.Byte(uint8_t(c)) && ok;
    return sink.EndJob(profile) && ok;
  }
  std::set<std::string> Files(const fs::path& where) const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(where, ec))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
  PrinterSinkContext context_;
};

TEST(PrinterOutputs, ResolvePerPortAndForAll) {
  struct Case {
    std::vector<std::string> values;
    std::array<std::string, kHostPrinterPorts> expected;
  };
  const Case cases[] = {
      {{}, {"pdf", "pdf", "pdf", "pdf", "pdf"}},
      {{"none"}, {"none", "none", "none", "none", "none"}},
      {{"COM1=pipe:cat", "lpt2=none"}, {"pdf", "none", "pipe:cat", "pdf", "pdf"}},
      // A later bare value overrides the ports set before it.
      {{"prn=none", "lp"}, {"lp", "lp", "lp", "lp", "lp"}},
      // "=" inside an output is not a port setting.
      {{"pipe:lpr -o x=y"},
       {"pipe:lpr -o x=y", "pipe:lpr -o x=y", "pipe:lpr -o x=y", "pipe:lpr -o x=y", "pipe:lpr -o x=y"}},
  };
  for (const Case& c : cases) {
    std::array<std::string, kHostPrinterPorts> outputs;
    std::string error;
    ASSERT_TRUE(ResolvePrinterOutputs(c.values, "pdf", &outputs, &error)) << error;
    EXPECT_EQ(outputs, c.expected) << (c.values.empty() ? "" : c.values[0]);
  }
  std::array<std::string, kHostPrinterPorts> outputs;
  std::string error;
  EXPECT_FALSE(ResolvePrinterOutputs({"lpt1="}, "pdf", &outputs, &error));
  EXPECT_NE(error.find("lpt1="), std::string::npos);
  // A wrong port or output is told with the option, not by the host later.
  const std::pair<std::string, std::string> wrong[] = {
      {"lpt9=pdf", "--printer lpt9=pdf: unknown port \"lpt9\" (ports: lpt1, lpt2, com1, com2, prn)"},
      {"1", "--printer 1: unknown printer output \"1\" (known: " + PrinterSinkKinds() + ")"},
      {"com2=paper:x",
       "--printer com2=paper:x: unknown printer output \"paper\" (known: " + PrinterSinkKinds() + ")"},
  };
  for (const auto& [value, message] : wrong) {
    EXPECT_FALSE(ResolvePrinterOutputs({value}, "pdf", &outputs, &error)) << value;
    EXPECT_EQ(error, message);
  }
}

TEST_F(PrinterSinks, UnusableOutputsAreRefusedWithAReason) {
  struct Case {
    const char* output;
    bool withDirectory;
    const char* reason;
  };
  const Case cases[] = {
      {"laser", true, "unknown printer output \"laser\""},
      {"append:", true, "need a file name"},
      {"raw:", true, "need a file name"},
      {"pipe:", true, "needs a command"},
      {"pdfpipe:", true, "needs a command"},
      {"none:x", true, "takes no argument"},
      {"pdf", false, "needs a directory"},
      {"file", false, "needs a directory"},
  };
  for (const Case& c : cases) {
    PrinterSinkContext context = context_;
    if (!c.withDirectory) context.printoutDirectory.clear();
    std::string error;
    EXPECT_EQ(MakePrinterSink(c.output, context, &error), nullptr) << c.output;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.output << ": " << error;
  }
}

TEST_F(PrinterSinks, FileSinkMakesANewFilePerJobAndNeverOverwrites) {
  fs::create_directories(dir_ / "printouts");
  std::ofstream(dir_ / "printouts" / "job-lpt1.prn") << "someone else's";
  auto sink = Make("file");
  EXPECT_FALSE(sink->InJob());
  ASSERT_TRUE(Job(*sink, "first"));
  ASSERT_TRUE(Job(*sink, "second"));
  EXPECT_EQ(Files(dir_ / "printouts"),
            (std::set<std::string>{"job-lpt1.prn", "job-lpt1-2.prn", "job-lpt1-3.prn"}));
  EXPECT_EQ(ReadAll(dir_ / "printouts" / "job-lpt1.prn"), "someone else's");
  EXPECT_EQ(ReadAll(dir_ / "printouts" / "job-lpt1-2.prn"), "first");
  EXPECT_EQ(ReadAll(dir_ / "printouts" / "job-lpt1-3.prn"), "second");
  EXPECT_NE(sink->Message().find("job-lpt1-3.prn"), std::string::npos) << sink->Message();
}

TEST_F(PrinterSinks, AppendAndRawCollectEveryJobInOneFile) {
  for (const char* kind : {"append:", "raw:"}) {
    const fs::path file = dir_ / (std::string(kind, 3) + ".prn");
    std::ofstream(file) << "[old]";
    auto sink = Make(kind + file.string());
    ASSERT_TRUE(Job(*sink, "one"));
    ASSERT_TRUE(Job(*sink, "two"));
    EXPECT_EQ(ReadAll(file), "[old]onetwo") << kind;
  }
}

TEST_F(PrinterSinks, PipeSinkFeedsTheCommandAndReportsItsFailure) {
  const fs::path out = dir_ / "piped";
  auto sink = Make("pipe:cat >> '" + out.string() + "'");
  ASSERT_TRUE(Job(*sink, "job one;"));
  ASSERT_TRUE(Job(*sink, "job two"));
  EXPECT_EQ(ReadAll(out), "job one;job two");

  auto failing = Make("pipe:cat >/dev/null; exit 3");
  EXPECT_FALSE(Job(*failing, "x"));
  EXPECT_NE(failing->Message().find("with status 3"), std::string::npos) << failing->Message();

  // A command that ends without reading: the job fails, nothing waits.
  auto deaf = Make("pipe:exit 0");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Job(*deaf, std::string(1 << 20, 'x')));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(deaf->Message().find("stopped taking"), std::string::npos) << deaf->Message();
}

// A directory that cannot be made: the job fails with the place named, and
// the next job tries again.
TEST_F(PrinterSinks, UnwritableDirectoryFailsTheJobAndTellsWhere) {
  for (const std::string kind : {"file", "pdf"}) {
    const fs::path blocker = dir_ / ("blocker-" + kind);
    std::ofstream(blocker) << "a file where the directory should be";
    const std::string where = (blocker / "printouts").string();
    auto sink = Make(kind + ":" + where);
    EXPECT_FALSE(Job(*sink, "\x1B@text\r\n")) << kind;
    EXPECT_NE(sink->Message().find(where), std::string::npos) << sink->Message();
    EXPECT_EQ(sink->Message().rfind("LPT1: ", 0), 0u) << sink->Message();
    EXPECT_FALSE(sink->InJob());
    fs::remove(blocker);
    EXPECT_TRUE(Job(*sink, "text\r\n")) << kind << sink->Message();
  }
}

// A write that fails part way (a full disk) fails the job and says why.
TEST_F(PrinterSinks, FullDiskFailsTheJob) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* output : {"append:/dev/full", "raw:/dev/full"}) {
    auto sink = Make(output);
    EXPECT_FALSE(Job(*sink, std::string(100000, 'x'))) << output;
    EXPECT_NE(sink->Message().find("cannot write /dev/full"), std::string::npos) << sink->Message();
  }
}

TEST_F(PrinterSinks, HostPrintersReportEachFailureOnceAndEveryDelivery) {
  std::ofstream(dir_ / "blocker") << "x";
  HostPrinters printers;
  std::vector<std::pair<std::string, bool>> reports;
  printers.report = [&](const std::string& message, bool failed) { reports.push_back({message, failed}); };
  std::array<std::string, kHostPrinterPorts> outputs;
  outputs.fill("none");
  outputs[0] = "file:" + (dir_ / "blocker" / "in").string();
  outputs[2] = "file:" + (dir_ / "com").string();
  std::string error;
  ASSERT_TRUE(printers.Open(outputs, context_, &error)) << error;
  EXPECT_FALSE(printers.Byte(0, 'a'));
  EXPECT_FALSE(printers.Byte(0, 'b'));
  EXPECT_TRUE(printers.Byte(2, 'c'));
  EXPECT_FALSE(printers.EndJob(1));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].second);
  EXPECT_EQ(reports[0].first.rfind("LPT1: ", 0), 0u) << reports[0].first;
  EXPECT_FALSE(reports[1].second);
  EXPECT_EQ(reports[1].first.rfind("COM1: printout saved in ", 0), 0u) << reports[1].first;
  EXPECT_EQ(ReadAll(dir_ / "com" / "job-com1.prn"), "c");
  // A port name outside the five is refused, not a crash.
  EXPECT_FALSE(printers.Byte(7, 'x'));
}

bool PngSize(const fs::path& path, unsigned* width, unsigned* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return false;
  *width = image.width;
  *height = image.height;
  png_image_free(&image);
  return true;
}

// A disk that is full for this process: no file may grow beyond `bytes`
// (the system's file size limit), and a write past it fails as on a full
// disk instead of stopping the process.
class DiskFullBeyond {
 public:
  explicit DiskFullBeyond(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit limit = {bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullBeyond() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// A job that fails on a full disk leaves no file under a finished
// printout's name (nor a ".part" one), says so, and the next job goes on.
TEST_F(PrinterSinks, JobCutShortByAFullDiskLeavesNoPrintout) {
  // Epson: three pages of text and bit-image dots.
  const char kPage[] = "\x1BK\x04\x00\xFF\x81\x81\xFF PAGE\r\n\x0C";
  std::string epson;
  for (int page = 1; page <= 3; ++page) epson += std::string(kPage, sizeof kPage - 1);
  for (const auto& [output, job, says] :
       {std::tuple<std::string, std::string, std::string>{"file", std::string(200000, 'x'),
                                                          "the unfinished printout was removed"},
        {"pdf", epson, "nothing of the printout was kept"}}) {
    // The sizes of the job's files, when the disk has room: the disk runs
    // full at nothing, inside the smallest file and inside the largest.
    auto sink = Make(output);
    ASSERT_TRUE(Job(*sink, job)) << sink->Message();
    uintmax_t smallest = UINTMAX_MAX, largest = 0;
    for (const std::string& name : Files(dir_ / "printouts")) {
      smallest = std::min(smallest, fs::file_size(dir_ / "printouts" / name));
      largest = std::max(largest, fs::file_size(dir_ / "printouts" / name));
    }
    fs::remove_all(dir_ / "printouts");
    for (const rlim_t limit : {rlim_t(0), rlim_t(smallest / 2), rlim_t(largest - 1)}) {
      SCOPED_TRACE(output + " full beyond " + std::to_string(limit) + " bytes");
      {
        DiskFullBeyond full(limit);
        EXPECT_FALSE(Job(*sink, job));
      }
      EXPECT_NE(sink->Message().find(says), std::string::npos) << sink->Message();
      EXPECT_EQ(Files(dir_ / "printouts"), std::set<std::string>{});
      ASSERT_TRUE(Job(*sink, job)) << sink->Message();
      EXPECT_FALSE(Files(dir_ / "printouts").empty());
      fs::remove_all(dir_ / "printouts");
    }
  }
  // An appended job cut short is cut off the file again.
  const fs::path file = dir_ / "all.prn";
  std::ofstream(file) << "[earlier jobs]";
  auto sink = Make("append:" + file.string());
  {
    DiskFullBeyond full(5000);
    EXPECT_FALSE(Job(*sink, std::string(20000, 'x')));
  }
  EXPECT_EQ(ReadAll(file), "[earlier jobs]");
  EXPECT_NE(sink->Message().find("cut off the file again"), std::string::npos) << sink->Message();
}

// The job's file has its name only once it is complete.
TEST_F(PrinterSinks, FileSinkWritesAPartFileUntilTheJobEnds) {
  auto sink = Make("file");
  ASSERT_TRUE(sink->Byte('x'));
  EXPECT_EQ(Files(dir_ / "printouts"), std::set<std::string>{"job-lpt1.prn.part"});
  ASSERT_TRUE(sink->EndJob(1));
  EXPECT_EQ(Files(dir_ / "printouts"), std::set<std::string>{"job-lpt1.prn"});
  EXPECT_EQ(ReadAll(dir_ / "printouts" / "job-lpt1.prn"), "x");
}

TEST_F(PrinterSinks, PdfSinkPrintsEachJobAsAPdfAndPngPages) {
  auto sink = Make("pdf");
  // Epson: a line of text, a form feed, a second page with bit-image dots.
  const char kStream[] =
      "PAGE ONE\r\n\x0C"
      "\x1BK\x04\x00\xFF\x81\x81\xFF\r\n\x0C";
  ASSERT_TRUE(Job(*sink, std::string(kStream, sizeof kStream - 1), 1)) << sink->Message();
  const fs::path out = dir_ / "printouts";
  EXPECT_EQ(Files(out), (std::set<std::string>{"job-lpt1.pdf", "job-lpt1-1.png", "job-lpt1-2.png"}));
  EXPECT_EQ(ReadAll(out / "job-lpt1.pdf").substr(0, 5), "%PDF-");
  EXPECT_NE(sink->Message().find("job-lpt1.pdf (2 pages"), std::string::npos) << sink->Message();
  unsigned w = 0, h = 0;
  ASSERT_TRUE(PngSize(out / "job-lpt1-1.png", &w, &h));
  EXPECT_EQ(w, 2550u);  // Letter at 300 dpi
  EXPECT_EQ(h, 3300u);

  // The next job of the same stem takes the next free name; A4 paper.
  context_.paper = "a4";
  auto a4 = Make("pdf");
  ASSERT_TRUE(Job(*a4, "A4\r\n", 1));
  EXPECT_TRUE(fs::exists(out / "job-lpt1_2.pdf"));
  ASSERT_TRUE(PngSize(out / "job-lpt1_2.png", &w, &h));
  EXPECT_EQ(w, 2480u);
  EXPECT_EQ(h, 3508u);
}

// The window host is told each saved PDF, to show it; a failed job tells nothing.
TEST_F(PrinterSinks, PdfSinkTellsTheSavedPrintoutOnly) {
  std::vector<std::string> saved;
  context_.printoutSaved = [&](const std::string& pdf) { saved.push_back(pdf); };
  auto sink = Make("pdf");
  ASSERT_TRUE(Job(*sink, "ONE\r\n", 1)) << sink->Message();
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "a file where the directory should be";
  auto failing = Make("pdf:" + (blocker / "printouts").string());
  EXPECT_FALSE(Job(*failing, "TWO\r\n", 1));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], (dir_ / "printouts" / "job-lpt1.pdf").string());
  EXPECT_TRUE(fs::exists(saved[0]));
}

TEST_F(PrinterSinks, PdfSinkNamesWhatThePrinterSkipped) {
  auto sink = Make("pdf");
  // ESC 0x01 is no Epson command.
  ASSERT_TRUE(Job(*sink,
                  "A\x1B\x01"
                  "B\r\n",
                  1));
  EXPECT_NE(sink->Message().find("skipped"), std::string::npos) << sink->Message();

  // Endless form feeds: the job keeps its first 50 sheets and says so.
  std::string feeds;
  for (int i = 0; i < 52; ++i) feeds += "X\r\n\x0C";
  ASSERT_TRUE(Job(*sink, feeds, 1));
  EXPECT_NE(sink->Message().find("(50 pages"), std::string::npos) << sink->Message();
  EXPECT_NE(sink->Message().find("first 50 (of 52)"), std::string::npos) << sink->Message();
  EXPECT_TRUE(fs::exists(dir_ / "printouts" / "job-lpt1_2-50.png"));
  EXPECT_FALSE(fs::exists(dir_ / "printouts" / "job-lpt1_2-51.png"));
}

class SpoolerSink : public PrinterSinks {
 protected:
  void SetUp() override {
    PrinterSinks::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    fs::create_directories(dir_ / "bin");
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    PrinterSinks::TearDown();
  }
  // An "lp" that keeps its arguments and what it read, and exits `status`.
  void FakeLp(int status) {
    const fs::path lp = dir_ / "bin" / "lp";
    std::ofstream(lp) << "#!/bin/sh\necho \"$@\" > '" << (dir_ / "args").string() << "'\ncat > '"
                      << (dir_ / "spooled").string() << "'\nexit " << status << "\n";
    fs::permissions(lp, fs::perms::owner_all);
  }
  std::string oldPath_;
};

TEST_F(SpoolerSink, HandsTheRenderedPdfToLp) {
  FakeLp(0);
  auto sink = Make("lp:-d office -o media=A4");
  ASSERT_TRUE(Job(*sink, "TO THE PRINTER\r\n", 1)) << sink->Message();
  EXPECT_EQ(ReadAll(dir_ / "args"), "-d office -o media=A4\n");
  EXPECT_EQ(ReadAll(dir_ / "spooled").substr(0, 5), "%PDF-");
  EXPECT_NE(sink->Message().find("(1 page) handed to \"lp -d office -o media=A4\""), std::string::npos)
      << sink->Message();
}

TEST_F(SpoolerSink, PdfPipeHandsThePdfToAnyCommand) {
  const fs::path out = dir_ / "piped.pdf";
  auto sink = Make("pdfpipe:cat > '" + out.string() + "'");
  ASSERT_TRUE(Job(*sink, "X\r\n", 1)) << sink->Message();
  EXPECT_EQ(ReadAll(out).substr(0, 5), "%PDF-");
}

TEST_F(SpoolerSink, ASpoolerThatFailsOrIsMissingIsReported) {
  FakeLp(2);
  auto sink = Make("lp");
  EXPECT_FALSE(Job(*sink, "X\r\n", 1));
  EXPECT_NE(sink->Message().find("failed with status 2"), std::string::npos) << sink->Message();

  fs::remove(dir_ / "bin" / "lp");
  setenv("PATH", (dir_ / "bin").string().c_str(), 1);
  EXPECT_FALSE(Job(*sink, "X\r\n", 1));
  EXPECT_NE(sink->Message().find("was not found"), std::string::npos) << sink->Message();
}

}  // namespace

#include "host/common/command_line.h"

namespace {

TEST(PrinterCommandLine, PaperAndPrinterValuesAreTaken) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string paper;
    size_t printerValues;
  };
  const Case cases[] = {
      {{"tintamo"}, true, "", 0},
      {{"tintamo", "--paper", "a4", "--printer", "lpt1=pdf", "--printer", "com1=lp:-d x"}, true, "a4", 2},
      {{"tintamo", "--paper=letter"}, true, "letter", 0},
      {{"tintamo", "--paper", "legal"}, false, "", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    LaunchOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(int(args.size()), argv.data(), &options, &error), c.ok) << error;
    if (!c.ok) continue;
    EXPECT_EQ(options.paper, c.paper);
    EXPECT_EQ(options.printerValues.size(), c.printerValues);
  }
}

}  // namespace

#include "host/script/script_host.h"
#include "platform/printer_ports.h"

namespace {

// The script host hands its --out directory and paper to the sinks: a
// "pdf" port writes its pages there, one set per job.
TEST_F(PrinterSinks, ScriptHostPrintsPdfJobsIntoItsOutDirectory) {
  ScriptHostOptions options;
  options.outDirectory = (dir_ / "out").string();
  options.paper = "a4";
  options.printerOutputs.fill("pdf");
  std::string error;
  auto host = ScriptHost::Create("", options, &error);
  ASSERT_NE(host, nullptr) << error;
  for (char c : std::string("FIRST\r\n")) ASSERT_TRUE(host->PrinterByte(kPortCom2, uint8_t(c)));
  ASSERT_TRUE(host->PrinterJobFinished(1));
  for (char c : std::string("SECOND\r\n")) ASSERT_TRUE(host->PrinterByte(kPortCom2, uint8_t(c)));
  ASSERT_TRUE(host->PrinterJobFinished(1));
  const fs::path out = dir_ / "out";
  unsigned w = 0, h = 0;
  ASSERT_TRUE(PngSize(out / "job-0001-com2.png", &w, &h));
  EXPECT_EQ(h, 3508u);
  EXPECT_TRUE(fs::exists(out / "job-0001-com2.pdf"));
  EXPECT_TRUE(fs::exists(out / "job-0002-com2.pdf"));
}

}  // namespace

#include <locale.h>

namespace {

// The window's paper follows LC_PAPER: glibc's C locale has A4 sheets, the
// US locale Letter.
TEST(PrinterPaper, FollowsTheLocale) {
#ifdef __GLIBC__
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocalePaper(), "a4");
  if (locale_t us = newlocale(LC_PAPER_MASK, "en_US.UTF-8", locale_t(0))) {
    freelocale(us);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(LocalePaper(), "letter");
  }
  if (old)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
#else
  GTEST_SKIP() << "paper sizes of the locale are read from glibc";
#endif
}

}  // namespace

#include "hosts/power_cut.h"

namespace {

// A power cut at any step of saving a printout leaves the printout whole
// under its name, or no printout under it; a ".part" left beside a whole
// printout is cleared by the next job of that name.
TEST_F(PrinterSinks, PrintoutsSurviveAPowerCutAtEveryStep) {
  const struct {
    const char* output;
    std::vector<std::string> names;
  } sinks[] = {
      {"file", {"job-lpt1.prn"}},
      {"pdf", {"job-lpt1.pdf", "job-lpt1-1.png", "job-lpt1-2.png"}},
  };
  const std::string job = "PAGE ONE\r\n\x0CPAGE TWO\r\n\x0C";
  for (const auto& sink : sinks) {
    bool completed = false;
    for (int step = 0; !completed && step < 50; ++step) {
      SCOPED_TRACE(std::string(sink.output) + ", cut at step " + std::to_string(step));
      const fs::path out = dir_ / "printouts";
      fs::remove_all(out);
      {
        PowerCut cut(step);
        auto printer = Make(sink.output);
        const bool printed = Job(*printer, job, 1);
        completed = !cut.Happened();
        EXPECT_EQ(printed, completed) << printer->Message();
        cut.Restore();
      }
      for (const std::string& name : sink.names) {
        SCOPED_TRACE(name);
        if (completed) {
          EXPECT_TRUE(fs::exists(out / name));
        }
        if (!fs::exists(out / name)) continue;
        const std::string bytes = ReadAll(out / name);
        if (name.ends_with(".prn")) {
          EXPECT_EQ(bytes, job);
        } else if (name.ends_with(".pdf")) {
          EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
          EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
        } else {
          unsigned w = 0, h = 0;
          EXPECT_TRUE(PngSize(out / name, &w, &h));
        }
      }
      if (!completed && fs::exists(out / sink.names[0])) {
        // Cut after the printout got its name: the next job of the name
        // moves on to the next one, and no stale ".part" stays behind.
        auto next = Make(sink.output);
        ASSERT_TRUE(Job(*next, job, 1)) << next->Message();
        for (const std::string& name : Files(out)) EXPECT_FALSE(name.ends_with(".part")) << name;
      }
    }
    EXPECT_TRUE(completed) << sink.output << ": the save never finished";
  }
}

// The script host tells what the printer left out of a delivered job, as
// the window host does.
TEST_F(PrinterSinks, ScriptHostTellsTheSheetsAJobLost) {
  ScriptHostOptions options;
  options.outDirectory = (dir_ / "out").string();
  options.printerOutputs.fill("pdf");
  std::string error;
  auto host = ScriptHost::Create("", options, &error);
  ASSERT_NE(host, nullptr) << error;
  std::string feeds;
  for (int i = 0; i < 52; ++i) feeds += "X\r\n\x0C";
  testing::internal::CaptureStderr();
  for (char c : feeds) host->PrinterByte(kPortLpt1, uint8_t(c));
  host->PrinterJobFinished(1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("tintamo: LPT1: printout saved in"), std::string::npos) << said;
  EXPECT_NE(said.find("first 50 (of 52)"), std::string::npos) << said;
  EXPECT_TRUE(host->problems.empty());
}

}  // namespace
