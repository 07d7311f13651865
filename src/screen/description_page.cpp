// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/description_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "resources/program_texts.h"
#include "screen/dialogs.h"
#include "screen/hit_areas.h"
#include "screen/picture_selection.h"
#include "screen/screen_layout.h"
#include "sound/speaker.h"

namespace {

constexpr int16_t kLineStepY = 10;
constexpr int16_t kParagraphStepY = 20;

int16_t PenX() { return currentDescriptor->penX; }
int16_t PenY() { return currentDescriptor->penY; }

int Width(const std::string& text) { return int(TextWidth(text.c_str())); }

// Cuts characters off the end of `piece` until it ends with a whole word
// (the character just cut was a space, and at least two characters remain,
// the last not a space) or nothing is left.
void CutToWholeWord(std::string& piece) {
  while (!piece.empty()) {
    const char cut = piece.back();
    piece.pop_back();
    if (cut == ' ' && piece.size() >= 2 && piece.back() != ' ') return;
  }
}

// The longest start of the first word of `text` that fits into `room`
// pixels, at least one character so that the text always moves on.
std::string FittingStartOfWord(const std::string& text, int room) {
  const size_t word = std::min(text.find(' '), text.size());
  // The width of the first n characters, one character's width at a time
  // (summed in 16 bits, as TextWidth sums them).
  char one[2] = {text[0], 0};
  uint16_t width = TextWidth(one);
  size_t n = 1;
  for (; n < word; ++n) {
    one[0] = text[n];
    const uint16_t wider = uint16_t(width + TextWidth(one));
    if (wider > room) break;
    width = wider;
  }
  return text.substr(0, std::min(n, word));
}

void DrawPageElements() {
  SetWriteMode(kWriteReplace);
  SetColour(CurrentDisplayMode() == CGA4 ? 0 : 1);
  const ScreenRect& page = kWholeDrawingScreen;
  FillRect(page.x1, page.y1, page.x2, page.y2);
  SetColour(0);
  // The frame just outside the page, then the page's own.
  FrameRect(int16_t(page.x1 - 2), int16_t(page.y1 - 1), int16_t(page.x2 + 2), int16_t(page.y2 + 1));
  SetColour(15);
  FrameRect(page.x1, page.y1, page.x2, page.y2);
  FillRect(page.x1, 14, page.x2, 14);
  DrawAnswerButton(kAnswerOk);
}

// Loads the description of the current picture; a failed load ends the
// program as every failed load does.
void LoadDescription(uint8_t** block, uint16_t* length) {
  const char* name = CurrentPictureFileName();
  const char* archive = CatalogArchiveName();
  if (archive[0] != 0) {
    SetArchiveMode(1, archive);
    LoadFile((std::string(name) + ".dsc").c_str(), block, length);
    SetArchiveMode(0, "");
  } else {
    LoadFile((std::string("desc\\") + name + ".dsc").c_str(), block, length);
  }
}

bool IsOkKey(uint16_t code, uint16_t extended) {
  if (extended) return code == kAltO || code == kAltY;
  return code == ' ' || code == '/' || code == '?' || code == 'Y' || code == 'y' || code == 'O' ||
         code == 'o';
}

// Waits for Ok: a release on the button, or one of its keys with a flash.
void WaitForOk() {
  for (;;) {
    PollInput();
    const uint16_t bits = CurrentInput.eventBits;
    if (bits & kPointerBits) SetHitPosition();
    if (bits & kPressBits) {
      if (TrackAnswerPress(kOkSet) == kAnswerOk) return;
    } else if (bits == kKeyEventBits && IsOkKey(CurrentInput.keyCode, CurrentInput.keyExtended)) {
      ShowAnswerPress(kAnswerOk);
      ShowAnswerPress(kAnswerOk);
      return;
    }
  }
}

}  // namespace

