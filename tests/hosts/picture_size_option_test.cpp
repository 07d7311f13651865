// SPDX-License-Identifier: GPL-3.0-or-later
// The size of saved pictures and the paper on the command line: taken
// strictly, anything else refused with one line and status 2, by the
// program and by the tool's picture render.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/command_line.h"
#include "host/files/png_file.h"
#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

TEST(PictureSizeOption, SizeIsTakenOrRefused) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int width, height;
  };
  // The first row fixes the size used when the option is absent. The value may follow as its own
  // argument or after an equals sign; a trailing space, a zero side or a minus sign refuses it.
  const Case cases[] = {
      {{"tintamo"}, true, 1280, 960},
      {{"tintamo", "--size", "640x480"}, true, 640, 480},
      {{"tintamo", "--size=1920x1080"}, true, 1920, 1080},
      {{"tintamo", "--size", "640"}, false, 0, 0},
      {{"tintamo", "--size", "640x480 "}, false, 0, 0},
      {{"tintamo", "--size", "0x480"}, false, 0, 0},
      {{"tintamo", "--size", "-640x480"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    // The parser takes argv as writable char pointers, so the const row is copied. The pointers
    // lead into these strings, which must stay unchanged until the parse is done.
    std::vector<std::string> args = c.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // As in main, argv ends with a null pointer that the argument count leaves out.
    argv.push_back(nullptr);
    LaunchOptions options;
    std::string error;
    const bool ok = ParseCommandLine(int(args.size()), argv.data(), &options, &error);
    EXPECT_EQ(ok, c.ok) << args.back() << ": " << error;
    if (ok) {
      EXPECT_EQ(options.screenshotWidth, c.width);
      EXPECT_EQ(options.screenshotHeight, c.height);
    } else {
      EXPECT_NE(error.find("--size takes WIDTHxHEIGHT"), std::string::npos) << error;
    }
  }
}

TEST(PictureSizeOption, WrongValuesEndWithStatusTwo) {
  const fs::path dir = FreshTempDirectory("size-option");
  const std::string program = (fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo").string();
  const std::string tool = (fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool").string();
  const std::string picture = (fs::path(TINTAMO_BINARY_DIR) / "book" / "pictures" / "CAR.8pa").string();
  struct Case {
    std::string command;
    const char* told;
  };
  // "A4" is refused although a4 is taken, so case counts. The shell turns '' into an empty
  // argument, which is refused too.
  const Case cases[] = {
      {program + " --size 12x", "--size takes WIDTHxHEIGHT"},
      {program + " --paper A4", "--paper takes letter or a4"},
      {program + " --paper ''", "--paper takes letter or a4"},
      {tool + " picture render " + picture + " " + (dir / "x.png").string() + " --size 9000x10",
       "--size takes WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const fs::path said = dir / "said.txt";
    // Standard output and error go into one file, so the message is found on either.
    const int raw = std::system((c.command + " >'" + said.string() + "' 2>&1").c_str());
    // The raw result is a wait status: the exit code can be read from it only after a normal exit,
    // so a crash fails here as well.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_NE(ReadWholeFile(said).find(c.told), std::string::npos) << ReadWholeFile(said);
  }
  // The refused render must not have left a picture behind.
  EXPECT_FALSE(fs::exists(dir / "x.png"));
  fs::remove_all(dir);
}

// The tool's picture at a size: the picture area at the screen's
// proportions (280 x 144 pixels 1.2 times as tall as wide) inside the box,
// the whole screen at 4:3, both with the title from the book's list.
TEST(PictureSizeOption, ToolRendersAtTheSizeWithTheListsTitle) {
  const fs::path dir = FreshTempDirectory("size-render");
  const std::string tool = (fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool").string();
  const std::string picture = (fs::path(TINTAMO_BINARY_DIR) / "book" / "pictures" / "CAR.8pa").string();
  struct Case {
    std::string extra;
    int width, height;
  };
  // The area's shape is 280 to 144 x 1.2 = 172.8, so at 640 wide it is 640 x 172.8 / 280 = 394.97,
  // rounded to 395 high. The whole screen at 4:3 fills 640x480 exactly.
  const Case cases[] = {{"--size 640x480", 640, 395}, {"--size 640x480 --screen", 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const fs::path out = dir / "car.png";
    // Both cases write the same file, so the second render has to replace the first.
    ASSERT_EQ(std::system((tool + " picture render " + picture + " " + out.string() + " " + c.extra).c_str()),
              0);
    PngImage image;
    ASSERT_TRUE(ReadPng(out.string(), &image));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.title, "Red Car on the Road");
  }
  fs::remove_all(dir);
}

}  // namespace
