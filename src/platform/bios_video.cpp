// SPDX-License-Identifier: GPL-3.0-or-later
// The video BIOS (INT 10h) on the emulated adapter, display page 0.
#include "platform/bios_video.h"

#include <cstring>

#include "platform/internal/platform_state.h"
#include "platform/machine/machine.h"
#include "platform/machine/text_font.h"

using namespace platform_detail;
using machine::AdapterKind;
using machine::VideoHardware;

namespace {

constexpr int kRows = VideoHardware::kTextRows;
constexpr int kGraphicsColumns = 40;
// The bell: the BIOS beep's 896 Hz for about half a second.
constexpr ToneSegment kBell{1331, 500000};

// Keeps the BIOS data area's copy of the video state, which programs may read.
void SyncBiosData(machine::Machine& m) {
  VideoHardware& v = m.video;
  const bool text = v.InTextMode();
  const uint16_t columns = uint16_t(text ? v.TextColumns() : kGraphicsColumns);
  const uint16_t crtc = v.Mode() == kBiosModeMono ? 0x3B4 : 0x3D4;
  const uint8_t bytes[][2] = {
      {0x49, v.Mode()},
      {0x4A, uint8_t(columns)},
      {0x4B, uint8_t(columns >> 8)},
      {0x50, v.cursorColumn},
      {0x51, v.cursorRow},
      {0x60, v.cursorEnd},
      {0x61, v.cursorStart},
      {0x62, 0},
      {0x63, uint8_t(crtc)},
      {0x64, uint8_t(crtc >> 8)},
      {0x84, kRows - 1},
  };
  for (const auto& b : bytes) m.memory.Write(0x400u + b[0], b[1]);
}

int Columns(const VideoHardware& v) { return v.InTextMode() ? v.TextColumns() : kGraphicsColumns; }

// The colour value of a graphics-mode character: the mode's bits of BL;
// bit 7 asks for exclusive-or except in the 256-colour mode.
uint8_t ColourBits(const VideoHardware& v, uint8_t colour) {
  switch (v.Mode()) {
    case kBiosModeCga4:
    case 0x05:  // the same mode with the colour burst off
      return colour & 0x03;
    case kBiosModeMcga256:
      return colour;
    default:
      return colour & 0x0F;
  }
}

void DrawGlyph(VideoHardware& v, int row, int column, uint8_t character, uint8_t colour) {
  const bool exclusiveOr = (colour & 0x80) && v.Mode() != kBiosModeMcga256;
  const uint8_t value = ColourBits(v, colour);
  const uint8_t* glyph = machine::TextGlyph(v.CodePage(), character);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = glyph[y] & (0x80 >> x);
      const int px = column * 8 + x, py = row * 8 + y;
      if (exclusiveOr) {
        if (ink) v.PutPixel(px, py, uint8_t(v.PixelAt(px, py) ^ value));
      } else {
        v.PutPixel(px, py, ink ? value : 0);
      }
    }
  }
}

// One character cell: in text modes the character (and the attribute unless
// `keepAttribute`), in graphics modes the glyph in the colour.
void PutCell(VideoHardware& v, int row, int column, uint8_t character, uint8_t attribute,
             bool keepAttribute) {
  if (row < 0 || row >= kRows || column < 0 || column >= Columns(v)) return;
  if (v.InTextMode()) {
    uint8_t* cell = v.TextMemory() + (row * v.TextColumns() + column) * 2;
    cell[0] = character;
    if (!keepAttribute) cell[1] = attribute;
    v.MarkChanged();
  } else {
    DrawGlyph(v, row, column, character, attribute);
  }
}

void ScrollUp(VideoHardware& v) {
  if (v.InTextMode()) {
    const int rowBytes = v.TextColumns() * 2;
    uint8_t* cells = v.TextMemory();
    // The new bottom row takes the attribute found at the cursor.
    const int cursorCell = (kRows - 1) * v.TextColumns() + (v.cursorColumn % v.TextColumns());
    const uint8_t attribute = cells[cursorCell * 2 + 1];
    std::memmove(cells, cells + rowBytes, size_t(rowBytes) * (kRows - 1));
    for (int i = 0; i < rowBytes; i += 2) {
      cells[(kRows - 1) * rowBytes + i] = ' ';
      cells[(kRows - 1) * rowBytes + i + 1] = attribute;
    }
    v.MarkChanged();
    return;
  }
  for (int y = 0; y < VideoHardware::kFrameHeight; ++y)
    for (int x = 0; x < VideoHardware::kFrameWidth; ++x)
      v.PutPixel(x, y, y + 8 < VideoHardware::kFrameHeight ? v.PixelAt(x, y + 8) : 0);
}

void LineFeed(VideoHardware& v) {
  if (v.cursorRow >= kRows - 1) {
    v.cursorRow = kRows - 1;
    ScrollUp(v);
  } else {
    ++v.cursorRow;
  }
}

// The BIOS leaves the EGA registers at their defaults after drawing, so that
// Map Mask is 0Fh again.
void FinishDrawing(machine::Machine& m) {
  if (m.video.Mode() == kBiosModeEga16) m.video.ResetPlanarRegisters();
  ++state.workCount;
  SyncBiosData(m);
}

bool AnswersFunctionality(AdapterKind a) { return a == AdapterKind::kVga; }
bool HasEga(AdapterKind a) {
  return a == AdapterKind::kEga || a == AdapterKind::kEgaMono || a == AdapterKind::kVga;
}

}  // namespace

