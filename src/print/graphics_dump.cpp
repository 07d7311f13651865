// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/graphics_dump.h"

#include "platform/bios_video.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"

namespace {

// Where a column build stands: the position along the build direction and
// how many more dots the current screen row still gives.
struct ColumnCursor {
  int position;
  int carry;
};

// Builds one print column of `pins` dots, the first dot in the highest bit.
// `fixed` is the coordinate that stays put (x upright, y sideways); the
// cursor moves down (upright) or right (sideways) and stops past `end`.
uint32_t BuildColumn(ColumnCursor* cursor, int fixed, int end, bool upright, const DumpGeometry& geometry,
                     int rowRepeat) {
  const PrinterProfile& p = loadedProfile;
  uint32_t accumulator = 0;
  int slots = p.pins;
  int k = cursor->carry;
  int position = cursor->position;
  for (;;) {
    int column = upright ? fixed : position;
    const int row = upright ? position : fixed;
    if (geometry.halveColumns) column >>= 1;
    const bool black = BiosReadDot(uint16_t(column), uint16_t(row)) == 0;
    accumulator = (accumulator << 1) | (black ? 1u : 0u);
    if (p.blankPinAfter) {
      accumulator <<= 1;
      --slots;
    }
    if (--k == 0) {
      k = rowRepeat;
      ++position;
    }
    if (position > end) {
      if (slots > 1) accumulator <<= (slots - 1);
      break;
    }
    if (--slots <= 0) break;
  }
  cursor->position = position;
  cursor->carry = k;
  return accumulator;
}

// What ends a band early: Escape, or a printer sink that stopped taking bytes.
int16_t BandStopReason() {
  if (EscapePressed()) return kPrintStopped;
  if (PrinterFailed()) return kPrintSinkFailed;
  return kPrintDone;
}

}  // namespace

bool DumpGeometryForMode(uint8_t mode, DumpGeometry* geometry) {
  switch (mode) {
    case kBiosModeCga4:
    case 0x05:
    case kBiosModeTandy16:
    case kBiosModeEga16:
    case 0x0E:
    case kBiosModeMcga256:
      *geometry = {true, 2};
      return true;
    case 0x0F:
      *geometry = {true, 1};
      return true;
    case 0x06:
      *geometry = {false, 2};
      return true;
    case 0x10:
    case 0x11:
    case 0x12:
      *geometry = {false, 1};
      return true;
    default:
      return false;
  }
}

int16_t DumpUpright(int16_t top, int16_t bottom, int16_t left, int16_t right, const DumpGeometry& geometry) {
  SetPrintWidth(right - left + 1);
  ColumnCursor start{top, geometry.rowRepeat};
  while (start.position <= bottom) {
    StartBand();
    ColumnCursor next = start;
    for (int x = left; x <= right; ++x) {
      next = start;
      SendColumn(BuildColumn(&next, x, bottom, true, geometry, geometry.rowRepeat), 1);
    }
    SendSequence(loadedProfile.lineEnd, sizeof loadedProfile.lineEnd);
    if (const int16_t stop = BandStopReason()) return stop;
    start = next;
  }
  return kPrintDone;
}

int16_t DumpSideways(int16_t top, int16_t bottom, int16_t left, int16_t right, const DumpGeometry& geometry) {
  const int repeat = loadedProfile.sidewaysRepeat;
  SetPrintWidth((bottom - top + 1) * repeat);
  ColumnCursor start{left, 1};
  while (start.position <= right) {
    StartBand();
    ColumnCursor next = start;
    for (int y = bottom; y >= top; --y) {
      next = start;
      SendColumn(BuildColumn(&next, y, right, false, geometry, 1), repeat);
    }
    SendSequence(loadedProfile.lineEnd, sizeof loadedProfile.lineEnd);
    if (const int16_t stop = BandStopReason()) return stop;
    start = next;
  }
  return kPrintDone;
}
