// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program on the script host with a small book: "Boxes"
// (BOXES.8, four boxes) and "Frame" (FRAME, one box), the real screen font,
// a title page that does not wait, the MCGA mode and the mouse. Each test
// gets a fresh book directory and output directory.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/scenario_test.h"

struct DemoBook {
  std::string options = "/DSC\r\n/DEMO\r\n/RECORD\r\n/END\r\n";
  // Files by their path in the book ("desc/BOXES.dsc", "demo/BOXES.dem").
  std::map<std::string, std::string> files;
  // An empty demo/ directory, where recordings are saved.
  bool demoDirectory = true;
  // The pictures, and the files under desc/, as members of the combined
  // archive BOOK.CMB that the picture list names.
  bool archive = false;
  int16_t displayChoice = 4;  // MCGA
};

class DemoScenario : public ScenarioTest {
 protected:
  DemoScenario() : ScenarioTest("demo") {}

  void WriteBook(const DemoBook& settings = {});
  // True when the two screenshots agree inside the rectangle (both corners included).
  static bool SameIn(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
    return SameInRect(a, b, x1, y1, x2, y2);
  }
  bool BookHas(const std::string& relativePath) const { return std::filesystem::exists(book / relativePath); }
  // The words of a demonstration file of the book.
  std::vector<uint16_t> DemoWords(const std::string& relativePath) const;
  // Tone segments the program played (lines of tones.log).
  std::vector<std::string> Tones() const;
};

// A demonstration file from words.
std::string DemoBytes(const std::vector<uint16_t>& words);

// Script pieces.
inline const std::string kStartWait = "wait 150\n";
std::string Click(int x, int y);
std::string Take(const std::string& name);

// Screen points of the pictures: the boxes of BOXES (lines at x 0-1, 139-140,
// 278-279 and y 0, 71-72, 143 of the picture, whose (0, 0) is screen (20, 24)).
inline constexpr int kTopLeftBoxX = 60, kTopLeftBoxY = 50;
inline constexpr int kTopRightBoxX = 220, kTopRightBoxY = 50;
inline constexpr int kBottomLeftBoxX = 60, kBottomLeftBoxY = 130;
inline constexpr int kBottomRightBoxX = 220, kBottomRightBoxY = 130;
// The top-left corner where the recording counters stand.
inline constexpr int kCountersRight = 48, kCountersBottom = 16;
// Palette cell c, r on the screen (its interior).
inline int PaletteX(int column) { return 112 + 18 * column; }
inline int PaletteY(int row) { return 175 + 13 * row; }
// The Ok button of the description page on the screen.
inline constexpr int kOkX = 20 + 245, kOkY = 4 + 179;
