// SPDX-License-Identifier: GPL-3.0-or-later
// The printer face kept in the sources is exactly what `tintamo-tool
// printer-face` makes from DejaVu Sans Mono Bold with the letters of the
// shipped code pages, its licence line included, so that making it again
// (book/font/make-font.sh) changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PrinterFaceTool, KeptTableIsWhatTheToolMakesWithTheFontsLicence) {
  const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
  if (!fs::is_regular_file(font)) GTEST_SKIP() << "fonts-dejavu-core not installed";
  const fs::path out = fs::temp_directory_path() / ("tintamo-face-" + std::to_string(::getpid()) + ".cpp");
  const std::string command = std::string("'") + TINTAMO_BINARY_DIR + "/bin/tintamo-tool' printer-face '" +
                              font.string() + "' '" + out.string() +
                              "' --licence Bitstream-Vera --codepage 850 --codepage 852 --codepage 866";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string made = Read(out);
  fs::remove(out);
  EXPECT_EQ(made.rfind("// SPDX-License-Identifier: Bitstream-Vera\n", 0), 0u);
  EXPECT_TRUE(made == Read(fs::path(TINTAMO_SOURCE_DIR) / "src/vprinter/printer_face_outlines.cpp"))
      << "the kept table differs from the tool's: run book/font/make-font.sh";
}

TEST(PrinterFaceTool, RefusesCodePagesItCannotRead) {
  const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
  if (!fs::is_regular_file(font)) GTEST_SKIP() << "fonts-dejavu-core not installed";
  const fs::path out =
      fs::temp_directory_path() / ("tintamo-face-bad-" + std::to_string(::getpid()) + ".cpp");
  const struct {
    const char* options;
    int status;  // the tool's exit status
  } kCases[] = {
      {"--codepage 9999", 1},  // iconv has no such page
      {"--codepage x", 1},
      {"--codepage", 2},  // no number
      {"--size 9", 2},
  };
  for (const auto& c : kCases) {
    const std::string command = std::string("'") + TINTAMO_BINARY_DIR + "/bin/tintamo-tool' printer-face '" +
                                font.string() + "' '" + out.string() + "' " + c.options + " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.options;
    EXPECT_FALSE(fs::exists(out)) << c.options;
  }
}

}  // namespace
