// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_layout.h"

#include <algorithm>

#include "colouring/palette.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/icon.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "resources/program_texts.h"
#include "setup/setup_record.h"

const BarButton kBarButtons[6] = {
    {{0, 0, 23, 18}, 4, 3, nullptr, 0, 0},
    {{26, 0, 49, 18}, 30, 3, nullptr, 0, 0},
    // TRANSLATORS: the bar's buttons, each a word beside its icon, drawn in
    // the narrower label font: print the picture (at most 33 label pixels).
    {{52, 0, 107, 18}, 56, 3, MC_("bar button", "Print"), 79, 9},
    // TRANSLATORS: the bar's button that takes all colours off the picture (at most 35 label pixels).
    {{110, 0, 165, 18}, 114, 4, MC_("bar button", "Erase"), 133, 9},
    // TRANSLATORS: the bar's button that ends the program (at most 37 label pixels).
    {{168, 0, 223, 18}, 172, 3, MC_("bar button", "Stop"), 191, 9},
    // TRANSLATORS: the bar's button that takes back the last change (at most 33 label pixels).
    {{228, 0, 279, 18}, 232, 3, MC_("bar button", "Oops!"), 251, 9},
};

namespace {

const IconImage* const kBarIcons[6] = {&previousIcon, &nextIcon, &printIcon,
                                       &eraseIcon,    &stopIcon, &oopsIcon};

void Fill(const ScreenRect& r) { FillRect(r.x1, r.y1, r.x2, r.y2); }
void Frame(const ScreenRect& r) { FrameRect(r.x1, r.y1, r.x2, r.y2); }

constexpr int kTranslatedIconShift = 2;

void DrawTextAt(int16_t x, int16_t y, const char* text) {
  MoveTo(x, y);
  DrawText(text);
}

// A button of a translated book, whose word is longer: the icon 2 pixels
// nearer the left edge, the word in the tighter label font 2 pixels after it
// (less when it needs the room) and a row higher, so that letters below the
// line (p, g, y) stay off the button's frame.
void DrawTranslatedButton(const BarButton& b, const IconImage& icon) {
  const int16_t iconX = int16_t(b.iconX - kTranslatedIconShift);
  DrawIcon(icon, iconX, b.iconY);
  const char* label = Msg(b.text);
  const int left = iconX + 2 * icon.widthBytes;
  const int room = b.rect.x2 - left;
  const int width = LabelTextWidth(label);
  CheckTextRoom(label, width, room);
  MoveTo(int16_t(left + std::clamp(room - width, 0, 2)), int16_t(b.textY - 1));
  DrawLabelText(label);
}

}  // namespace

void SetUpDrawingDisplay() {
  ChooseDisplayMode(setupParams.displayChoice);
  // The undo area is allocated for the mode just chosen, so the choice has to come first.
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
    if (b.text && HasLabelFont()) {
      DrawTranslatedButton(b, *kBarIcons[i]);
      continue;
    }
    DrawIcon(*kBarIcons[i], b.iconX, b.iconY);
    if (b.text) {
      const char* label = Msg(b.text);
      CheckTextRoom(label, TextWidth(label), b.rect.x2 - 1 - b.textX);
      DrawTextAt(b.textX, b.textY, label);
    }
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
