// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/dialogs.h"

#include "colouring/undo.h"
#include "graphics/icon.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "platform/platform_context.h"
#include "resources/program_texts.h"
#include "screen/hit_areas.h"
#include "sound/speaker.h"

namespace {

// Each answer's button: its frame, which is also where a press counts, and
// its icon and word. The black outline lies 2 pixels outside the frame at
// the sides and 1 above and below it; the press feedback as far inside.
struct AnswerButton {
  ScreenRect frame;
  const IconImage* icon;
  const char* word;
};
const AnswerButton kAnswerButtons[3] = {
    // TRANSLATORS: the answer buttons of the questions, beside their icon (at most 32 pixels).
    {{198, 55, 252, 73}, &yesIcon, M_("Yes")},
    // TRANSLATORS: the answer buttons of the questions, beside their icon (at most 32 pixels).
    {{198, 82, 252, 100}, &noIcon, M_("No")},
    // TRANSLATORS: the button that closes the description page (at most 32 pixels).
    {{218, 170, 272, 188}, &yesIcon, M_("Ok")},
};
constexpr int kOutlineX = 2;
constexpr int kOutlineY = 1;
// The icon and the word from the frame's top left corner.
constexpr int kIconOffset = 4;
constexpr int kWordOffsetX = 21;
constexpr int kWordOffsetY = 9;

// The question box and where its two lines start.
constexpr ScreenRect kQuestionBox{16, 42, 262, 113};
constexpr int16_t kQuestionX = 24;
constexpr int16_t kQuestionY[2] = {64, 74};

const AnswerButton& ButtonOf(int16_t answer) { return kAnswerButtons[answer - 1]; }
ScreenRect Outline(const ScreenRect& r) { return Inset(r, -kOutlineX, -kOutlineY); }
void Fill(const ScreenRect& r) { FillRect(r.x1, r.y1, r.x2, r.y2); }
void Frame(const ScreenRect& r) { FrameRect(r.x1, r.y1, r.x2, r.y2); }

void DrawTextAt(int16_t x, int16_t y, const char* text) {
  MoveTo(x, y);
  DrawText(text);
}

void DrawQuestionBox(const char* line1, const char* line2) {
  SetWriteMode(kWriteReplace);
  SetColour(1);
  Fill(kQuestionBox);
  SetColour(0);
  Frame(Outline(kQuestionBox));
  SetColour(15);
  Frame(kQuestionBox);
  DrawAnswerButton(kAnswerYes);
  DrawAnswerButton(kAnswerNo);
  // The question's lines end before the answer buttons' outline.
  const int room = kAnswerButtons[0].frame.x1 - kOutlineX - 1 - kQuestionX;
  for (int i = 0; i < 2; ++i) {
    const char* line = Msg(i == 0 ? line1 : line2);
    CheckTextRoom(line, TextWidth(line), room);
    DrawTextAt(kQuestionX, kQuestionY[i], line);
  }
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

// The questions' two lines, shown through Msg().
bool AskErase() {
  // TRANSLATORS: the Erase question, its first line; the second follows (each at most 171 pixels).
  return AskYesNo(M_("Do you want to erase the colors"),
                  // TRANSLATORS: the Erase question's second line (at most 171 pixels).
                  M_("from your picture?"));
}
// TRANSLATORS: asked before printing (at most 171 pixels).
bool AskPrinterReady() { return AskYesNo(M_("Is your printer on and ready?"), ""); }
// TRANSLATORS: asked before the program ends (at most 171 pixels).
bool AskStop() { return AskYesNo(M_("Do you really want to stop?"), ""); }

void DrawAnswerButton(int16_t answer) {
  const AnswerButton& b = ButtonOf(answer);
  SetColour(1);
  Fill(b.frame);
  SetColour(0);
  Frame(Outline(b.frame));
  SetColour(15);
  Frame(b.frame);
  DrawIcon(*b.icon, int16_t(b.frame.x1 + kIconOffset), int16_t(b.frame.y1 + kIconOffset));
  const char* word = Msg(b.word);
  CheckTextRoom(word, TextWidth(word), b.frame.x2 - 1 - (b.frame.x1 + kWordOffsetX));
  // A translated word sits a row higher, so that letters below the line
  // (the J of "Ja") stay off the frame.
  const int16_t raise = word != b.word ? 1 : 0;
  DrawTextAt(int16_t(b.frame.x1 + kWordOffsetX), int16_t(b.frame.y1 + kWordOffsetY - raise), word);
}

int16_t AnswerAt(int16_t set) {
  if (set == kOkSet) return InRect(ButtonOf(kAnswerOk).frame) ? kAnswerOk : kNoAnswer;
  if (InRect(ButtonOf(kAnswerYes).frame)) return kAnswerYes;
  if (InRect(ButtonOf(kAnswerNo).frame)) return kAnswerNo;
  return kNoAnswer;
}

void ShowAnswerPress(int16_t answer) {
  if (answer >= kAnswerYes && answer <= kAnswerOk)
    FlashRect(Inset(ButtonOf(answer).frame, kOutlineX, kOutlineY));
}

int16_t TrackAnswerPress(int16_t set) {
  int16_t current = AnswerAt(set);
  ShowAnswerPress(current);
  for (;;) {
    const int16_t now = AnswerAt(set);
    // Sliding from Yes to No removes highlight 1 and then draws highlight 2; sliding off a button
    // only removes its highlight.
    if (now != current) {
      if (current != kNoAnswer) ShowAnswerPress(current);
      if (now != kNoAnswer) ShowAnswerPress(now);
    }
    current = now;
    PollInput();
    if (CurrentInput.eventBits & kPointerBits) SetHitPosition();
    if (CurrentInput.eventBits & kReleaseBits) break;
  }
  // The value current was set before the poll that saw the release, so the answer returned is the
  // one still highlighted, and this call clears it.
  if (current != kNoAnswer) ShowAnswerPress(current);
  return current;
}
