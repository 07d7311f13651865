// SPDX-License-Identifier: GPL-3.0-or-later
// The colour printer of the book's list on the host's ports: which jobs it
// takes, where their PDF goes (an "lp" stand-in on PATH records what it is
// given), and the failures the user is told about with nothing left behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/files/safe_file.h"
#include "host/printing/colour_printer_sink.h"
#include "host/printing/host_printers.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ColourPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tintamo-colour-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "bin");
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    context_.printoutDirectory = (dir_ / "printouts").string();
    context_.jobStem = [] { return std::string("job"); };
    context_.colourToDefaultPrinter = true;
    // A screen of one colour with the picture area in another.
    frame_.assign(size_t(320) * 200 * 3, 0x55);
    for (int y = 24; y < 168; ++y)
      for (int x = 20; x < 300; ++x) frame_[(size_t(y) * 320 + size_t(x)) * 3] = 0xAA;
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    SetSaveStepSeam(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A command in the test's bin/ that records its arguments and its input
  // and exits with `status`.
  void Stand_in(const std::string& name, int status, const std::string& output = "") {
    const fs::path file = dir_ / "bin" / name;
    std::ofstream(file) << "#!/bin/sh\necho \"$@\" > '" << (dir_ / (name + ".args")).string() << "'\ncat > '"
                        << (dir_ / (name + ".input")).string() << "'\nprintf '" << output << "'\nexit "
                        << status << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  void Open(const std::string& output) {
    std::array<std::string, kHostPrinterPorts> outputs;
    outputs.fill(output);
    std::string error;
    ASSERT_TRUE(printers_.Open(outputs, context_, &error)) << error;
    printers_.report = [this](const std::string& message, bool failed) {
      messages_.push_back(message);
      failures_ += failed ? 1 : 0;
    };
  }

  // A picture job on LPT1 for the printer `printer`: the picture's bytes,
  // then a text page. True when the job was delivered.
  bool PictureJob(const std::string& printer, bool withText = true) {
    PrintPartNotice notice;
    notice.port = 0;
    notice.printerName = printer;
    notice.title = "My House";
    notice.pictureX = 20, notice.pictureY = 24, notice.pictureWidth = 280, notice.pictureHeight = 144;
    printers_.Part(notice, frame_.data(), 320, 200);
    bool ok = true;
    for (char c : std::string("\n\n\x1BK\x03\x00\x7F\x7F\x7F\r\n", 12))
      ok = printers_.Byte(0, uint8_t(c)) && ok;
    if (withText) {
      notice.kind = PrintPartNotice::Kind::kText;
      printers_.Part(notice, nullptr, 0, 0);
      for (char c : std::string("APRIL 1990\r\n\f")) ok = printers_.Byte(0, uint8_t(c)) && ok;
    }
    return printers_.EndJob(1) && ok;
  }

  std::set<std::string> Files(const fs::path& where) const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(where, ec))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::string LastMessage() const { return messages_.empty() ? "" : messages_.back(); }

  fs::path dir_;
  std::string oldPath_;
  PrinterSinkContext context_;
  std::vector<uint8_t> frame_;
  HostPrinters printers_;
  std::vector<std::string> messages_;
  int failures_ = 0;
};

TEST_F(ColourPrinter, NamedQueueGetsTheColourPdfThroughLp) {
  Stand_in("lp", 0);
  // A bare name is the queue; the dot-matrix printout goes the same way.
  Open("lp:Office");
  ASSERT_TRUE(PictureJob("Virtual printer (PDF), Epson 9-pin")) << LastMessage();
  EXPECT_EQ(ReadAll(dir_ / "lp.args"), "-d Office\n");
  ASSERT_TRUE(PictureJob(kColourPrinterName)) << LastMessage();
  EXPECT_EQ(ReadAll(dir_ / "lp.args"), "-d Office\n");

  Open("lp:-d Office");
  ASSERT_TRUE(PictureJob(kColourPrinterName)) << LastMessage();
  EXPECT_EQ(ReadAll(dir_ / "lp.args"), "-d Office\n");
  const std::string pdf = ReadAll(dir_ / "lp.input");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The colour page and the text page after it.
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (My House)"), std::string::npos);
  EXPECT_EQ(LastMessage(), "LPT1: colour printout sent to \"lp -d Office\" (2 pages)");
  EXPECT_EQ(failures_, 0);
}

