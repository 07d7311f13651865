// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The pointer's image on the screen: where it was last drawn, its shape and
// whether it stands on the screen. Every drawing routine hides it first.

// Pointer shapes as the pointer update chooses them.
enum PointerShape : uint16_t { kShapeNone = 0, kShapeArrow = 1, kShapeCrayon = 2 };

struct PointerDisplayState {
  int16_t lastDrawnX;  // -1 before the first draw
  int16_t lastDrawnY;
  uint16_t shape;
  // The pointer stands on the screen while the count is 1.
  int16_t visibility;

  bool operator==(const PointerDisplayState&) const = default;
};
extern PointerDisplayState& PointerDisplay;

// The sprite routines the pointer is drawn with (graphics/sprite.h); a test
// puts recorders in their place to see what the pointer code asks for.
struct PointerSpriteRoutines {
  void (*draw)(int16_t x, int16_t y, bool show);
  void (*load)(int16_t which);
};
extern PointerSpriteRoutines pointerSprite;
// Back to DrawPointerSprite and LoadPointerSprite.
void UseRealPointerSprite();

// Every operation that changes screen pixels runs between HidePointer and
// ShowPointer; only the outermost pair erases and redraws the pointer.
void ShowPointer();
void HidePointer();
// Sets the visibility count directly; the drawing-screen start uses it.
void SetPointerVisibility(int16_t count);

// Binds the names above to the fields of the graphics state.
#include "graphics/graphics_state.h"
