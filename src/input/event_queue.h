// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// One queue record: five 16-bit words. Pointer events (kind 1) carry the
// event bits, the button state and the screen position; key events (kind 2)
// carry the key code and the extended flag.
struct InputEvent {
  uint16_t kind;
  uint16_t word1;
  uint16_t word2;
  uint16_t word3;
  uint16_t word4;

  bool operator==(const InputEvent&) const = default;
};

inline constexpr uint16_t kPointerEventKind = 1;
inline constexpr uint16_t kKeyEventKind = 2;
inline constexpr int kEventQueueSlots = 256;

// The ring shared by the producers and the one consumer. It is empty when
// the indices are equal; the busy flag is held by the main program across
// each whole enqueue and dequeue, and asynchronous producers drop their
// event while it is set.
struct EventQueueState {
  InputEvent slots[kEventQueueSlots];
  uint16_t readIndex;
  uint16_t writeIndex;
  uint16_t busy;

  bool operator==(const EventQueueState&) const = default;
};
extern EventQueueState& EventQueue;

// Empties the ring: both indices and the busy flag 0.
void ResetEventQueue();
bool EventQueueEmpty();
// Number of events waiting in the ring.
int EventQueuePending();
// The position of the newest pointer event still waiting in the ring, where
// the pointer will stand once the ring is consumed; false when none waits.
bool NewestWaitingPointerPosition(int16_t* x, int16_t* y);

// Appends an event; for producers in the main program.
void Enqueue(uint16_t kind, uint16_t word1, uint16_t word2, uint16_t word3, uint16_t word4);
// The same for the mouse callback and the joystick's tick routine: the event
// is dropped while the main program holds the queue.
void EnqueueFromDevice(uint16_t kind, uint16_t word1, uint16_t word2, uint16_t word3, uint16_t word4);
// The mouse driver's event handler: x arrives on the driver's 640-column scale.
void MouseCallback(uint16_t conditionBits, uint16_t buttons, uint16_t x, uint16_t y);
// Turns one waiting key, if any, into a key event.
void PollKeyboard();
// Moves one event into CurrentInput (eventBits 0 when none), then calls the
// consume hook.
void ConsumeEvent();
// Called after every consume, with CurrentInput filled or empty; the
// program installs the demonstrations' hook there (demo/demo_hook.h).
extern void (*consumeHook)();
// Moves every pending event into CurrentInput in turn, without the hook.
void DrainEvents();

// Binds the names above to the fields of the input state.
#include "input/input_state.h"