TEST_F(ColourPrinter, DefaultPrinterOfCupsOrElseAPdfInThePrintouts) {
  // CUPS names a default printer: the job goes there.
  Stand_in("lpstat", 0, "system default destination: Desk\\n");
  Stand_in("lp", 0);
  Open("pdf");
  ASSERT_TRUE(PictureJob(kColourPrinterName, false)) << LastMessage();
  EXPECT_EQ(ReadAll(dir_ / "lp.args"), "-d Desk\n");
  EXPECT_NE(ReadAll(dir_ / "lp.input").find("/Count 1"), std::string::npos);
  EXPECT_EQ(LastMessage(), "LPT1: colour printout sent to the printer Desk (1 page)");
  EXPECT_FALSE(fs::exists(dir_ / "printouts"));

  // No default printer, and no CUPS at all: a PDF among the printouts, and
  // the note says why.
  for (const bool cupsInstalled : {true, false}) {
    SCOPED_TRACE(cupsInstalled ? "no default" : "no CUPS");
    fs::remove(dir_ / "lp.args");
    if (cupsInstalled) {
      Stand_in("lpstat", 1, "lpstat: No system default destination\\n");
    } else {
      fs::remove(dir_ / "bin" / "lpstat");
      fs::remove(dir_ / "bin" / "lp");
      setenv("PATH", (dir_ / "bin").string().c_str(), 1);
    }
    std::string saved;
    context_.printoutSaved = [&](const std::string& path) { saved = path; };
    HostPrinters fresh;
    std::array<std::string, kHostPrinterPorts> outputs;
    outputs.fill("pdf");
    std::string error;
    ASSERT_TRUE(fresh.Open(outputs, context_, &error));
    std::string note;
    fresh.report = [&](const std::string& message, bool) { note = message; };
    PrintPartNotice notice;
    notice.printerName = kColourPrinterName;
    notice.title = "My House";
    notice.pictureX = 20, notice.pictureY = 24, notice.pictureWidth = 280, notice.pictureHeight = 144;
    fresh.Part(notice, frame_.data(), 320, 200);
    fresh.Byte(0, '\n');
    ASSERT_TRUE(fresh.EndJob(1)) << note;
    EXPECT_FALSE(fs::exists(dir_ / "lp.args"));
    EXPECT_EQ(ReadAll(saved).substr(0, 5), "%PDF-");
    EXPECT_EQ(note, "LPT1: colour printout saved in " + saved + " (1 page; no printer is set up)");
    fs::remove(saved);
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
}

// A script's "pdf" stays a PDF even where CUPS has a default printer: a
// test run must never print on a real one.
TEST_F(ColourPrinter, ScriptHostsPdfNeverReachesAPrinter) {
  Stand_in("lpstat", 0, "system default destination: Desk\\n");
  Stand_in("lp", 0);
  context_.colourToDefaultPrinter = false;
  Open("pdf");
  ASSERT_TRUE(PictureJob(kColourPrinterName)) << LastMessage();
  EXPECT_FALSE(fs::exists(dir_ / "lp.args"));
  EXPECT_TRUE(Files(dir_ / "printouts").count("job-lpt1-colour.pdf")) << LastMessage();
}

TEST_F(ColourPrinter, OtherPrintersAndRawOutputsKeepTheirBytes) {
  // Another printer chosen: the virtual printer's dot-matrix page as before.
  Open("pdf:" + (dir_ / "out").string());
  ASSERT_TRUE(PictureJob("Virtual printer (PDF), Epson 9-pin")) << LastMessage();
  EXPECT_EQ(Files(dir_ / "out"), (std::set<std::string>{"job-lpt1.pdf", "job-lpt1.png"}));
  // With a directory asked for, the colour printer's PDF goes there.
  ASSERT_TRUE(PictureJob(kColourPrinterName)) << LastMessage();
  EXPECT_TRUE(Files(dir_ / "out").count("job-lpt1-colour.pdf")) << LastMessage();

  // An output of raw bytes is what the user asked for: the job's bytes
  // arrive untouched, whichever printer is chosen.
  HostPrinters raw;
  std::array<std::string, kHostPrinterPorts> outputs;
  outputs.fill("append:" + (dir_ / "raw.prn").string());
  std::string error;
  ASSERT_TRUE(raw.Open(outputs, context_, &error)) << error;
  PrintPartNotice notice;
  notice.printerName = kColourPrinterName;
  raw.Part(notice, frame_.data(), 320, 200);
  for (char c : std::string("AB")) raw.Byte(0, uint8_t(c));
  ASSERT_TRUE(raw.EndJob(1));
  EXPECT_EQ(ReadAll(dir_ / "raw.prn"), "AB");
}

TEST_F(ColourPrinter, FailuresAreToldAndLeaveNoPrintout) {
  struct Case {
    const char* name;
    std::string output;
    int lpStatus;  // -1: no lp on PATH
    const char* told;
  };
  const std::string printouts = (dir_ / "printouts").string();
  const Case cases[] = {
      {"missing queue", "lp:-d Gone", 1, "could not be printed on \"lp -d Gone\" (lp status 1)"},
      {"no CUPS", "lp", -1, "\"lp\" was not found (is CUPS installed?)"},
      {"folder that cannot be made", "pdf:" + (dir_ / "file" / "sub").string(), 0,
       "cannot save the colour printout in"},
  };
  std::ofstream(dir_ / "file") << "a file where a folder should be";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lpStatus >= 0) {
      Stand_in("lp", c.lpStatus);
      setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    } else {
      fs::remove(dir_ / "bin" / "lp");
      setenv("PATH", (dir_ / "bin").string().c_str(), 1);
    }
    messages_.clear();
    failures_ = 0;
    Open(c.output);
    EXPECT_FALSE(PictureJob(kColourPrinterName));
    EXPECT_EQ(failures_, 1);
    EXPECT_NE(LastMessage().find(c.told), std::string::npos) << LastMessage();
    // The next job is tried afresh.
    messages_.clear();
    EXPECT_FALSE(PictureJob(kColourPrinterName));
    EXPECT_EQ(messages_.size(), 1u);
  }
  // A full disk or a power cut while the PDF is written or named: nothing
  // under a printout's name, no part file.
  for (const SaveStep step : {SaveStep::kWrite, SaveStep::kName}) {
    SetSaveStepSeam([step](SaveStep now, const std::string&) { return now != step; });
    Open("pdf:" + printouts);
    EXPECT_FALSE(PictureJob(kColourPrinterName));
    EXPECT_NE(LastMessage().find("nothing of the printout was kept"), std::string::npos) << LastMessage();
    EXPECT_EQ(Files(printouts), std::set<std::string>{});
  }
}

