// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Private state shared by the platform's service files.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/hosting/host.h"
#include "platform/hosting/platform_install.h"
#include "platform/interrupts.h"
#include "platform/machine/bios_ticks.h"
#include "platform/machine/machine.h"
#include "platform/mouse_driver.h"
#include "platform/platform_context.h"

namespace platform_detail {

struct PlatformState {
  machine::Machine* machine = nullptr;
  Host* host = nullptr;
  std::string bookDirectory;
  // The book's folder read before the book itself (SetBookOverlay).
  std::string overlayFolder;
  ExitFinalStep finalStep = nullptr;
  void (*exitHandler)() = nullptr;
  QuitHandler quitHandler = nullptr;
  // The handler that has had the quit request (it is given once).
  QuitHandler quitDelivered = nullptr;
  KeepHandler keepHandler = nullptr;
  // The BIOS tick number the tick counter was last brought to.
  uint64_t ticksDelivered = 0;
  // Counts the program's visible work (memory and port writes, file and
  // printer output); the idle logic waits only when it has not moved.
  uint64_t workCount = 0;
  // Idle detection between entry points.
  uint64_t lastWorkCount = 0;
  int idleEntries = 0;
  // Whether the program read the tick counter since the last idle wait, and
  // between the two before; an idle wait sleeps past ticks only when neither.
  bool tickCountRead = false;
  bool tickCountReadBefore = false;
  // Idle waits in a row with no work, pause or key read between them. The
  // first of a row waits for one tick only: the idle entry points before it
  // may be a way through the program (between its pauses), not a loop.
  int quietIdleWaits = 0;
  // The program's own word that its polling loop waits for keys, and what
  // the host was last told (-1: nothing yet).
  bool waitingForKeys = false;
  int keysWantedTold = -1;
  // Program routines reachable through interrupt vectors, by the linear
  // address each was given, and the offset the next one gets.
  std::map<uint32_t, InterruptRoutine> routines;
  uint16_t nextRoutineOffset = 0;
  // The program's mouse event handler; the driver's mask says for which events.
  MouseEventHandler mouseHandler = nullptr;
  // True while an interrupt routine or the mouse handler runs.
  bool inInterrupt = false;
  bool tickRoutinePending = false;
  // Rows of the monochrome console written since the host last heard of them.
  std::array<bool, 25> consoleRowDirty{};
  bool consoleDirty = false;
  bool printerFailed = false;
  // For tests: the free bytes of the book's disk, and the bytes that still
  // reach it before the power fails; -1: no limit.
  int64_t diskFreeBytes = -1;
  int64_t bytesBeforePowerCut = -1;
};

// The one platform state, and the machine and host installed in it.
extern PlatformState state;
inline PlatformState& State() { return state; }
[[noreturn]] void NoMachineInstalled();
inline machine::Machine& M() {
  if (!state.machine) [[unlikely]]
    NoMachineInstalled();
  return *state.machine;
}
[[noreturn]] void NoHostInstalled();
inline Host& H() {
  if (!state.host) [[unlikely]]
    NoHostInstalled();
  return *state.host;
}

// The program routine given the far address, or null.
InterruptRoutine RoutineAt(FarPtr address);
// Runs the timer ticks and mouse events that are due.
void DeliverInterrupts();
// Waits until a key is in the keyboard buffer.
void WaitForKeyInBuffer();
// Lets the host wait until input arrives or host time reaches the deadline;
// with `untilInput` the deadline is only the next tick's, which the host may
// sleep past. A quit request of the host reaches the program's quit handler
// here, before and after the wait: every wait of the program goes through
// this.
void WaitForHost(uint64_t deadlineMicros, bool untilInput = false);
// The wait of a program that has nothing to do until input comes. With
// `mayPassTicks`, and while nothing can see the ticks (no routine on the
// timer's vector, no read of the tick counter in the last idle stretches,
// the speaker silent), until input however many ticks that takes; else to
// the next tick. `keysWanted` says whether the program waits for keys, for
// the host.
void WaitIdle(bool keysWanted, bool mayPassTicks);
// Tells the host about console rows written since the last call.
void FlushConsoleRows();
// Hands a finished speaker sound to the host.
void DeliverFinishedSound();

}  // namespace platform_detail

// Delivers what happened since the last entry point: elapsed timer ticks
// (running the INT 1Ch routine once per tick), mouse events, host input.
// `idle` says the caller found nothing to do; if nothing has changed since
// the previous entry point either, the host waits for input or the next
// tick, so that a program that only polls uses almost no processor time.
void PlatformEntryPoint(bool idle);
