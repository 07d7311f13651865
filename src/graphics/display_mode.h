// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "platform/bios_video.h"
#include "platform/far_pointer.h"

// The four display modes; every per-mode table is indexed in this order.
enum DisplayMode : uint8_t { EGA16 = 0, CGA4 = 1, TANDY16 = 2, MCGA256 = 3 };

// Eight rows of four 4-bit colour indices: A in bits 12-15, B 8-11, C 4-7, D 0-3.
struct FillPattern {
  uint16_t rows[8];

  bool operator==(const FillPattern&) const = default;
};

// The screen font as loaded from zelvan7.fnt: the file's bytes and their count.
struct ScreenFont {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;

  bool operator==(const ScreenFont&) const = default;
};

// The one record of the current display mode and drawing state.
struct ModeDescriptor {
  int16_t originX = 0;
  int16_t originY = 0;
  FillPattern pattern = {};
  int16_t penX = 0;
  int16_t penY = 0;
  uint8_t writeMode = 0;  // kWriteReplace or kWriteXor
  ScreenFont font;
  uint8_t displayMode = CGA4;
  uint16_t spanKeepMask = 0xFFFF;
  uint16_t spanRoundMask = 0;

  bool operator==(const ModeDescriptor&) const = default;
};

extern ModeDescriptor& modeDescriptor;
// The drawing routines reach the descriptor through this reference.
extern ModeDescriptor* const currentDescriptor;

// Segment of the current graphics mode's video memory (offset 0).
extern FarPtr& videoBase;
// Value for the CGA colour-select register, 0..63 once applied.
extern int16_t& cgaColourSelect;

// BIOS mode of each display mode.
inline constexpr uint8_t kBiosModeOf[4] = {kBiosModeEga16, kBiosModeCga4, kBiosModeTandy16, kBiosModeMcga256};

void ChooseDisplayMode(int16_t displayChoice);
// 0 CGA, 1 Tandy 1000, 2 EGA, 3 MCGA or VGA.
uint8_t DetectDisplayAdapter();
void EnterGraphicsMode();
// The one place where the BIOS mode changes during a run.
void SetVideoMode(uint8_t biosMode);
DisplayMode CurrentDisplayMode();
void AdjustCgaColourSelect(int16_t value);
void SaveCgaColourSelect();
void LoadMcgaPalette();

// Start-up stores the loaded font here (null releases it). A font whose
// header or glyph table is cut short is kept, but only the glyphs it holds
// are drawn.
void SetScreenFont(const uint8_t* bytes, uint32_t length);

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
