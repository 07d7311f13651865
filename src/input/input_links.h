#pragma once
// Operations of the graphics and drawing-screen code that the pointer uses.
#include <cstdint>

// Restores the background under the pointer's old image and, with show,
// saves the background at (x, y) and draws the sprite there.
void DrawPointerSprite(int16_t x, int16_t y, bool show);
// Prepares the arrow (0) or the crayon (1) as the pointer sprite.
void LoadPointerSprite(int16_t which);
// The drawing position becomes the pointer's position in viewport coordinates.
void SetHitPosition();
// 8 button bar, 7 Mix, 9 title box (with descriptions), else 0.
int16_t PointerShapeArea();
// Set while a press on a button is tracked: the arrow pointer shows then.
extern uint16_t buttonTracking;
