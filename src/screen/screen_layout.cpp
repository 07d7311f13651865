// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_layout.h"

#include "colouring/palette.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/icon.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "setup/setup_record.h"

const BarButton kBarButtons[6] = {
    {{0, 0, 23, 18}, 4, 3, nullptr, 0, 0},       {{26, 0, 49, 18}, 30, 3, nullptr, 0, 0},
    {{52, 0, 107, 18}, 56, 3, "Print", 79, 9},   {{110, 0, 165, 18}, 114, 4, "Erase", 133, 9},
    {{168, 0, 223, 18}, 172, 3, "Stop", 191, 9}, {{228, 0, 279, 18}, 232, 3, "Oops!", 251, 9},
};

namespace {

const IconImage* const kBarIcons[6] = {&previousIcon, &nextIcon, &printIcon,
                                       &eraseIcon,    &stopIcon, &oopsIcon};

void Fill(const ScreenRect& r) { FillRect(r.x1, r.y1, r.x2, r.y2); }
void Frame(const ScreenRect& r) { FrameRect(r.x1, r.y1, r.x2, r.y2); }

void DrawTextAt(int16_t x, int16_t y, const char* text) {
  MoveTo(x, y);
  DrawText(text);
}

}  // namespace

void SetUpDrawingDisplay() {
  ChooseDisplayMode(setupParams.displayChoice);
  AllocateUndoArea(CurrentDisplayMode());
  ForgetUndo();
  SetViewport(kWholeScreen);
  MarkPointerNotDrawn();
  EnterGraphicsMode();
  DrawDrawingScreen();
}

void DrawDrawingScreen() {
  SetViewport(kDrawingScreen);
  SetSpanAlignment(1);
  SetWriteMode(kWriteReplace);

  SetColour(0);
  Fill(kWholeDrawingScreen);
  SetColour(7);
  Fill(kPictureArea);
  SetColour(1);
  for (const BarButton& b : kBarButtons) Fill(b.rect);
  Fill(kMixButton);

  SetColour(15);
  for (int i = 0; i < 6; ++i) {
    const BarButton& b = kBarButtons[i];
    Frame(b.rect);
    DrawIcon(*kBarIcons[i], b.iconX, b.iconY);
    if (b.text) DrawTextAt(b.textX, b.textY, b.text);
  }
  Frame(kTitleBox);
  for (int column = 0; column < kPaletteColumns; ++column)
    for (int row = 0; row < kPaletteRows; ++row) Frame(PaletteFrame(column, row));
  Frame(kCurrentColourBox);

  DrawPalette(currentColourByte);

  SetColour(15);
  Frame(kMixButton);
  DrawTextAt(267, 167, "M");
  DrawTextAt(270, 176, "i");
  DrawTextAt(268, 183, "x");
}
