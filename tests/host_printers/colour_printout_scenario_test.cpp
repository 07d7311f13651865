// SPDX-License-Identifier: GPL-3.0-or-later
// The colour printer from the Print button to the page: the program under
// the script host, a picture coloured and printed in each display mode,
// and the PDF's first page compared with the screen it was printed from;
// a printer that refuses the job keeps the colouring.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/files/png_file.h"
#include "host/files/sized_picture.h"
#include "host/printing/colour_page.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// parm.dat: the display, the colour printer's line with profile 1, LPT1,
// the printing option, April 1990, the mouse, a banner text.
std::string SetupRecord(int display, int entry, int option) {
  std::string r;
  auto put = [&](int v) {
    r.push_back(char(v & 0xFF));
    r.push_back(char((v >> 8) & 0xFF));
  };
  for (int v : {display, 1, entry, 0, option, 4, 1990, 1}) put(v);
  std::string banner = "HAPPY BIRTHDAY";
  banner.resize(37, '\0');
  r += banner;
  put(1);
  put(0);
  return r;
}

// The colour printer's line in the book's printers.txt, counted from 0.
int ColourPrinterLine(const fs::path& book) {
  std::ifstream list(book / "printers.txt", std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(list, line); ++n)
    if (line.find("Colour printer (this computer's)") != std::string::npos) return n;
  return -1;
}

class ColourPrintout : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
    const fs::path built = fs::path(TINTAMO_BINARY_DIR) / "book";
    if (!fs::exists(program_) || !fs::exists(built / "kidsbook.txt"))
      GTEST_SKIP() << "program or book not built";
    char pattern[] = "/tmp/tintamo-colour-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::copy(built, dir_ / "book", fs::copy_options::recursive);
    line_ = ColourPrinterLine(dir_ / "book");
    ASSERT_GT(line_, 0);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  // Past the title pages, a colour for the sky and a mix for the house
  // (the palette's lower row), Print and
  // "Yes", the pointer moved off the picture, a screenshot.
  int Run(int display, const std::string& machine, int option, const std::string& printer,
          const std::string& env = "") {
    std::ofstream(dir_ / "book" / "parm.dat", std::ios::binary) << SetupRecord(display, line_, option);
    std::ofstream(dir_ / "script.txt")
        << "wait 30\nkey Enter\nwait 30\nkey Enter\nwait 300\n"
           "click 148 176\nwait 10\nclick 60 40\nwait 30\nclick 202 189\nwait 10\n"
           "click 152 130\nwait 30\nkey Alt+p\nwait 20\n"
           "click 248 71\nwait 100\nmove 5 195\nwait 20\nscreenshot after.png\n";
    const std::string command = env + " " + program_.string() + " --book " + (dir_ / "book").string() +
                                " --machine " + machine + " --host script --script " +
                                (dir_ / "script.txt").string() + " --out " + (dir_ / "out").string() +
                                " --printer '" + printer + "' 2>" + (dir_ / "stderr.txt").string();
    return std::system(command.c_str());
  }

  fs::path program_, dir_;
  int line_ = -1;
};

TEST_F(ColourPrintout, PageShowsTheScreensPictureInEveryDisplayMode) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  struct Mode {
    int display;
    const char* machine;
  };
  const Mode modes[] = {{1, "cga"}, {2, "ega"}, {3, "tandy"}, {4, "vga"}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.machine);
    fs::remove_all(dir_ / "out");
    fs::remove_all(dir_ / "pdf");
    Run(mode.display, mode.machine, 1, "pdf:" + (dir_ / "pdf").string());
    const fs::path pdf = dir_ / "pdf" / "job-0001-lpt1-colour.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << ReadAll(dir_ / "stderr.txt");
    const std::string bytes = ReadAll(pdf);
    // The colour page, then the calendar as the virtual printer prints it.
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    EXPECT_NE(bytes.find("/Title (My House)"), std::string::npos);

    constexpr int kDpi = 300;
    ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(kDpi) + " -f 1 -l 1 -png " + pdf.string() + " " +
                           (dir_ / "page").string())
                              .c_str()),
              0);
    PngImage page, screen;
    ASSERT_TRUE(ReadPng((dir_ / "page-1.png").string(), &page));
    ASSERT_TRUE(ReadPng((dir_ / "out" / "after.png").string(), &screen));
    // Where the page puts the picture (letter, the script host's paper);
    // its proportions and margins are checked with the layout itself.
    const ColourPageLayout layout = LayOutColourPage(8.5, 11, 280, 144);
    ASSERT_EQ(page.width, 8.5 * kDpi);
    const int left = int(std::lround(layout.pictureX * kDpi)), top = int(std::lround(layout.pictureY * kDpi));
    const int right = int(std::lround((layout.pictureX + layout.pictureWidth) * kDpi)) - 1;
    const int bottom = int(std::lround((layout.pictureY + layout.pictureHeight) * kDpi)) - 1;
    // Paper just outside the picture on every side.
    for (const auto& [x, y] : {std::pair{left - 2, top + 50},
                               {right + 2, top + 50},
                               {left + 50, top - 2},
                               {left + 50, bottom + 2}}) {
      const uint8_t* p = &page.pixels[(size_t(y) * size_t(page.width) + size_t(x)) * 3];
      EXPECT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
    }
    // Each screen pixel of the picture area at the middle of its block.
    int wrong = 0;
    const double blockW = double(right - left + 1) / 280, blockH = double(bottom - top + 1) / 144;
    for (int py = 0; py < 144; ++py)
      for (int px = 0; px < 280; ++px) {
        const uint8_t* s = &screen.pixels[(size_t(24 + py) * 320 + size_t(20 + px)) * 3];
        const int x = left + int((px + 0.5) * blockW), y = top + int((py + 0.5) * blockH);
        const uint8_t* p = &page.pixels[(size_t(y) * size_t(page.width) + size_t(x)) * 3];
        if (std::abs(p[0] - s[0]) > 2 || std::abs(p[1] - s[1]) > 2 || std::abs(p[2] - s[2]) > 2) {
          if (wrong++ == 0)
            ADD_FAILURE() << "first at " << px << "," << py << ": page " << int(p[0]) << " " << int(p[1])
                          << " " << int(p[2]) << ", screen " << int(s[0]) << " " << int(s[1]) << " "
                          << int(s[2]);
        }
      }
    EXPECT_EQ(wrong, 0) << "screen pixels the page shows in another colour";
  }
}

TEST_F(ColourPrintout, RefusedJobIsToldAndTheColouringKept) {
  fs::create_directories(dir_ / "bin");
  std::ofstream(dir_ / "bin" / "lp")
      << "#!/bin/sh\ncat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n";
  fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
  const std::string before = ReadAll(dir_ / "book" / "pictures" / "HOUSE.8pa");
  Run(4, "vga", 0, "lp:-d Gone", "PATH=" + (dir_ / "bin").string() + ":$PATH");
  const std::string said = ReadAll(dir_ / "stderr.txt");
  EXPECT_NE(said.find("LPT1: the colour printout could not be printed on \"lp -d Gone\" (lp status 1)"),
            std::string::npos)
      << said;
  // The fills were saved into the picture all the same.
  EXPECT_NE(ReadAll(dir_ / "book" / "pictures" / "HOUSE.8pa"), before);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "after.png"));
}

}  // namespace
