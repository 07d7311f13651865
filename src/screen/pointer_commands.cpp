// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/pointer_commands.h"

#include "colouring/flood_fill.h"
#include "colouring/palette.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "print/print_job.h"
#include "resources/picture_catalog.h"
#include "screen/description_page.h"
#include "screen/dialogs.h"
#include "screen/hit_areas.h"
#include "screen/picture_selection.h"
#include "setup/setup_record.h"
#include "sound/speaker.h"

namespace {

// Print job results that need no word to the user: done, or Escape pressed.
constexpr int16_t kPrintDone = 0;
constexpr int16_t kPrintEscaped = 27;

void SelectPaletteAtHit() {
  const int16_t dx = int16_t(currentDescriptor->penX - kPaletteArea.x1);
  const int16_t dy = int16_t(currentDescriptor->penY - kPaletteArea.y1);
  int column = dx / kPaletteCellPitchX;
  int row = dy / kPaletteCellPitchY;
  if (column > kPaletteColumns - 1) column = kPaletteColumns - 1;
  if (row > kPaletteRows - 1) row = kPaletteRows - 1;
  SelectPaletteCell(uint8_t(2 * column + row));
}

// A picture chosen a moment ago shows only its title until the picture
// delay runs out; the print and the description page are of that picture,
// so it comes on screen first.
void ShowChosenPicture() {
  if (pictureDelayArmed) LoadAndShowPicture();
}

void PrintPicture() {
  if (setupParams.printerEntry == 0) return;
  ShowChosenPicture();
  PlayClick();
  if (!AskPrinterReady()) return;
  HidePointer();
  const int16_t result = RunPrintJob();
  ShowPointer();
  // A job that failed must not pass for a printed picture.
  if (result != kPrintDone && result != kPrintEscaped) PlayErrorTone();
}

bool NeedsPicture(int16_t command) {
  switch (command) {
    case kPreviousButton:
    case kNextButton:
    case kPrintButton:
    case kEraseButton:
    case kOopsButton:
    case kDescriptionButton:
      return true;
    default:
      return false;
  }
}

void StopProgram() {
  PlayClick();
  if (!AskStop()) return;
  SaveColouring();
  quitRequested = 1;
}

}  // namespace

void EraseColours() {
  PlayClick();
  if (!AskErase()) return;
  SaveUndo();
  WriteColourTable();
  HidePointer();
  if (loadedPicture.kind == kFullPicture) {
    RenderFullPicture();
  } else {
    RenderQuarterPicture();
  }
  ShowPointer();
  fillCount = 0;
  colouringModified = 1;
}

void DispatchClick() {
  SetHitPosition();
  if (PointerShapeArea() != 0) {
    ExecuteCommand(TrackButtonPress(), 0);
  } else if (InPalette()) {
    SelectPaletteAtHit();
  } else if (InPicture() && loadedPicture.file) {
    SaveUndo();
    WriteColourTable();
    FillAtPoint(currentDescriptor->penX, currentDescriptor->penY);
  }
}

void KeyCommand(int16_t command) {
  ShowPress(command);
  ShowPress(command);
  ExecuteCommand(command, 1);
}

void ExecuteCommand(int16_t command, uint16_t startedFromKeyboard) {
  fromKeyboard = startedFromKeyboard;
  // Without a picture (a book whose list is empty) only Stop and Mix act.
  if (!loadedPicture.file && NeedsPicture(command)) {
    PlayErrorTone();
    return;
  }
  switch (command) {
    case kPreviousButton:
      PlayClick();
      SelectPicture(int16_t(pictureCatalog.currentPicture - 1));
      break;
    case kNextButton:
      PlayClick();
      SelectPicture(int16_t(pictureCatalog.currentPicture + 1));
      break;
    case kPrintButton:
      PrintPicture();
      break;
    case kEraseButton:
      EraseColours();
      break;
    case kStopButton:
      StopProgram();
      break;
    case kOopsButton:
      UndoLastChange();
      break;
    case kMixCommand:
      ToggleMix();
      break;
    case kDescriptionButton:
      // A picture that came without a description has no page to show; its
      // missing file must not end the program and lose the colouring.
      if (!CurrentDescriptionAvailable()) {
        PlayErrorTone();
        break;
      }
      ShowChosenPicture();
      PlayClick();
      ShowDescription(int16_t(startedFromKeyboard));
      break;
    default:
      break;
  }
}
