// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a colour table, apart from the live table and the file
// writes, so that tools can read tables without the program's file code.
#include "picture/colour_table.h"

void DecodeColourTable(const uint8_t* area, bool full, ColourTable* table) {
  table->fillCount = area[0] > kMaxFills ? kMaxFills : area[0];
  const uint8_t* p = area + 1;
  for (int i = 0; i < table->fillCount; ++i) {
    table->fillColour[i] = *p++;
    table->fillX[i] = *p++;
    if (full) table->fillX[i] = uint16_t(table->fillX[i] | *p++ << 8);
    table->fillY[i] = *p++;
  }
}

void EncodeColourTable(const ColourTable& table, bool full, uint8_t* area) {
  const int count = table.fillCount > kMaxFills ? kMaxFills : table.fillCount;
  area[0] = uint8_t(count);
  uint8_t* p = area + 1;
  for (int i = 0; i < count; ++i) {
    *p++ = table.fillColour[i];
    *p++ = uint8_t(table.fillX[i]);
    if (full) *p++ = uint8_t(table.fillX[i] >> 8);
    *p++ = table.fillY[i];
  }
}
