// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/palette.h"

#include "graphics/display_mode.h"
#include "graphics/drawing_screen_geometry.h"
#include "graphics/pointer_display.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "sound/speaker.h"

// Turns colour bytes into fill patterns and keeps the palette, the current-colour box and the
// crayon pointer in step with them. MixPatternRows builds the rows that SetMixPattern makes
// current, for mixed cells and the box alike. A cell choice or a Mix toggle updates
// currentColourByte first and then redraws from it: the choice only the box and crayon, the toggle
// the whole palette.
void MixPatternRows(uint8_t displayMode, uint8_t first, uint8_t second, uint16_t rows[8]) {
  const uint16_t f = first & 0x0F;
  const uint16_t s = second & 0x0F;
  for (int r = 0; r < 8; ++r) {
    if (displayMode == MCGA256) {
      rows[r] = uint16_t(s * 0x1010 + f * 0x0101);
    } else if (r % 2 == 0) {
      // With first 1 and second 2, even rows are 0x1122 and odd rows 0x2211, so the colours swap
      // places from row to row.
      rows[r] = uint16_t(f * 0x1100 + s * 0x0011);
    } else {
      rows[r] = uint16_t(s * 0x1100 + f * 0x0011);
    }
  }
}

void SetMixPattern(uint8_t first, uint8_t second) {
  uint16_t rows[8];
  MixPatternRows(CurrentDisplayMode(), first, second, rows);
  SetPattern(rows);
}

void DrawPalette(uint8_t colourByte) {
  const uint8_t s = SecondColour(colourByte);
  HidePointer();
  SetWriteMode(kWriteReplace);
  for (int16_t c = 0; c < kPaletteColumns; ++c) {
    for (int16_t r = 0; r < kPaletteRows; ++r) {
      const uint8_t cell = uint8_t(2 * c + r);
      if (mixSwitch) {
        // The cell shows the mix that choosing it would give, since SelectPaletteCell keeps the
        // second colour while Mix is on.
        SetMixPattern(cell, s);
      } else {
        SetColour(cell);
      }
      const ScreenRect cellColour = Inset(PaletteFrame(c, r), kColourInsetX, kColourInsetY);
      FillRect(cellColour.x1, cellColour.y1, cellColour.x2, cellColour.y2);
    }
  }
  DrawCurrentColour(colourByte);
  ShowPointer();
}

void DrawCurrentColour(uint8_t colourByte) {
  const uint8_t f = FirstColour(colourByte);
  const uint8_t s = SecondColour(colourByte);
  SetWriteMode(kWriteReplace);
  SetMixPattern(f, s);
  RecolourCrayon(f, s);
  constexpr ScreenRect kCurrentColour = Inset(kCurrentColourBox, kColourInsetX, kColourInsetY);
  FillRect(kCurrentColour.x1, kCurrentColour.y1, kCurrentColour.x2, kCurrentColour.y2);
}

void RecolourCrayon(uint8_t first, uint8_t second) {
  // The same switch that makes LoadPointerSprite take the thick crayon (/FAT).
  const bool thick = useThickCrayon;
  SpriteShape& crayon = thick ? thickCrayonPointer : crayonPointer;
  const uint8_t* colourTemplate = thick ? thickCrayonColourTemplate : crayonColourTemplate;
  uint8_t a = uint8_t((first & 0x0F) * 0x11);
  uint8_t b = uint8_t((second & 0x0F) * 0x11);
  if (CurrentDisplayMode() == MCGA256) a = b = uint8_t((second & 0x0F) * 16 + (first & 0x0F));
  const int width = crayon.widthBytes;
  for (int i = 0; i < crayon.heightRows; ++i) {
    for (int j = 0; j < width; ++j) {
      // Both pixels of a byte take one colour; the bytes alternate like a checkerboard.
      const uint8_t colour = (i % 2) == (j % 2) ? a : b;
      // Masking the template, not the image's old contents, keeps repeated recolouring from losing
      // bits.
      crayon.image[i * width + j] = uint8_t(colour & colourTemplate[i * width + j]);
    }
  }
  if (CurrentPointerSprite() == 1) ReloadPointerSprite();
}

void SelectPaletteCell(uint8_t cell) {
  cell &= 0x0F;
  currentColourByte = uint8_t((currentColourByte & 0x0F) | (cell << 4));
  // Without Mix both nibbles must match: from 0x77, cell 5 gives 0x55, but 0x57 with Mix on.
  if (!mixSwitch) currentColourByte = uint8_t((currentColourByte & 0xF0) | cell);
  DrawCurrentColour(currentColourByte);
}

void ToggleMix() {
  PlayClick();
  mixSwitch = uint16_t(1 - mixSwitch);
  const uint8_t s = SecondColour(currentColourByte);
  // Toggling either way leaves a plain colour, the second one: 0x57 becomes 0x77.
  currentColourByte = uint8_t(s << 4 | s);
  DrawPalette(currentColourByte);
}
