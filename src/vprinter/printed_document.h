// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a virtual dot-matrix printer put on paper: pages of dots in physical
// units (inches from the sheet's top-left corner), and what it warned about.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vprinter {

// One dot struck by a pin, centred at (xInches, yInches) on its sheet.
struct Dot {
  float xInches = 0;
  float yInches = 0;
};

struct PrintedPage {
  std::vector<Dot> dots;
};

struct PrintedDocument {
  double pageWidthInches = 8.5;
  double pageHeightInches = 11;
  // The paper the sheet is printed on; smaller than the sheet when a line
  // wider than the paper was shrunk to fit.
  double paperWidthInches = 8.5;
  double paperHeightInches = 11;
  // Diameter of one dot as the family's pins strike it.
  double dotDiameterInches = 1.0 / 72;
  std::vector<PrintedPage> pages;
  // Warning text -> how often it happened ("unknown command ESC 0x71").
  std::map<std::string, int> warnings;

  int WarningCount() const {
    int n = 0;
    for (const auto& [text, count] : warnings) n += count;
    return n;
  }
};

// Paper sizes the virtual printer feeds.
enum class PaperSize { kLetter, kA4 };

struct PaperDimensions {
  double widthInches;
  double heightInches;
};
PaperDimensions DimensionsOf(PaperSize paper);

}  // namespace vprinter
