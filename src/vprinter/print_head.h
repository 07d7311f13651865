// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mechanics every family shares: a head that moves across a carriage
// and paper that feeds past it, both in inches. Interpreters decide what
// the bytes mean; the head places the dots, keeps the page boundaries and
// records the faults it meets.
#include <cstdint>
#include <string>

#include "vprinter/dot_font.h"
#include "vprinter/printed_document.h"

namespace vprinter {

struct HeadGeometry {
  double carriageInches = 8;         // widest line the head can reach
  double pinPitchInches = 1.0 / 72;  // distance between neighbouring pins
  double dotDiameterInches = 1.0 / 72;
};

struct SheetLayout {
  double pageWidthInches = 8.5;
  double pageHeightInches = 11;
  // Where the carriage's left end lies on the sheet (may be negative when
  // the carriage is wider than the sheet; such dots are lost).
  double carriageLeftInches = 0.25;
  // Distance from the top of each sheet to the top pin at top of form.
  double topOfFormInches = 0.25;
};

class PrintHead {
 public:
  PrintHead(const HeadGeometry& head, const SheetLayout& sheet, PrintedDocument& out);

  double X() const { return xInches_; }
  void SetX(double xInches) { xInches_ = xInches; }
  void CarriageReturn() { xInches_ = 0; }
  // Paper feed; negative values feed backwards, never above the sheet top.
  void Feed(double inches);
  void FormFeed();
  // How far the top pin is below the top of form of its sheet.
  double DownFromTopOfForm() const;
  // Strikes the pins whose bits are set, top pin first: `bits` holds
  // `pins` bits with the top pin in bit (pins - 1). Pins are `pitchInches`
  // apart, starting at the head's current line. Then advances the head.
  void StrikeColumn(uint32_t bits, int pins, double pitchInches, double advanceInches);
  // Strikes one dot `dx` right of and `dy` below the head's top pin, for
  // raster graphics that are not made of pin columns; the head stays.
  void StrikeAt(double dx, double dy) { PlaceDot(xInches_ + dx, yInches_ + dy); }
  // Prints one character cell of `font` and advances by the cell width.
  // Codes 80h-FFh are read in the head's character table (character_tables.h).
  void PrintCharacter(uint8_t code, const DotFont& font);
  // The glyph of `font` that PrintCharacter strikes for `code`.
  const std::vector<uint32_t>& GlyphOf(uint8_t code, const DotFont& font) const;
  // The code page the printer's text arrives in, and whether the printer
  // holds that code page's characters (else it strikes the ASCII fallbacks).
  void SetCharacterTable(uint16_t codePage, bool holdsTable) {
    codePage_ = codePage;
    holdsTable_ = holdsTable;
  }
  void Warn(const std::string& text) { ++out_.warnings[text]; }
  // Closes the document: drops trailing sheets that hold nothing.
  void Finish();

 private:
  void PlaceDot(double xInches, double yInches);

  HeadGeometry head_;
  uint16_t codePage_ = 437;
  bool holdsTable_ = false;
  SheetLayout sheet_;
  PrintedDocument& out_;
  double xInches_ = 0;  // from the carriage's left end
  double yInches_ = 0;  // top pin, along the paper from the first sheet's top
  int lastMarkedPage_ = -1;
  int lastFedPage_ = 0;
};

}  // namespace vprinter
