// SPDX-License-Identifier: GPL-3.0-or-later
// `tintamo-tool printout render`: a stream file in, PDF or PNG pages out,
// with the family given, taken from a profile or guessed.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print/printer_profiles.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own scratch directory with a two-page job in it, and runs the tool from
// there.
class PrintoutTool : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool";
    // The skip returns from SetUp with dir_ still empty, which TearDown has to allow for.
    if (!fs::exists(tool_)) GTEST_SKIP() << "tintamo-tool not built";
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tintamo-printout-tool-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Two ImageWriter pages: ESC G graphics, a form feed, text.
    std::ofstream(dir_ / "two.prn", std::ios::binary) << "\x1bG0004\x01\x02\x04\x08\r\n\x0c"
                                                         "PAGE TWO\r\n\x0c";
  }
  void TearDown() override {
    // With an error_code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  // Exit status of the tool with `args`; its standard error in `err_`.
  int Run(const std::string& args) {
    // The shell changes directory first, so relative names in `args` and the captured stderr.txt
    // all land in dir_. `args` is left unquoted so that the shell splits it into words.
    const std::string command = "cd '" + dir_.string() + "' && '" + tool_.string() + "' printout " + args +
                                " >/dev/null 2>stderr.txt";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "stderr.txt");
    err_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A shell that did not exit normally gives -1, a status no test here expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Reads just the header. A file that is missing or not a PNG gives 0, which no valid PNG has as
  // its height.
  static unsigned PngHeight(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return 0;
    const unsigned h = image.height;
    // Needed because png_image_finish_read, which would release the reader, is never called here.
    png_image_free(&image);
    return h;
  }

  fs::path tool_, dir_;
  std::string err_;
};

TEST_F(PrintoutTool, RendersPdfAndPngPages) {
  ASSERT_EQ(Run("render two.prn out.pdf --family imagewriter"), 0) << err_;
  std::ifstream pdf(dir_ / "out.pdf", std::ios::binary);
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");

  // Guessed family, A4 at 100 dots an inch: 297 mm = 1169 rows.
  ASSERT_EQ(Run("render two.prn out.png --paper a4 --dpi 100"), 0) << err_;
  EXPECT_NE(err_.find("family imagewriter (guessed"), std::string::npos) << err_;
  EXPECT_EQ(PngHeight(dir_ / "out-1.png"), 1169u);
  EXPECT_EQ(PngHeight(dir_ / "out-2.png"), 1169u);
  // The form feed that ends page two must not start a third page.
  EXPECT_FALSE(fs::exists(dir_ / "out-3.png"));
}

TEST_F(PrintoutTool, RefusesWhatItCannotDo) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  // One past the last profile, so the case stays out of range when the table grows. Both strings
  // must outlive `cases`, which keeps only their c_str() pointers.
  const std::string tooHigh = "render two.prn out.pdf --profile " + std::to_string(kPrinterProfileCount + 1);
  const std::string range = "profile must be 1 to " + std::to_string(kPrinterProfileCount);
  const Case cases[] = {
      {"render two.prn out.pdf --family laser", 2, "unknown family"},
      {tooHigh.c_str(), 2, range.c_str()},
      {"render two.prn out.pdf --paper legal", 2, "letter or a4"},
      {"render missing.prn out.pdf", 1, "cannot read missing.prn"},
      {"render two.prn out.txt --family epson9", 2, ".pdf or .png"},
      {"render two.prn nodir/out.pdf --family epson9", 1, "nodir/out.pdf"},
      {"print two.prn", 2, "unknown subcommand"},
  };
  // Status 2 stands for arguments the tool rejects, 1 for a file it cannot read or write. EXPECT
  // lets the remaining cases run after a failure.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.args << ": " << err_;
  }
}

TEST_F(PrintoutTool, WarnsAboutSkippedCommands) {
  // The literal is split because B is a hex digit and would otherwise be read as part of the \x01
  // escape.
  std::ofstream(dir_ / "odd.prn", std::ios::binary) << "A\x1b\x01"
                                                       "B\r\n";
  // A skipped command is only a warning: the exit status stays 0.
  ASSERT_EQ(Run("render odd.prn odd.png --family epson9 --dpi 50"), 0) << err_;
  EXPECT_NE(err_.find("warning: unknown command ESC 01 skipped (1)"), std::string::npos) << err_;
}

}  // namespace
