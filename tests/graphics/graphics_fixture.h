// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine in one of the four display modes, with readers for the
// pixels and bytes of each mode's video memory.
#include <string>
#include <vector>

#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "support/test_platform.h"

class GraphicsTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Reconfigures the machine for the mode's adapter and enters the mode.
  void Enter(DisplayMode mode);
  // The pixel value as the mode stores it: 16-colour index, CGA pixel value
  // 0-3, or MCGA palette index.
  uint8_t Pixel(int x, int y) const;
  // Every pixel of the screen, row by row.
  std::vector<uint8_t> Screen() const;
  // Fills the screen with a varied, known picture.
  void PaintNoise(uint32_t seed = 1);
  // Loads the book's font file from the build tree into the descriptor.
  void LoadBuiltFont();
  std::vector<uint8_t> fontBytes;
};

// Pixels that differ between two screens, as "x,y" strings (at most 8).
std::vector<std::string> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// Display modes for parameterised tests, with readable names.
inline const DisplayMode kAllModes[] = {EGA16, CGA4, TANDY16, MCGA256};
std::string ModeName(const testing::TestParamInfo<DisplayMode>& info);