void BiosSetVideoMode(uint8_t mode) {
  machine::Machine& m = M();
  m.video.SetMode(mode);
  ++state.workCount;
  SyncBiosData(m);
}

uint8_t BiosGetVideoMode(uint8_t* activePage) {
  if (activePage) *activePage = 0;
  return M().video.Mode();
}

void BiosSetDacBlock(uint16_t first, uint16_t count, const uint8_t* rgbTriples) {
  machine::Machine& m = M();
  m.video.SetDac(first, count, rgbTriples);
  ++state.workCount;
}

uint8_t BiosFunctionalityState(uint8_t buffer[64]) {
  machine::Machine& m = M();
  VideoHardware& v = m.video;
  if (!AnswersFunctionality(v.Adapter())) return 0x00;  // AL as it was (AX = 1B00h)
  std::memset(buffer, 0, 64);
  const FarPtr table = machine::kFunctionalityTable;
  buffer[0] = uint8_t(table.offset);
  buffer[1] = uint8_t(table.offset >> 8);
  buffer[2] = uint8_t(table.segment);
  buffer[3] = uint8_t(table.segment >> 8);
  buffer[4] = v.Mode();
  const int columns = Columns(v);
  buffer[5] = uint8_t(columns);
  const uint16_t pageBytes = v.InTextMode() ? uint16_t(columns * kRows * 2) : 0x4000;
  buffer[7] = uint8_t(pageBytes);
  buffer[8] = uint8_t(pageBytes >> 8);
  buffer[11] = v.cursorColumn;  // page 0 cursor
  buffer[12] = v.cursorRow;
  buffer[27] = v.cursorEnd;
  buffer[28] = v.cursorStart;
  buffer[29] = 0;  // active page
  buffer[30] = 0xD4;
  buffer[31] = 0x03;
  buffer[34] = kRows;
  buffer[35] = 8;     // character height
  buffer[37] = 0x08;  // display combination: VGA with colour monitor
  const uint16_t colours = v.Mode() == kBiosModeMcga256 ? 256 : v.Mode() == kBiosModeCga4 ? 4 : 16;
  buffer[39] = uint8_t(colours);
  buffer[40] = uint8_t(colours >> 8);
  buffer[41] = 1;  // pages
  buffer[42] = 0;  // 200 scan lines
  return 0x1B;
}

void BiosEgaInformation(uint8_t* bl, uint8_t* bh) {
  const AdapterKind a = M().video.Adapter();
  if (!HasEga(a)) return;  // no EGA BIOS: BL keeps 10h
  *bh = a == AdapterKind::kEgaMono ? 1 : 0;
  *bl = 3;  // 256 KiB of display memory
}

void BiosSetCursorShape(uint8_t startLine, uint8_t endLine) {
  machine::Machine& m = M();
  m.video.cursorStart = startLine;
  m.video.cursorEnd = endLine;
  m.video.MarkChanged();
  SyncBiosData(m);
}

void BiosSetCursorPosition(uint8_t row, uint8_t column) {
  machine::Machine& m = M();
  m.video.cursorRow = row;
  m.video.cursorColumn = column;
  m.video.MarkChanged();
  SyncBiosData(m);
}

void BiosGetCursorPosition(uint8_t* row, uint8_t* column) {
  const VideoHardware& v = M().video;
  if (row) *row = v.cursorRow;
  if (column) *column = v.cursorColumn;
}

void BiosWriteCharAttr(uint8_t character, uint8_t attribute, uint16_t count) {
  machine::Machine& m = M();
  VideoHardware& v = m.video;
  const int columns = Columns(v);
  // From the cursor on, row after row, up to the end of the screen.
  int cell = v.cursorRow * columns + v.cursorColumn;
  for (uint16_t i = 0; i < count && cell < kRows * columns; ++i, ++cell)
    PutCell(v, cell / columns, cell % columns, character, attribute, false);
  FinishDrawing(m);
}

void BiosTeletype(uint8_t character, uint8_t colour) {
  machine::Machine& m = M();
  VideoHardware& v = m.video;
  switch (character) {
    case 7:
      H().PlaySound(&kBell, 1);
      return;
    case 8:
      if (v.cursorColumn > 0) --v.cursorColumn;
      break;
    case 13:
      v.cursorColumn = 0;
      break;
    case 10:
      LineFeed(v);
      break;
    default:
      if (v.cursorColumn >= Columns(v)) {
        v.cursorColumn = 0;
        LineFeed(v);
      }
      if (v.cursorRow >= kRows) v.cursorRow = kRows - 1;
      PutCell(v, v.cursorRow, v.cursorColumn, character, colour, true);
      if (++v.cursorColumn >= Columns(v)) {
        v.cursorColumn = 0;
        LineFeed(v);
      }
      break;
  }
  v.MarkChanged();
  FinishDrawing(m);
}

uint8_t BiosReadDot(uint16_t column, uint16_t row) {
  // Read straight from memory: the program's EGA registers and latches stay
  // as they were.
  const VideoHardware& v = M().video;
  if (v.InTextMode()) return 0;
  return v.PixelAt(column, row);
}

void AnnounceScreenTitle(const char* title) { H().ScreenTitleChanged(title ? title : ""); }
void ReportTextDoesNotFit(const char* text) { H().TextDoesNotFit(text ? text : ""); }
void ReportDamagedTextsFile(const char* name) { H().DamagedTextsFile(name ? name : ""); }
