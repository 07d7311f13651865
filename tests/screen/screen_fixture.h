// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program on the script host with a small book of its own: two
// pictures of plain boxes, the real screen font, no title wait. Each run
// gets a fresh book directory, machine and host; the screenshots, tones and
// picture files are there to look at afterwards.
#include <filesystem>
#include <string>

#include "setup/setup_record.h"
#include "support/scenario_test.h"

struct BookSettings {
  int16_t displayChoice = 4;  // MCGA
  int16_t inputChoice = 1;    // mouse
  int16_t printerEntry = 0;
  int16_t printOption = 0;  // the picture alone
  std::string options = "/END\r\n";
};

class ScreenScenario : public ScenarioTest {
 protected:
  ScreenScenario() : ScenarioTest("screen") {}

  // Writes the book: parm.dat from the settings, title.txt, options.txt,
  // the font, kidsbook.txt with "Boxes" (BOXES.8, four boxes), "Frame"
  // (FRAME, one box) and "Stripes" (STRIPES.8), and a list of two printers.
  void WriteBook(const BookSettings& settings = {});

  void WriteFile(const std::filesystem::path& path, const std::string& bytes) const {
    WriteFileBytes(path, bytes);
  }
  // How many clicks and error tones the tone log holds.
  int Clicks() const;
  int ErrorTones() const;
  // True when the two shots agree inside the screen rectangle (inclusive).
  static bool SameArea(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
    return SameInRect(a, b, x1, y1, x2, y2);
  }
};

// Waits long enough for start-up to reach the drawing screen.
inline const std::string kStartWait = "wait 150\n";

// Screen points of the test pictures (".8pa" BOXES: lines at x 0-1, 139-140,
// 278-279 and y 0, 71-72, 143 of the picture; the picture's (0, 0) is
// screen (20, 24)).
inline constexpr int kTopLeftBoxX = 60, kTopLeftBoxY = 50;
inline constexpr int kTopRightBoxX = 220, kTopRightBoxY = 50;
inline constexpr int kBottomLeftBoxX = 60, kBottomLeftBoxY = 130;
// A line pixel between the top boxes.
inline constexpr int kLineX = 20 + 139, kLineY = 50;
// Centre of the bar buttons and of the answer buttons, on the screen.
inline constexpr int kButtonY = 13;
inline constexpr int kPreviousX = 32, kNextX = 58, kPrintX = 100, kEraseX = 158, kStopX = 216, kOopsX = 273;
inline constexpr int kMixX = 290, kMixY = 182;
inline constexpr int kYesX = 245, kYesY = 68, kNoX = 245, kNoY = 95;
// Palette cell c, r on the screen (its interior).
inline int PaletteX(int column) { return 112 + 18 * column; }
inline int PaletteY(int row) { return 175 + 13 * row; }
// The picture area and the title box's interior on the screen.
inline constexpr int kAreaX1 = 20, kAreaY1 = 24, kAreaX2 = 299, kAreaY2 = 167;
inline constexpr int kTitleX1 = 22, kTitleY1 = 170, kTitleX2 = 97, kTitleY2 = 194;
