#include "screen/dialogs.h"

#include "colouring/undo.h"
#include "graphics/icon.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "platform/platform_context.h"
#include "screen/hit_areas.h"
#include "sound/speaker.h"

namespace {

// Hit area and feedback rectangle of each answer, by answer number - 1.
struct AnswerButton {
  ScreenRect hit;
  ScreenRect feedback;
};
constexpr AnswerButton kAnswerButtons[3] = {
    {{198, 55, 252, 73}, {200, 56, 250, 72}},
    {{198, 82, 252, 100}, {200, 83, 250, 99}},
    {{218, 170, 272, 188}, {220, 171, 270, 187}},
};

void DrawTextAt(int16_t x, int16_t y, const char* text) {
  MoveTo(x, y);
  DrawText(text);
}

void DrawQuestionBox(const char* line1, const char* line2) {
  SetWriteMode(kWriteReplace);
  SetColour(1);
  FillRect(16, 42, 262, 113);
  SetColour(0);
  FrameRect(14, 41, 264, 114);
  FrameRect(196, 54, 254, 74);
  FrameRect(196, 81, 254, 101);
  SetColour(15);
  FrameRect(16, 42, 262, 113);
  FrameRect(198, 55, 252, 73);
  FrameRect(198, 82, 252, 100);
  DrawIcon(yesIcon, 202, 59);
  DrawTextAt(219, 64, "Yes");
  DrawIcon(noIcon, 202, 86);
  DrawTextAt(219, 91, "No");
  DrawTextAt(24, 64, line1);
  DrawTextAt(24, 74, line2);
}

// The answer a key gives, or 0 for a key that answers nothing.
int16_t AnswerForKey(uint16_t code, uint16_t extended) {
  if (extended == 0) {
    if (code == 'Y' || code == 'y') return kAnswerYes;
    if (code == 'N' || code == 'n') return kAnswerNo;
  } else {
    if (code == kAltY) return kAnswerYes;
    if (code == kAltN) return kAnswerNo;
  }
  return kNoAnswer;
}

}  // namespace

bool AskYesNo(const char* line1, const char* line2) {
  HidePointer();
  SaveUndo();
  buttonTracking = 1;
  WriteColourTable();
  DrawQuestionBox(line1, line2);
  ShowPointer();

  int16_t answer = kNoAnswer;
  const bool keysBefore = SetWaitingForKeys(true);
  while (answer == kNoAnswer) {
    PollInput();
    const uint16_t bits = CurrentInput.eventBits;
    if (bits & kPointerBits) SetHitPosition();
    if (bits & kPressBits) {
      answer = TrackAnswerPress(kYesNoSet);
    } else if (bits == kKeyEventBits) {
      answer = AnswerForKey(CurrentInput.keyCode, CurrentInput.keyExtended);
      if (answer != kNoAnswer) {
        ShowAnswerPress(answer);
        ShowAnswerPress(answer);
      } else {
        PlayErrorTone();
      }
    }
  }
  SetWaitingForKeys(keysBefore);
  PlayClick();

  buttonTracking = 0;
  HidePointer();
  RestoreUndo();
  ShowPointer();
  ReadColourTable();
  return answer == kAnswerYes;
}

bool AskErase() { return AskYesNo("Do you want to erase the colors", "from your picture?"); }
bool AskPrinterReady() { return AskYesNo("Is your printer on and ready?", ""); }
bool AskStop() { return AskYesNo("Do you really want to stop?", ""); }

int16_t AnswerAt(int16_t set) {
  if (set == kOkSet) return InRect(kAnswerButtons[2].hit) ? kAnswerOk : kNoAnswer;
  if (InRect(kAnswerButtons[0].hit)) return kAnswerYes;
  if (InRect(kAnswerButtons[1].hit)) return kAnswerNo;
  return kNoAnswer;
}

void ShowAnswerPress(int16_t answer) {
  if (answer >= kAnswerYes && answer <= kAnswerOk) FlashRect(kAnswerButtons[answer - 1].feedback);
}

int16_t TrackAnswerPress(int16_t set) {
  int16_t current = AnswerAt(set);
  ShowAnswerPress(current);
  for (;;) {
    const int16_t now = AnswerAt(set);
    if (now != current) {
      if (current != kNoAnswer) ShowAnswerPress(current);
      if (now != kNoAnswer) ShowAnswerPress(now);
    }
    current = now;
    PollInput();
    if (CurrentInput.eventBits & kPointerBits) SetHitPosition();
    if (CurrentInput.eventBits & kReleaseBits) break;
  }
  if (current != kNoAnswer) ShowAnswerPress(current);
  return current;
}
