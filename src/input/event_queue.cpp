// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/event_queue.h"

#include "input/pointer.h"
#include "platform/bios_keyboard.h"

void (*consumeHook)() = nullptr;

namespace {

uint16_t NextIndex(uint16_t index) { return uint16_t((index + 1) % kEventQueueSlots); }

// A ring whose next write would meet the read index holds 255 events; one
// more would make it look empty and lose them all, so the new event is
// refused instead, as a busy queue refuses one.
bool RingFull() { return NextIndex(EventQueue.writeIndex) == EventQueue.readIndex; }

void WriteSlot(uint16_t kind, uint16_t word1, uint16_t word2, uint16_t word3, uint16_t word4) {
  if (RingFull()) return;
  EventQueue.slots[EventQueue.writeIndex] = InputEvent{kind, word1, word2, word3, word4};
  EventQueue.writeIndex = NextIndex(EventQueue.writeIndex);
}

// Takes the slot at the read index into CurrentInput, holding the queue.
void TakeEvent() {
  EventQueue.busy = 1;
  const InputEvent e = EventQueue.slots[EventQueue.readIndex];
  EventQueue.readIndex = NextIndex(EventQueue.readIndex);
  EventQueue.busy = 0;
  if (e.kind == kKeyEventKind) {
    CurrentInput.eventBits = kKeyEventBits;
    CurrentInput.keyCode = e.word1;
    CurrentInput.keyExtended = e.word2;
  } else {
    CurrentInput.eventBits = e.word1;
    CurrentInput.buttons = e.word2;
    // Whatever a producer sent, the pointer stays inside the drawing screen.
    CurrentInput.pointerX = ClampPointerX(int16_t(e.word3));
    CurrentInput.pointerY = ClampPointerY(int16_t(e.word4));
  }
}

}  // namespace

void ResetEventQueue() {
  EventQueue.readIndex = 0;
  EventQueue.writeIndex = 0;
  EventQueue.busy = 0;
}

bool EventQueueEmpty() { return EventQueue.readIndex == EventQueue.writeIndex; }

int EventQueuePending() {
  return (EventQueue.writeIndex - EventQueue.readIndex + kEventQueueSlots) % kEventQueueSlots;
}

bool NewestWaitingPointerPosition(int16_t* x, int16_t* y) {
  for (uint16_t i = EventQueue.writeIndex; i != EventQueue.readIndex;) {
    i = uint16_t((i + kEventQueueSlots - 1) % kEventQueueSlots);
    const InputEvent& e = EventQueue.slots[i];
    if (e.kind != kPointerEventKind) continue;
    *x = ClampPointerX(int16_t(e.word3));
    *y = ClampPointerY(int16_t(e.word4));
    return true;
  }
  return false;
}

void Enqueue(uint16_t kind, uint16_t word1, uint16_t word2, uint16_t word3, uint16_t word4) {
  EventQueue.busy = 1;
  WriteSlot(kind, word1, word2, word3, word4);
  EventQueue.busy = 0;
}

void EnqueueFromDevice(uint16_t kind, uint16_t word1, uint16_t word2, uint16_t word3, uint16_t word4) {
  if (EventQueue.busy) return;
  WriteSlot(kind, word1, word2, word3, word4);
}

void MouseCallback(uint16_t conditionBits, uint16_t buttons, uint16_t x, uint16_t y) {
  EnqueueFromDevice(kPointerEventKind, conditionBits, buttons, uint16_t(x / 2), y);
}

void PollKeyboard() {
  if (!BiosKeyWaiting()) return;
  const uint8_t code = DosReadCharNoEcho();
  if (code != 0) {
    Enqueue(kKeyEventKind, code, 0, 0, 0);
  } else {
    Enqueue(kKeyEventKind, DosReadCharNoEcho(), 1, 0, 0);
  }
}

void ConsumeEvent() {
  PollKeyboard();
  if (EventQueueEmpty()) {
    CurrentInput.eventBits = 0;
  } else {
    TakeEvent();
  }
  if (consumeHook) consumeHook();
  // A played-back event is held to the same limits as a live one.
  CurrentInput.pointerX = ClampPointerX(CurrentInput.pointerX);
  CurrentInput.pointerY = ClampPointerY(CurrentInput.pointerY);
}

void DrainEvents() {
  for (;;) {
    PollKeyboard();
    if (EventQueueEmpty()) return;
    TakeEvent();
  }
}