// "lp:NAME" is checked with the command line: a name CUPS could not have
// is refused rather than handed to lp as a file to print.
TEST(ColourPrinterOutputs, LpNamesAreStrict) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"lp:Office", true},
                        {"lp:Office_2.floor@host", true},
                        {"lp:-d Office -o x=y", true},
                        {"lp:My Printer", false},
                        {"lp:a/b", false},
                        {"lp:a#b", false},
                        {"lp:it's", false},
                        {"lpt1=lp:x\"y", false},
                        {"lp:", true}};
  for (const Case& c : cases) {
    std::array<std::string, kHostPrinterPorts> outputs;
    std::string error;
    EXPECT_EQ(ResolvePrinterOutputs({c.value}, "pdf", &outputs, &error), c.ok) << c.value << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("is not a printer's name"), std::string::npos) << error;
    }
  }
}

TEST(PrinterPaper, CountryOfALocaleNameGivesItsPaper) {
  struct Case {
    const char* name;
    const char* paper;
  };
  const Case cases[] = {{"en_US.UTF-8", "letter"}, {"es_MX", "letter"},   {"fr_CA.UTF-8@x", "letter"},
                        {"en_GB.UTF-8", "a4"},     {"de_DE@euro", "a4"},  {"C.UTF-8", "a4"},
                        {"POSIX", "a4"},           {"en_USA.UTF-8", "a4"}};
  for (const Case& c : cases) EXPECT_EQ(PaperOfLocaleName(c.name), c.paper) << c.name;
}

}  // namespace
