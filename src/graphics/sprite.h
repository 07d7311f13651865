// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// A masked pointer image: 2W x H pixels, two per byte, high nibble first.
// Mask nibble 0 = drawn, Fh = transparent; image nibbles are 16-colour
// indices (for the crayons in MCGA256, whole bytes: a palette index).
inline constexpr int kSpriteMaxBytes = 13 * 13;
struct SpriteShape {
  uint8_t hotX;
  uint8_t hotY;
  uint8_t widthBytes;  // W
  uint8_t heightRows;  // H
  uint8_t mask[kSpriteMaxBytes];
  uint8_t image[kSpriteMaxBytes];

  bool operator==(const SpriteShape&) const = default;
};

// The three pointers of the program. The crayons' image bytes are rewritten
// from their colour templates (FFh where the body shows the current colour)
// whenever the colour changes.
extern SpriteShape& arrowPointer;
extern SpriteShape& crayonPointer;
extern SpriteShape& thickCrayonPointer;
extern const uint8_t* const crayonColourTemplate;
extern const uint8_t* const thickCrayonColourTemplate;

// Which = 0 the arrow, 1 the crayon (the thick one with /FAT); which becomes
// the current sprite. Any other value only becomes the current sprite.
void LoadPointerSprite(int16_t which);
void ReloadPointerSprite();
int16_t CurrentPointerSprite();
// Builds the copies ready for the display mode in force.
void PreparePointerSprite(const SpriteShape& shape, int shapeColoursAsBytes);
// Puts back the background under the last image; with show set, saves the
// background at (x, y) and draws the sprite with its hot spot there.
void DrawPointerSprite(int16_t x, int16_t y, bool show);
// The three pointers' images as drawn, before any recolouring.
SpriteShape ArrowPointerArt();
SpriteShape CrayonPointerArt();
SpriteShape ThickCrayonPointerArt();
// After a mode switch: forget every saved background, so that nothing old
// is put back on the new screen.
void MarkPointerNotDrawn();

// Whether the crayon pointer is the thick one; start-up sets it from the /FAT
// switch after reading the options file. The sprite and the crayon's
// recolouring both read it, so they always agree.
extern int16_t& useThickCrayon;

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
