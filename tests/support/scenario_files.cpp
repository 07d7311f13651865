// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scenario_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

// Makes picture files from a yes-or-no function of x and y, and reads files, pixels and colour
// tables back for comparison. PictureFile returns the bytes, which WriteFileBytes can put on disk;
// StoredTableOf goes the other way, from a file to its decoded table. The random number in a
// directory's name keeps runs apart.
fs::path FreshDirectory(const std::string& prefix, const std::string& what) {
  std::random_device rd;
  const fs::path dir =
      fs::temp_directory_path() / ("tintamo-" + prefix + "-" + what + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string PictureFile(PictureKind kind, bool (*paper)(int x, int y)) {
  const int width = kPictureGeometry[kind].widthPixels;
  std::vector<uint8_t> grid(size_t(width) * kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < width; ++x) grid[size_t(y * width + x)] = paper(x, y) ? 1 : 0;
  const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, grid));
  return std::string(file.begin(), file.end());
}

bool BoxesPaper(int x, int y) {
  const bool vertical = x <= 1 || x == 139 || x == 140 || x >= 278;
  const bool horizontal = y == 0 || y == 71 || y == 72 || y == 143;
  return !vertical && !horizontal;
}

bool FramePaper(int x, int y) { return x > 1 && x < 138 && y > 1 && y < 142; }

Rgb PixelAt(const PngImage& image, int x, int y) {
  if (image.pixels.empty()) return {};
  // Three bytes a pixel, row after row: at width 280, (2, 1) starts at (280 + 2) * 3 = 846. The
  // caller must keep x and y inside the image.
  const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

bool SameInRect(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
  // An image without pixels matches nothing, though PixelAt would give equal black pixels for two
  // of them.
  if (a.pixels.empty() || b.pixels.empty()) return false;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
  return true;
}

ColourTable StoredTableOf(const fs::path& pictureFile, bool full) {
  const std::string bytes = ReadFileBytes(pictureFile);
  ColourTable table{};
  if (bytes.size() < 2) return table;
  // The table's offset, low byte first: 0x34 0x12 gives 0x1234. The casts keep bytes from 0x80 up
  // from turning negative.
  const size_t offset = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8;
  const size_t size = kPictureGeometry[full ? 1 : 0].tableAreaBytes;
  // EXPECT_LE records the failure but goes on, so the next check must still prevent a read past
  // the end.
  EXPECT_LE(offset + size, bytes.size());
  if (offset + size > bytes.size()) return table;
  DecodeColourTable(reinterpret_cast<const uint8_t*>(bytes.data()) + offset, full, &table);
  return table;
}
