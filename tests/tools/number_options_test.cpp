// SPDX-License-Identifier: GPL-3.0-or-later
// Every number an option of tintamo-tool takes is read whole and checked
// against its range: a value that is not entirely a number in range is
// refused with one line and status 2, and nothing is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "print/printer_profiles.h"

namespace {

namespace fs = std::filesystem;

class NumberOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() /
          ("tintamo-number-options-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path book = fs::path(TINTAMO_BINARY_DIR) / "book";
    fs::copy_file(book / "pictures" / "CAT.4pa", dir / "CAT.4pa");
    fs::copy_file(book / "zelvan7.fnt", dir / "font.fnt");
    std::ofstream(dir / "two.prn", std::ios::binary) << "\x1bG0004\x01\x02\x04\x08\r\n\x0cPAGE TWO\r\n\x0c";
    std::string pbm = "P4\n140 144\n";
    pbm.append(size_t(18 * 144), '\0');
    std::ofstream(dir / "paper.pbm", std::ios::binary) << pbm;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Runs the tool in the test directory; each argument is passed as it is.
  int Tool(const std::vector<std::string>& args, std::string* output) {
    std::string command = "cd '" + dir.string() + "' && '" + TINTAMO_BINARY_DIR + "/bin/tintamo-tool'";
    for (const std::string& a : args) command += " '" + a + "'";
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    output->clear();
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
};

TEST_F(NumberOptions, BadNumbersAreRefusedWithOneLine) {
  const struct {
    std::vector<std::string> command;  // the option's value goes after these
    const char* output;                // the file a good value would write
    std::vector<std::string> badValues;
  } options[] = {
      {{"printout", "render", "two.prn", "out.pdf", "--dpi"},
       "out.pdf",
       {"nan", "NaN", "inf", "10abc", "", " 300", "+300", "300.", "1e2", "9", "1201", "1e999",
        "99999999999999999999999999999999999999"}},
      {{"printout", "render", "two.prn", "out.pdf", "--profile"},
       "out.pdf",
       {"1x", "", "0", std::to_string(kPrinterProfileCount + 1), " 1", "+1", "1.0", "99999999999999999999"}},
      {{"printout", "render", "two.prn", "out.pdf", "--max-pages"}, "out.pdf", {"0", "-1", "5x", ""}},
      {{"picture", "check", "CAT.4pa", "--speck"}, "", {"1x", "0", "", "nan", "40321", " 12"}},
      {{"picture", "pack", "paper.pbm", "out.4pa", "--threshold"},
       "out.4pa",
       {"12x", "257", "-1", " 5", "+5"}},
      {{"icon", "show", "out.png", "--scale"}, "out.png", {"4x", "0", "17", ""}},
      {{"font", "show", "font.fnt", "out.png", "--scale"}, "out.png", {"3x", "0", "17", " 3"}},
      {{"font", "build", "none.ttf", "out.fnt", "--size"}, "out.fnt", {"10x", "3", " 10", "+10", "256"}},
      {{"font", "build", "none.ttf", "out.fnt", "--height"}, "out.fnt", {"0", "9.5"}},
      {{"font", "build", "none.ttf", "out.fnt", "--baseline"}, "out.fnt", {"-1", "7x"}},
      {{"font", "build", "none.ttf", "out.fnt", "--spacing"}, "out.fnt", {"256", ""}},
  };
  for (const auto& option : options) {
    // The number left out: the option stands last on the line.
    std::string output;
    EXPECT_EQ(Tool(option.command, &output), 2) << output;
    EXPECT_EQ(output, (option.command[0] == "printout"
                           ? "printout"
                           : "tintamo-tool " + option.command[0] + " " + option.command[1]) +
                          ": " + option.command.back() + " needs a value\n");
    for (const std::string& value : option.badValues) {
      std::vector<std::string> args = option.command;
      args.push_back(value);
      SCOPED_TRACE(args[0] + " " + args[1] + " " + args.back() + "=\"" + value + "\"");
      std::string output;
      EXPECT_EQ(Tool(args, &output), 2) << output;
      EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
      if (*option.output) {
        EXPECT_FALSE(fs::exists(dir / option.output));
      }
    }
  }
}

// The virtual printer's limit of 50 sheets holds for the tool too, unless
// --max-pages says otherwise; good numbers in every form are taken.
TEST_F(NumberOptions, PrintoutKeepsTheSheetLimitUnlessTold) {
  std::string stream;
  for (int page = 1; page <= 60; ++page) stream += "PAGE " + std::to_string(page) + "\r\n\x0c";
  std::ofstream(dir / "sixty.prn", std::ios::binary) << stream;
  std::string output;
  ASSERT_EQ(Tool({"printout", "render", "sixty.prn", "out.png", "--profile", "1", "--dpi", "10"}, &output), 0)
      << output;
  EXPECT_NE(output.find("only the first 50 of 60 pages"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(dir / "out-50.png"));
  EXPECT_FALSE(fs::exists(dir / "out-51.png"));

  ASSERT_EQ(Tool({"printout", "render", "sixty.prn", "more.png", "--family", "epson9", "--dpi", "10.5",
                  "--max-pages", "60"},
                 &output),
            0)
      << output;
  EXPECT_EQ(output.find("only the first"), std::string::npos) << output;
  EXPECT_TRUE(fs::exists(dir / "more-60.png"));
}

}  // namespace
