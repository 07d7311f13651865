// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/hit_areas.h"

#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "input/pointer.h"
#include "resources/program_options.h"

// Finds which button or area of the drawing screen the pointer is on and draws the feedback of a
// press. The tests share the pen as their input, so SetHitPosition must run after the pointer
// moves and before they are asked, and drawing in between must put the pen back. TrackButtonPress
// ties them together, moving one highlight from button to button until the release.
bool InRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const ModeDescriptor& d = *currentDescriptor;
  return d.penX >= x1 && d.penX <= x2 && d.penY >= y1 && d.penY <= y2;
}

bool InRect(const ScreenRect& r) { return InRect(r.x1, r.y1, r.x2, r.y2); }

void ToViewport(int16_t screenX, int16_t screenY, int16_t* x, int16_t* y) {
  *x = int16_t(screenX - currentDescriptor->originX);
  *y = int16_t(screenY - currentDescriptor->originY);
}

void SetHitPosition() {
  int16_t x, y;
  ToViewport(CurrentInput.pointerX, CurrentInput.pointerY, &x, &y);
  MoveTo(x, y);
}

int16_t ButtonAt() {
  for (int i = 0; i < 6; ++i)
    if (InRect(kBarButtons[i].rect)) return int16_t(i + 1);
  if (InRect(kMixButton)) return kMixCommand;
  if (programOptions.descriptions && InRect(kTitleBox)) return kDescriptionButton;
  return kNoButton;
}

int16_t PointerShapeArea() {
  if (InRect(kButtonBar)) return kButtonBarArea;
  if (InRect(kMixButton)) return kMixCommand;
  if (programOptions.descriptions && InRect(kTitleBox)) return kDescriptionButton;
  return 0;
}

void ConnectPointerHitTests() { pointerHitTests = {&SetHitPosition, &PointerShapeArea}; }

bool InPalette() { return InRect(kPaletteArea); }
bool InPicture() { return InRect(kPictureArea); }

bool PressRect(int16_t button, ScreenRect* rect) {
  // The press shows inside the button's frame: buttons 1 to 6 of the bar,
  // Mix (7) and the title box (9); the bar as a whole (8) has none.
  ScreenRect frame;
  if (button >= kPreviousButton && button <= kOopsButton) {
    frame = kBarButtons[button - 1].rect;
  } else if (button == kMixCommand) {
    frame = kMixButton;
  } else if (button == kDescriptionButton) {
    frame = kTitleBox;
  } else {
    return false;
  }
  *rect = Inset(frame, 2, 1);
  return true;
}

void FlashRect(const ScreenRect& r) {
  // The pen is the hit position; drawing must not move it.
  int16_t x, y;
  GetPosition(&x, &y);
  HidePointer();
  // Exclusive-or with 15 flips the low four colour bits: 1 becomes 14, and a second pass gives 1
  // again. The mode and colour are not put back here, so later drawing sets its own.
  SetWriteMode(kWriteXor);
  SetColour(15);
  FillRect(r.x1, r.y1, r.x2, r.y2);
  ShowPointer();
  MoveTo(x, y);
}

void ShowPress(int16_t button) {
  ScreenRect r;
  if (PressRect(button, &r)) FlashRect(r);
}

int16_t TrackButtonPress() {
  buttonTracking = 1;
  int16_t current = ButtonAt();
  // A press in a gap of the bar, such as x 24, gives 0, for which PressRect refuses and nothing is
  // drawn.
  ShowPress(current);
  for (;;) {
    const int16_t now = ButtonAt();
    if (now != current) {
      if (current != 0) ShowPress(current);
      if (now != 0) ShowPress(now);
    }
    current = now;
    PollInput();
    if (CurrentInput.eventBits & kPointerBits) SetHitPosition();
    // Leaving before ButtonAt is asked again keeps current equal to the button still lit, so the
    // last ShowPress removes exactly that highlight.
    if (CurrentInput.eventBits & kReleaseBits) break;
  }
  if (current != 0) ShowPress(current);
  buttonTracking = 0;
  return current;
}
