// SPDX-License-Identifier: GPL-3.0-or-later
#include "vprinter/print_head.h"

#include <cmath>

#include "vprinter/character_tables.h"

namespace vprinter {

// Turns head movements and pin strikes into dots on the pages of a PrintedDocument. yInches_ runs
// on across all sheets, so dividing it by the sheet height gives the page, while xInches_ is
// measured along the carriage. Column graphics and characters both end in PlaceDot, which drops
// dots outside the carriage or beside the sheet. Finish comes last, since it settles from the
// marked and fed page numbers how many pages are kept.
PaperDimensions DimensionsOf(PaperSize paper) {
  if (paper == PaperSize::kA4) return {210.0 / 25.4, 297.0 / 25.4};
  return {8.5, 11.0};
}

PrintHead::PrintHead(const HeadGeometry& head, const SheetLayout& sheet, PrintedDocument& out)
    : head_(head), sheet_(sheet), out_(out) {
  out_.pageWidthInches = sheet.pageWidthInches;
  out_.pageHeightInches = sheet.pageHeightInches;
  out_.dotDiameterInches = head.dotDiameterInches;
  yInches_ = sheet.topOfFormInches;
  if (out_.pages.empty()) out_.pages.emplace_back();
}

void PrintHead::Feed(double inches) {
  // Taken before the move, so the limit is the top of the sheet the head is on: with 11-inch
  // sheets, feeding back 1 inch from 11.5 stops at 11, not 10.5.
  const double sheetTop = std::floor(yInches_ / sheet_.pageHeightInches) * sheet_.pageHeightInches;
  yInches_ += inches;
  if (yInches_ < sheetTop) {
    // Paper cannot be pulled back past the top of the sheet in the tractor.
    Warn("head moved above the top of the page; held at the top");
    yInches_ = sheetTop;
  }
  lastFedPage_ = std::max(lastFedPage_, static_cast<int>(yInches_ / sheet_.pageHeightInches));
}

double PrintHead::DownFromTopOfForm() const {
  return yInches_ - std::floor(yInches_ / sheet_.pageHeightInches) * sheet_.pageHeightInches -
         sheet_.topOfFormInches;
}

void PrintHead::FormFeed() {
  const double page = std::floor(yInches_ / sheet_.pageHeightInches);
  yInches_ = (page + 1) * sheet_.pageHeightInches + sheet_.topOfFormInches;
  lastFedPage_ = std::max(lastFedPage_, static_cast<int>(page) + 1);
}

void PrintHead::PlaceDot(double x, double y) {
  if (x < -1e-9 || x > head_.carriageInches + 1e-9) {
    Warn("graphics wider than the carriage; dots beyond its end dropped");
    return;
  }
  const double sheetX = sheet_.carriageLeftInches + x;
  if (sheetX < 0 || sheetX > sheet_.pageWidthInches) {
    Warn("dots beside the sheet dropped");
    return;
  }
  const int page = static_cast<int>(y / sheet_.pageHeightInches);
  // Growing to page + 1 also creates blank entries for sheets passed without a mark, which keeps
  // page indexes in step with the paper.
  if (page >= static_cast<int>(out_.pages.size())) out_.pages.resize(page + 1);
  out_.pages[page].dots.push_back(
      {static_cast<float>(sheetX), static_cast<float>(y - page * sheet_.pageHeightInches)});
  lastMarkedPage_ = std::max(lastMarkedPage_, page);
}

void PrintHead::StrikeColumn(uint32_t bits, int pins, double pitch, double advance) {
  for (int pin = 0; pin < pins; ++pin) {
    // The highest used bit is the top pin: with 8 pins, bit 7 strikes at yInches_ and bit 0 seven
    // pitches lower.
    if (bits & (1u << (pins - 1 - pin))) PlaceDot(xInches_, yInches_ + pin * pitch);
  }
  xInches_ += advance;
}

const std::vector<uint32_t>& PrintHead::GlyphOf(uint8_t code, const DotFont& font) const {
  const std::vector<uint32_t>* letter =
      holdsTable_ ? font.Letter(CodePageCharacter(codePage_, code)) : nullptr;
  return letter ? *letter : font.glyphs[PrintedCode(codePage_, code)];
}

void PrintHead::PrintCharacter(uint8_t code, const DotFont& font) {
  const std::vector<uint32_t>& glyph = GlyphOf(code, font);
  if (xInches_ + font.cellWidthInches > head_.carriageInches + 1e-9) {
    Warn("text beyond the end of the carriage dropped");
    xInches_ += font.cellWidthInches;
    return;
  }
  for (size_t row = 0; row < glyph.size(); ++row) {
    for (int col = 0; col < font.columns; ++col) {
      // Bit 0 is the leftmost column, and the added half centres the dot within its column.
      if (glyph[row] & (1u << col))
        PlaceDot(xInches_ + (col + 0.5) * font.columnPitchInches,
                 yInches_ + double(row) * font.rowPitchInches);
    }
  }
  xInches_ += font.cellWidthInches;
}

void PrintHead::Finish() {
  // A sheet that the paper was fed onto but nothing printed on stays in the
  // tractor; only sheets up to the last one marked (or ejected) come out.
  int last = std::max(lastMarkedPage_, 0);
  // The last sheet fed is left out when it has no mark: with page 0 marked and paper fed to page
  // 3, last becomes 2 and pages 0 to 2 come out.
  if (lastFedPage_ > last && lastMarkedPage_ >= 0) last = std::max(last, lastFedPage_ - 1);
  out_.pages.resize(last + 1);
}

}  // namespace vprinter
