// SPDX-License-Identifier: GPL-3.0-or-later
// The printer face kept in the sources is exactly what `tintamo-tool
// printer-face` makes from DejaVu Sans Mono Bold, its licence line included,
// so that making it again (book/font/make-font.sh) changes nothing.
#include <gtest/gtest.h>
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
                              font.string() + "' '" + out.string() + "' --licence Bitstream-Vera";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string made = Read(out);
  fs::remove(out);
  EXPECT_EQ(made.rfind("// SPDX-License-Identifier: Bitstream-Vera\n", 0), 0u);
  EXPECT_TRUE(made == Read(fs::path(TINTAMO_SOURCE_DIR) / "src/vprinter/printer_face_outlines.cpp"))
      << "the kept table differs from the tool's: run book/font/make-font.sh";
}

}  // namespace
