// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/demo_hook.h"

#include "demo/demonstration.h"
#include "input/pointer.h"
#include "resources/program_options.h"

namespace {

// The demonstration keys, extended codes.
constexpr uint16_t kF4 = 62, kF5 = 63, kF6 = 64;
constexpr uint16_t kPauseUnitTicks = 2;  // a unit is counted once more than this has passed

// The key is used up: neither the rest of the hook nor the program sees it.
void TakeKey() {
  CurrentInput.eventBits = 0;
  CurrentInput.keyCode = 0;
}

// While recording: the pauses between events in units of three ticks, at
// most one pure movement a tick, and every other event as it came.
void RecordCurrentInput() {
  const InputResult& in = CurrentInput;
  switch (in.eventBits) {
    case 0:
      // Typing into a label counts no pauses: the keys come as fast as typed.
      if (labelOpen) return;
      if (TicksSince(idleStamp) > kPauseUnitTicks) {
        ++idleCount;
        if (idleCount >= kPauseFlushUnits) RecordEvent(kDemoPauseWord, idleCount);
        idleStamp = ReadDemoTicks();
      }
      return;
    case kPointerMoved:
      if (TicksSince(moveStamp) > 0) {
        RecordEvent(kPointerMoved, in.buttons, uint16_t(in.pointerX), uint16_t(in.pointerY));
        moveStamp = ReadDemoTicks();
      }
      return;
    case kKeyEventBits:
      RecordEvent(kDemoKeyWord, in.keyCode, in.keyExtended);
      return;
    default:
      RecordEvent(in.eventBits, in.buttons, uint16_t(in.pointerX), uint16_t(in.pointerY));
      return;
  }
}

}  // namespace

void DemoHook() {
  // The demonstration keys are looked for whatever the event was: the key
  // fields keep the last key until another key comes or this hook clears them.
  if (CurrentInput.keyExtended == 1) {
    switch (CurrentInput.keyCode) {
      case kF4:
        if (!programOptions.recordMode) return;
        StopPlayback();
        TakeKey();
        if (!recording) StartRecording();
        return;
      case kF5:
        if (!programOptions.recordMode) return;
        StopPlayback();
        TakeKey();
        if (recording) StopAndSaveRecording();
        return;
      case kF6:
        if (!programOptions.demoMode) return;
        StopPlayback();
        TakeKey();
        StopAndSaveRecording();
        StartPlayback();
        return;
      default:
        break;
    }
  }
  // Any real input ends a playback and goes on to the program as usual.
  if (CurrentInput.eventBits != 0 && playing) {
    StopPlayback();
    return;
  }
  if (recording) {
    RecordCurrentInput();
    return;
  }
  if (playing) {
    PlaybackStep();
    return;
  }
  // The clock is looked at only where a playback could start, so that an
  // idle drawing screen without demonstrations leaves the ticks unread.
  if (demoBuffer && programOptions.demoMode && TicksSince(lastStopStamp) > kIdleStartTicks) StartPlayback();
}
