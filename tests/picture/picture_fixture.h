// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures made in the test: a grid of paper and line pixels, packed into a
// picture file in the book directory and named by a one-entry catalogue.
#include <functional>
#include <string>
#include <vector>

#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "picture/run_lists.h"
#include "platform/memory.h"
#include "resources/diagnostics.h"
#include "resources/picture_catalog.h"
#include "support/test_platform.h"

class PictureTest : public PlatformTest {
 protected:
  void TearDown() override {
    ReleasePicture();
    PlatformTest::TearDown();
  }

  // widthPixels x 144 values, 1 for paper.
  static std::vector<uint8_t> Grid(PictureKind kind, const std::function<bool(int x, int y)>& paper) {
    const int width = kPictureGeometry[kind].widthPixels;
    std::vector<uint8_t> g(size_t(width) * kPictureRows);
    for (int y = 0; y < kPictureRows; ++y)
      for (int x = 0; x < width; ++x) g[size_t(y * width + x)] = paper(x, y) ? 1 : 0;
    return g;
  }
  static std::vector<uint8_t> FileOf(PictureKind kind, const std::vector<uint8_t>& grid) {
    return BuildPictureFile(kind, StripsFromPixels(kind, grid));
  }
  // Writes the file under pictures\ and makes a catalogue naming it.
  void WritePicture(const std::string& name, PictureKind kind, const std::vector<uint8_t>& file) {
    WriteBookFile("pictures/" + name + kPictureGeometry[kind].extension,
                  std::string(file.begin(), file.end()));
    UseList("\"T\" " + name + (kind == kFullPicture ? ".8" : "") + "\r\n");
  }
  void UseList(const std::string& text) {
    listText.assign(text.begin(), text.end());
    ParsePictureList(listText.data(), uint16_t(listText.size()));
  }
  void LoadAndDecode(const std::string& name, PictureKind kind, const std::vector<uint8_t>& file) {
    WritePicture(name, kind, file);
    LoadPicture(0);
    DecodeRunLists();
  }
  static std::vector<uint16_t> RowList(int r) {
    std::vector<uint16_t> out;
    for (const uint16_t* p = rowRuns[r];; ++p) {
      out.push_back(*p);
      if (*p == kRunEnd) return out;
    }
  }
  std::string ConsoleRow(int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += char(PeekByte(0xB000, uint16_t(row * 160 + c * 2)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  std::vector<uint8_t> listText;
};
