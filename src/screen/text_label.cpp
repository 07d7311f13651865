// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/text_label.h"

#include "colouring/undo.h"
#include "demo/demonstration.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "input/event_queue.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "platform/platform_context.h"
#include "screen/hit_areas.h"
#include "screen/screen_state.h"
#include "sound/speaker.h"

namespace {

constexpr int16_t kTextInsetX = 8;
constexpr int16_t kTextInsetY = 5;
constexpr int16_t kLineStepY = 10;

// Set when the tool was opened by a demonstration's playback. Real input
// stops the playback; the playback's caption then goes at once, instead of
// taking the viewer's keys as its text and waiting for an Esc they never
// saw typed.
bool& openedByPlayback = screenState.openedByPlayback;

bool PlaybackStopped() { return openedByPlayback && !playing; }

// Polls until a pointer event with one of `bits`; keys meanwhile are
// refused with the error tone. False when the tool's playback has been
// stopped.
bool WaitForPointer(uint16_t bits) {
  for (;;) {
    if (PlaybackStopped()) return false;
    PollInput();
    if (PlaybackStopped()) return false;
    const uint16_t got = CurrentInput.eventBits;
    if (got & kPointerBits) SetHitPosition();
    if (got & bits) return true;
    if (got == kKeyEventBits) PlayErrorTone();
  }
}

// Draws the typed characters into the box until Esc (or the end of the
// tool's playback).
void TypeCaption(const LabelBox& box) {
  int16_t lineY = int16_t(box.y1 + kTextInsetY);
  for (;;) {
    MoveTo(int16_t(box.x1 + kTextInsetX), lineY);
    for (;;) {
      ConsumeEvent();
      if (PlaybackStopped()) return;
      if (CurrentInput.eventBits != kKeyEventBits) continue;
      const uint16_t code = CurrentInput.keyCode;
      if (code == kEscKey) return;
      if (code == kEnterKey) break;
      const char text[2] = {char(code & 0xFF), 0};
      if (text[0] != 0) DrawText(text);
    }
    lineY = int16_t(lineY + kLineStepY);
  }
}

}  // namespace

LabelBox LabelBoxFor(int16_t pressX, int16_t pressY, int16_t releaseX, int16_t releaseY) {
  const int16_t left = pressX < releaseX ? pressX : releaseX;
  const int16_t right = pressX < releaseX ? releaseX : pressX;
  const int16_t top = pressY < releaseY ? pressY : releaseY;
  const int16_t bottom = pressY < releaseY ? releaseY : pressY;
  LabelBox box{int16_t(left - 18), int16_t(top - 3), int16_t(right - 22), int16_t(bottom - 5)};
  if (box.x2 < box.x1) box.x2 = box.x1;
  if (box.y2 < box.y1) box.y2 = box.y1;
  return box;
}

void TextLabelTool() {
  openedByPlayback = playing != 0;
  if (!WaitForPointer(kPressBits)) return;
  const int16_t pressX = CurrentInput.pointerX, pressY = CurrentInput.pointerY;
  if (!WaitForPointer(kReleaseBits)) return;
  const LabelBox box = LabelBoxFor(pressX, pressY, CurrentInput.pointerX, CurrentInput.pointerY);

  HidePointer();
  SaveUndo();
  buttonTracking = 1;
  WriteColourTable();
  SetWriteMode(kWriteReplace);
  SetColour(1);
  FillRect(box.x1, box.y1, box.x2, box.y2);
  SetColour(0);
  FrameRect(int16_t(box.x1 - 2), int16_t(box.y1 - 1), int16_t(box.x2 + 2), int16_t(box.y2 + 1));
  SetColour(15);
  FrameRect(box.x1, box.y1, box.x2, box.y2);

  labelOpen = 1;
  const bool keysBefore = SetWaitingForKeys(true);
  TypeCaption(box);
  SetWaitingForKeys(keysBefore);
  labelOpen = 0;
  ShowPointer();

  if (WaitForPointer(kReleaseBits)) PlayClick();
  buttonTracking = 0;
  HidePointer();
  RestoreUndo();
  ShowPointer();
  ReadColourTable();
}
