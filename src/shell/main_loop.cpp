// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_loop.h"

#include "colouring/flood_fill.h"
#include "colouring/undo.h"
#include "demo/demonstration.h"
#include "graphics/display_mode.h"
#include "input/input_devices.h"
#include "input/key_codes.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "platform/dos_exit.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "screen/screen_layout.h"
#include "screen/text_label.h"
#include "setup/setup_run.h"
#include "shell/startup.h"
#include "sound/speaker.h"

namespace {

// What a key stands for: a command (1 to 9), the setup program, or
// nothing (the error tone).
constexpr int16_t kKeyNothing = 0;
constexpr int16_t kKeySetup = -1;

struct KeyEntry {
  uint16_t code;
  int16_t action;
};

// Ordinary keys (keyExtended 0), letters aside.
constexpr KeyEntry kOrdinaryKeys[] = {
    {kEscKey, kKeySetup}, {',', kPreviousButton},    {'<', kPreviousButton},    {'.', kNextButton},
    {'>', kNextButton},   {'/', kDescriptionButton}, {'?', kDescriptionButton},
};

// Extended keys that stand for a command; the function keys come apart.
constexpr KeyEntry kExtendedKeys[] = {
    {kAltQ, kStopButton},
    {kAltS, kStopButton},
    {kAltE, kEraseButton},
    {kAltR, kEraseButton},
    {kAltU, kOopsButton},
    {kAltO, kOopsButton},
    {kAltP, kPrintButton},
    {kAltM, kMixCommand},
    {kAltN, kDescriptionButton},
    {kAltComma, kPreviousButton},
    {kAltPeriod, kNextButton},
    // Codes the keyboard poll may deliver for further page-turning keys,
    // taken as they arrive.
    {137, kPreviousButton},
    {180, kPreviousButton},
    {249, kPreviousButton},
    {138, kNextButton},
    {190, kNextButton},
    {250, kNextButton},
};

template <size_t N>
int16_t LookUp(const KeyEntry (&table)[N], uint16_t code) {
  for (const KeyEntry& e : table)
    if (e.code == code) return e.action;
  return kKeyNothing;
}

bool IsLetter(uint16_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

void RunKeyAction(int16_t action) {
  // A key for nothing, or for the description while descriptions are off,
  // gives the error tone.
  const bool refused =
      action == kKeyNothing || (action == kDescriptionButton && !programOptions.descriptions);
  if (action == kKeySetup) {
    RunSetupFromDrawingScreen();
  } else if (refused) {
    PlayErrorTone();
  } else {
    KeyCommand(action);
  }
}

void HandleExtendedKey(uint16_t code) {
  switch (code) {
    case kF1:
    case kF2:
      if (CurrentDisplayMode() != CGA4) {
        PlayErrorTone();
      } else {
        AdjustCgaColourSelect(int16_t(cgaColourSelect + (code == kF1 ? -1 : 1)));
      }
      return;
    case kF3:
      if (CurrentDisplayMode() != CGA4) {
        PlayErrorTone();
      } else {
        SaveCgaColourSelect();
      }
      return;
    case kF7:
      if (playing || recording) {
        TextLabelTool();
      } else {
        PlayErrorTone();
      }
      return;
    default:
      RunKeyAction(LookUp(kExtendedKeys, code));
  }
}

// After a demonstration stops, the picture shows the child's own colouring
// again, from its file, before the input that stopped it is handled (and
// before a recording started with F4 takes its first event). While a new
// picture waits for its load, the demonstration's colouring stays on the
// screen, unsaved, until that load.
void ShowOwnColouringAfterDemonstration() {
  if (!colouringFromDemonstration || playing || pictureDelayArmed) return;
  if (!colouringModified) {
    colouringFromDemonstration = 0;
    return;
  }
  // The replay drops the events queued meanwhile; the one in hand is kept.
  const InputResult input = CurrentInput;
  LoadAndShowPicture();
  CurrentInput = input;
}

}  // namespace

void HandleKey() {
  const uint16_t code = CurrentInput.keyCode;
  if (CurrentInput.keyExtended == 0) {
    if (IsLetter(code)) {
      FindByFirstLetter(code);
      return;
    }
    RunKeyAction(LookUp(kOrdinaryKeys, code));
    return;
  }
  HandleExtendedKey(code);
}

void RunSetupFromDrawingScreen() {
  HidePointer();
  const int16_t x = PointerDisplay.lastDrawnX;
  const int16_t y = PointerDisplay.lastDrawnY;
  // Kept now: a window closed while setup runs ends the program from there.
  SaveColouring();
  ShutdownInputDevices();
  RunSetup(1);
  StartDrawingScreen(pictureCatalog.currentPicture);
  MovePointerTo(x, y);
}

void RunMainLoop() {
  while (!quitRequested) {
    if (PictureDelayElapsed()) LoadAndShowPicture();
    PollInput();
    ShowOwnColouringAfterDemonstration();
    const uint16_t bits = CurrentInput.eventBits;
    if (bits & kKeyEventBits) {
      HandleKey();
    } else if (bits & kPressBits) {
      DispatchClick();
    }
  }
  ReleaseUndoArea();
  ReleaseStartupBlocks();
  DosExit(0);
}
