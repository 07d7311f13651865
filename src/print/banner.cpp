// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/banner.h"

#include <cstring>

#include "platform/printer_ports.h"
#include "print/banner_font.h"
#include "print/print_driver.h"
#include "print/print_state.h"

namespace {

// Prints a text as large letters running down the paper. Glyph bytes paint runs into a column
// buffer, and each printing of that buffer shifts one bit into a register per row. Once the
// registers hold loadedProfile.pins bits, they go out as a band. PrintBanner resets this shared
// state before the first glyph.
BannerState& state = printState.banner;

void FlushBand() {
  StartBand();
  for (int row = 0; row < kBannerRows; ++row) {
    SendColumn(state.registers[row], state.across);
    state.registers[row] = 0;
  }
  SendSequence(loadedProfile.lineEnd, sizeof loadedProfile.lineEnd);
  state.columnsMissing = loadedProfile.pins;
  if (PrinterFailed()) state.sinkFailed = true;
}

void ShiftColumn(bool blank) {
  for (int row = 0; row < kBannerRows; ++row) {
    // The newest column enters at bit 0, so with 8 pins the first column of a band ends at bit 7.
    state.registers[row] = (state.registers[row] << 1) | (!blank && state.column[row] ? 1u : 0u);
  }
  if (--state.columnsMissing == 0) FlushBand();
}

// Prints the current column (or a blank one) `times` times, each followed by
// a blank column on profiles that leave a blank pin after every dot.
void PrintColumns(int times, bool blank) {
  for (int i = 0; i < times; ++i) {
    ShiftColumn(blank);
    if (loadedProfile.blankPinAfter) ShiftColumn(true);
  }
}

void ApplyRun(uint8_t run) {
  // Clearing waits for the next column's first run, so that repeat bytes can print the finished
  // column again.
  if (state.columnComplete) {
    std::memset(state.column, 0, sizeof state.column);
    state.nextRow = state.startRow;
    state.columnComplete = false;
  }
  // Byte 0x45 inks 5 rows and completes the column; a run above 63 rows takes several bytes.
  const bool ink = (run & 0x80) == 0;
  const int length = run & 0x3F;
  for (int i = 0; i < length; ++i, ++state.nextRow) {
    if (state.nextRow >= 0 && state.nextRow < kBannerRows) state.column[state.nextRow] = ink;
  }
  if (run & 0x40) {
    state.columnComplete = true;
    PrintColumns(state.along, false);
  }
}

// Interprets one glyph string up to and including its terminating zero.
int16_t PrintGlyph(const uint8_t* glyph) {
  for (;;) {
    const uint8_t byte = *glyph++;
    if (byte == kGlyphEnd) {
      // The gap bypasses PrintColumns and so gets no extra blank pins: 10 shifts when along is 2.
      for (int i = 0; i < 5 * state.along; ++i) ShiftColumn(true);
      return kPrintDone;
    }
    if (byte <= 0xEF) {
      ApplyRun(byte);
    } else if (byte == kGlyphStartRow) {
      const uint8_t v = *glyph++;
      state.startRow = v == 0xFF ? 1 : v;
      state.nextRow = state.startRow;
    } else if (byte == kGlyphRepeatLong) {
      PrintColumns(*glyph++ * state.along, false);
    } else if (byte == kGlyphBlankColumn) {
      PrintColumns(state.along, true);
    } else {
      PrintColumns((byte & 0x0F) * state.along, false);
    }
    if (EscapePressed()) return kPrintStopped;
    if (state.sinkFailed) return kPrintSinkFailed;
  }
}

}  // namespace

int16_t PrintBanner(const char* text, int16_t bannerScale) {
  // A scale outside 1..3 would index past the factors; the nearest size is used.
  const int scale = bannerScale < 1 ? 1 : bannerScale > 3 ? 3 : bannerScale;
  state = {};
  state.across = loadedProfile.bannerAcross[scale];
  state.along = loadedProfile.bannerAlong[scale];
  state.columnComplete = true;
  state.columnsMissing = loadedProfile.pins;
  // Must follow state.across and precede the first band, whose start it prepares.
  SetPrintWidth(kBannerRows * state.across);
  for (const char* c = text; c && *c; ++c) {
    const uint8_t* glyph = FindBannerGlyph(uint8_t(*c));
    if (!glyph) continue;
    if (const int16_t stop = PrintGlyph(glyph)) return stop;
  }
  // These blanks push out a part-filled band: with 3 of 8 columns pending, the fifth blank flushes
  // it and the last 3 stay unsent.
  for (int i = 0; i < loadedProfile.pins; ++i) ShiftColumn(true);
  return state.sinkFailed ? kPrintSinkFailed : kPrintDone;
}
