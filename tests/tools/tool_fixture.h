// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs tintamo-tool as a person runs it, in a directory of its own with a
// pictures/ folder, and reads back what it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "picture/packed_format.h"
#include "picture/packed_picture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Result {
  int status;
  std::string out;  // standard output and standard error together
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() /
          ("tintamo-tool-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir / "pictures");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // With a file-size limit, every write past it fails (EFBIG) as on a full
  // disk.
  Result Tool(const std::string& arguments, int fileSizeLimitKiB = 0) {
    std::string command = std::string(TINTAMO_BINARY_DIR) + "/bin/tintamo-tool " + arguments + " 2>&1";
    if (fileSizeLimitKiB > 0)
      command = "trap '' XFSZ; ulimit -f " + std::to_string(fileSizeLimitKiB) + "; " + command;
    FILE* pipe = popen(command.c_str(), "r");
    Result r{-1, ""};
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  void Write(const std::string& name, const Bytes& bytes) const {
    Write(name, std::string(bytes.begin(), bytes.end()));
  }
  Bytes Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A raw PBM (1 is black) of width x height from a line predicate.
  static std::string Pbm(int width, int height, const std::function<bool(int x, int y)>& line) {
    std::string s = "P4\n# made by the test\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
      std::string row(size_t(rowBytes), '\0');
      for (int x = 0; x < width; ++x)
        if (line(x, y)) row[size_t(x / 8)] = char(uint8_t(row[size_t(x / 8)]) | 0x80 >> (x % 8));
      s += row;
    }
    return s;
  }
  static int Width(PictureKind kind) { return kPictureGeometry[kind].widthPixels; }
  static uint16_t TableOffset(const Bytes& file) { return uint16_t(file[0] | file[1] << 8); }
  // The picture's pixels as the program's reader unpacks them: 1 for paper.
  static std::vector<uint8_t> PaperOf(PictureKind kind, const Bytes& file) {
    const Bytes strips =
        UnpackBytes(file.data() + 2, file.data() + TableOffset(file), size_t(UnpackedBytes(kind)));
    std::vector<uint8_t> paper;
    for (int y = 0; y < kPictureRows; ++y)
      for (int x = 0; x < Width(kind); ++x) paper.push_back(StripPixelIsPaper(kind, strips, x, y) ? 1 : 0);
    return paper;
  }
  // Packs a picture straight from a line predicate.
  Bytes PackedPicture(PictureKind kind, const std::string& name, const std::function<bool(int, int)>& line) {
    Write(name + ".pbm", Pbm(Width(kind), kPictureRows, line));
    const Result r = Tool("picture pack --stretch " + Path(name + ".pbm") + " " +
                          Path("pictures/" + name + kPictureGeometry[kind].extension));
    EXPECT_EQ(r.status, 0) << r.out;
    return Read("pictures/" + name + kPictureGeometry[kind].extension);
  }

  fs::path dir;
};
