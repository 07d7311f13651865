// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// How the current video mode's pixels map onto print dots.
struct DumpGeometry {
  bool halveColumns;  // area columns are half pixels
  int rowRepeat;      // V: each screen row gives this many dots in an upright dump
};

// False when the BIOS mode cannot be printed.
bool DumpGeometryForMode(uint8_t mode, DumpGeometry* geometry);

// The two dumps of the screen area; the profile must be loaded. They return
// 0, 27 after Escape, or 28 when the printer sink failed.
int16_t DumpUpright(int16_t top, int16_t bottom, int16_t left, int16_t right, const DumpGeometry& geometry);
int16_t DumpSideways(int16_t top, int16_t bottom, int16_t left, int16_t right, const DumpGeometry& geometry);
