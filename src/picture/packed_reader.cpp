// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/packed_picture.h"

void StartPackedRead(const uint8_t* address, const uint8_t* end) { packedReader = {address, end, 0, 0}; }

uint8_t NextPackedByte() {
  PackedReader& r = packedReader;
  if (r.repeatCount > 0) {
    --r.repeatCount;
    return r.currentValue;
  }
  if (r.address >= r.end) return 0;
  const uint8_t b = *r.address++;
  if (b != 0) return r.currentValue = b;
  // A run whose count or value lies past the end stands for line.
  if (r.end - r.address < 2) {
    r.address = r.end;
    return r.currentValue = 0;
  }
  r.repeatCount = r.address[0];
  r.currentValue = r.address[1];
  r.address += 2;
  return r.currentValue;
}
