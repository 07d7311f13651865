// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "graphics/display_mode.h"
#include "graphics/pointer_display.h"
#include "graphics/sprite.h"
#include "platform/far_pointer.h"

// The pointer sprite's copies prepared for the display mode in force: the
// first image and mask hold up to 728 bytes, the shifted ones 364 each.
struct PreparedSprite {
  uint8_t hotX = 0, hotY = 0;
  int rowBytes = 0;  // bytes (EGA16: pixels) per row of each copy
  int rows = 0;
  uint8_t image[4][728] = {};
  uint8_t mask[4][728] = {};

  bool operator==(const PreparedSprite&) const = default;
};

// The background under the sprite, one for each display mode.
struct SavedBackground {
  bool saved = false;
  int top = 0;  // first screen row
  int rows = 0;
  int column = 0;  // first byte column (EGA16, MCGA256: as the mode's bytes)
  int rowBytes = 0;
  std::array<uint8_t, 364> bytes{};

  bool operator==(const SavedBackground&) const = default;
};

// The graphics part's state; each field starts as in a fresh process. The
// headers of the graphics folder name the fields the program uses.
struct GraphicsState {
  ModeDescriptor modeDescriptor;
  FarPtr videoBase{0xB800, 0};
  int16_t cgaColourSelect = 1;
  uint16_t derivedPatternRows[8] = {};
  uint8_t bitDoublingTable[16] = {};
  PointerDisplayState pointerDisplay = {-1, -1, kShapeNone, 0};
  int16_t useThickCrayon = 0;
  PreparedSprite prepared;
  int16_t currentSprite = 0;
  SavedBackground background[4];
  // The pointers' images, recoloured with the current colour as it changes.
  SpriteShape arrowPointer = ArrowPointerArt();
  SpriteShape crayonPointer = CrayonPointerArt();
  SpriteShape thickCrayonPointer = ThickCrayonPointerArt();
  // The narrower font of the bar's labels in a translated book (none: the
  // labels use the screen font, as in the English book).
  ScreenFont labelFont;

  bool operator==(const GraphicsState&) const = default;
};
extern GraphicsState graphicsState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline ModeDescriptor& modeDescriptor = graphicsState.modeDescriptor;
inline ModeDescriptor* const currentDescriptor = &graphicsState.modeDescriptor;
inline ScreenFont& labelFont = graphicsState.labelFont;
inline FarPtr& videoBase = graphicsState.videoBase;
inline int16_t& cgaColourSelect = graphicsState.cgaColourSelect;
inline uint16_t (&derivedPatternRows)[8] = graphicsState.derivedPatternRows;
inline SpriteShape& arrowPointer = graphicsState.arrowPointer;
inline SpriteShape& crayonPointer = graphicsState.crayonPointer;
inline SpriteShape& thickCrayonPointer = graphicsState.thickCrayonPointer;
inline PointerDisplayState& PointerDisplay = graphicsState.pointerDisplay;
inline int16_t& useThickCrayon = graphicsState.useThickCrayon;
inline uint8_t (&bitDoublingTable)[16] = graphicsState.bitDoublingTable;