void FlowText(const char* text, int16_t left, int16_t right, int16_t lastLineY) {
  if (std::strcmp(text, "\n") == 0) {
    MoveTo(left, int16_t(PenY() + kParagraphStepY));
    return;
  }
  if (text[0] == 0) return;
  std::string rest = text;
  // The lines run on as one text, with two spaces after a full stop.
  rest += rest.back() == '.' ? "  " : " ";
  for (;;) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) return;
    rest.erase(0, start);
    if (PenY() > lastLineY) return;
    const int room = right - PenX();
    std::string piece = rest;
    bool cut = false;
    while (!piece.empty() && Width(piece) > room) {
      CutToWholeWord(piece);
      cut = true;
    }
    // At the left margin an empty piece would move down without end: the
    // first word is wider than the whole line, or a lone letter is followed
    // by such a word. It is drawn as far as it fits.
    if (piece.empty() && PenX() <= left) {
      piece = FittingStartOfWord(rest, room);
      cut = rest.size() > piece.size() && rest[piece.size()] != ' ';
    }
    if (!piece.empty()) DrawText(piece.c_str());
    if (cut || piece.empty()) MoveTo(left, int16_t(PenY() + kLineStepY));
    rest.erase(0, piece.size());
  }
}

void FlowDescription(const uint8_t* bytes, uint16_t length, int16_t lastLineY) {
  // A line of the file with its carriage return.
  constexpr size_t kStoreChars = kDescriptionLineChars + 1;
  char line[kStoreChars + 1];
  size_t n = 0;
  int emptyLines = 0;
  const uint16_t count = length > 0 ? uint16_t(length - 1) : 0;
  for (uint16_t i = 0; i < count; ++i) {
    const char c = char(bytes[i]);
    if (c == '\n') {
      if (n > 0) --n;  // the carriage return before the line feed
      line[n] = 0;
      if (n > 0) {
        emptyLines = 0;
        FlowText(line, kDescriptionLeft, kDescriptionRight, lastLineY);
      } else if (++emptyLines >= 2) {
        FlowText("\n", kDescriptionLeft, kDescriptionRight, lastLineY);
      }
      n = 0;
      continue;
    }
    if (n == kStoreChars) {
      // A line longer than the store: what it holds up to its last space
      // flows on its own (the cut space comes back as the line's end), the
      // rest stays for the line's next characters.
      size_t keep = n;
      while (keep > 0 && line[keep - 1] != ' ') --keep;
      if (keep == 0) keep = n;
      line[n] = 0;
      const std::string remainder = line + keep;
      line[keep < n ? keep - 1 : keep] = 0;
      emptyLines = 0;
      FlowText(line, kDescriptionLeft, kDescriptionRight, lastLineY);
      std::memcpy(line, remainder.data(), remainder.size());
      n = remainder.size();
    }
    line[n++] = c;
  }
}

void ShowDescription(int16_t fromKeyboard) {
  HidePointer();
  SaveUndo();
  buttonTracking = 1;
  WriteColourTable();
  DrawPageElements();

  uint8_t* text = nullptr;
  uint16_t length = 0;
  LoadDescription(&text, &length);
  MoveTo(kDescriptionLeft, 4);
  // TRANSLATORS: the heading of a picture's description page (at most 200 pixels).
  FlowText(Msg(M_("Description")), kDescriptionLeft, kDescriptionRight);
  MoveTo(kDescriptionLeft, kDescriptionTop);
  FlowDescription(text, length, kDescriptionLastLineY);
  ReleaseNearBlock(text);

  // 556 lies beyond the pointer's limits, which put it at the right edge
  // beside Ok.
  if (fromKeyboard == 1) MovePointerTo(556, 179);
  ShowPointer();

  WaitForOk();
  PlayClick();
  buttonTracking = 0;

  HidePointer();
  DrawDrawingScreen();
  ShowTitle(pictureCatalog.currentPicture);
  RestoreUndo();
  ShowPointer();
  ReadColourTable();
}
