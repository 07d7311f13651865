// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road of a printout: the program under the script host, the
// Print button pressed on the drawing screen, and the job printed by the
// virtual printer into the output directory.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// parm.dat: MCGA, the given printer line and profile, LPT1, the option,
// April 1990, the mouse, a banner text.
std::string SetupRecord(int profile, int entry, int option) {
  std::string r;
  auto put = [&](int v) {
    r.push_back(char(v & 0xFF));
    r.push_back(char((v >> 8) & 0xFF));
  };
  for (int v : {4, profile, entry, 0, option, 4, 1990, 1}) put(v);
  std::string banner = "HAPPY BIRTHDAY";
  banner.resize(37, '\0');
  r += banner;
  put(1);
  put(0);
  return r;
}

TEST(ProgramPrintout, PrintButtonMakesAPdfAndPngOfPictureAndCalendar) {
  const fs::path program = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
  const fs::path builtBook = fs::path(TINTAMO_BINARY_DIR) / "book";
  if (!fs::exists(program) || !fs::exists(builtBook / "kidsbook.txt"))
    GTEST_SKIP() << "program or book not built";
  char pattern[] = "/tmp/tintamo-printout-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::copy(builtBook, dir / "book", fs::copy_options::recursive);
  // The book's own printer (a virtual one, profile 1), with a calendar.
  std::ifstream bookRecord(builtBook / "parm.dat", std::ios::binary);
  char entry[2] = {};
  ASSERT_TRUE(bookRecord.seekg(4) && bookRecord.read(entry, 2));
  std::ofstream(dir / "book" / "parm.dat", std::ios::binary)
      << SetupRecord(1, uint8_t(entry[0]) | uint8_t(entry[1]) << 8, 1);
  // Past the two title pages, then Alt+P and "Yes" in the question box.
  std::ofstream(dir / "script.txt")
      << "wait 30\nkey Enter\nwait 30\nkey Enter\nwait 300\nkey Alt+p\nwait 20\n"
         "click 248 71\nwait 100\n";
  const std::string command = program.string() + " --book " + (dir / "book").string() +
                              " --host script --script " + (dir / "script.txt").string() + " --out " +
                              (dir / "out").string() + " --printer pdf >/dev/null 2>&1";
  std::system(command.c_str());

  EXPECT_TRUE(fs::exists(dir / "out" / "job-0001-lpt1.pdf"));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "out" / "job-0001-lpt1.png").c_str()));
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
  EXPECT_EQ(image.width, 2550u);
  // Ink from the picture's top to the calendar's bottom: the picture (146
  // rows, 4 inches at 72 dots an inch) and the calendar's 26 lines below it.
  int top = -1, bottom = -1;
  for (unsigned y = 0; y < image.height; ++y)
    for (unsigned x = 0; x < image.width; ++x)
      if (grey[y * image.width + x] < 128) {
        if (top < 0) top = int(y);
        bottom = int(y);
        break;
      }
  ASSERT_GE(top, 0) << "a blank page";
  EXPECT_GT(bottom - top, 300 * 7);
  fs::remove_all(dir);
}

}  // namespace
