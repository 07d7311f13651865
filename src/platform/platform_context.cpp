// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform_context.h"

#include <cstdio>
#include <cstdlib>

#include "platform/internal/platform_state.h"

namespace platform_detail {

PlatformState state;

namespace {
// Idle entry points in a row, with no work in between, before the host is
// asked to wait for input or the next tick.
constexpr int kIdleEntriesBeforeWait = 8;
// At most this many tick routines run at one entry point; a longer gap (the
// host was blocked) only advances the counter.
constexpr int kMaxTickRoutinesPerEntry = 4;
}  // namespace

void NoMachineInstalled() {
  std::fprintf(stderr, "tintamo: platform used before a machine was installed\n");
  std::abort();
}

void NoHostInstalled() {
  std::fprintf(stderr, "tintamo: platform used before a host was installed\n");
  std::abort();
}

namespace {
void RunTickRoutine() {
  machine::Machine& m = M();
  // Cleared even when vector 1Ch holds no routine, so the held request is used up either way.
  state.tickRoutinePending = false;
  if (InterruptRoutine r = RoutineAt(m.memory.Vector(0x1C))) {
    // While this is set, DeliverInterrupts returns at once and the quit and keep handlers are held
    // back, so a routine that reaches an entry point is not interrupted in turn.
    state.inInterrupt = true;
    r();
    state.inInterrupt = false;
  }
}
}  // namespace

void DeliverInterrupts() {
  machine::Machine& m = M();
  if (state.inInterrupt) return;
  const uint64_t due = machine::TicksAtMicros(H().NowMicros());
  int routines = 0;
  while (state.ticksDelivered < due) {
    ++state.ticksDelivered;
    ++m.tickCount;
    // With interrupts off the interrupt controller holds one request, which
    // runs when they come back on.
    state.tickRoutinePending = true;
    // Ticks past the limit still advance the counter. With interrupts on, ten due ticks run four
    // routines here, and the other six leave a single pending request that runs once after the
    // loop.
    if (!m.interruptsEnabled || routines >= kMaxTickRoutinesPerEntry) continue;
    ++routines;
    RunTickRoutine();
  }
  // With interrupts off, the pending tick and the queued mouse events stay for a later call.
  if (!m.interruptsEnabled) return;
  if (state.tickRoutinePending) RunTickRoutine();
  machine::MouseState::Event e;
  // Events are consumed even when no handler wants them. The handler is fetched again for each
  // event, since a handler may replace itself.
  while (m.mouse.PopEvent(&e)) {
    MouseEventHandler handler = state.mouseHandler;
    if (handler && (m.mouse.mask() & e.conditions)) {
      state.inInterrupt = true;
      handler(e.conditions, e.buttons, e.x, e.y);
      state.inInterrupt = false;
    }
  }
}

void FlushConsoleRows() {
  // Without a host or machine the flags stay set, so the rows are still sent once both are there.
  if (!state.consoleDirty || !state.host || !state.machine) return;
  const uint8_t* cells = state.machine->video.MonoText();
  for (int row = 0; row < 25; ++row) {
    if (!state.consoleRowDirty[size_t(row)]) continue;
    state.consoleRowDirty[size_t(row)] = false;
    static std::string text;  // kept: no allocation per row
    text.assign(80, ' ');
    for (int c = 0; c < 80; ++c) {
      // Each cell is a character byte and then an attribute byte, which is skipped. Row 2, column
      // 5 is read at 2 * 160 + 10 = 330; a zero character becomes a space.
      const uint8_t ch = cells[row * 160 + c * 2];
      text[size_t(c)] = ch ? char(ch) : ' ';
    }
    state.host->ConsoleRowChanged(row, text);
  }
  state.consoleDirty = false;
}

void DeliverFinishedSound() {
  machine::Machine& m = M();
  if (!m.timer.HasFinishedSound()) return;
  // The host gets a pointer into this local vector, which is gone once the function returns.
  const std::vector<ToneSegment> segments = m.timer.TakeFinishedSound();
  H().PlaySound(segments.data(), segments.size());
}

namespace {
void DeliverQuitRequest() {
  PlatformState& s = State();
  if (s.inInterrupt) return;
  // A request the host takes back (a test's host) may come again.
  if (!H().QuitRequested()) {
    // Forgetting the handler lets it be called again for a new request.
    s.quitDelivered = nullptr;
    return;
  }
  if (!s.quitHandler || s.quitHandler == s.quitDelivered) return;
  // Recorded before the call, because the handler may itself wait and come back here; it would
  // otherwise be called again from within itself. A different handler set meanwhile still gets its
  // own call.
  s.quitDelivered = s.quitHandler;
  s.quitHandler();
}

// No record of the call is kept: the handler runs whenever KeepRequested answers true.
void DeliverKeepRequest() {
  PlatformState& s = State();
  if (s.inInterrupt || !s.keepHandler || !H().KeepRequested()) return;
  s.keepHandler();
}
}  // namespace

// Requests are looked at before the wait, so that one already made is not left until it ends, and
// again afterwards for one that arrived meanwhile.
void WaitForHost(uint64_t deadlineMicros, bool untilInput) {
  DeliverQuitRequest();
  DeliverKeepRequest();
  if (untilInput)
    H().WaitForInput(M(), deadlineMicros);
  else
    H().WaitUntil(M(), deadlineMicros);
  DeliverQuitRequest();
  DeliverKeepRequest();
}

namespace {
// True when a passing tick could be noticed: the count was read in the current or previous waiting
// period, a routine hangs on vector 1Ch, or the speaker sounds.
bool TicksObserved() {
  machine::Machine& m = M();
  return state.tickCountRead || state.tickCountReadBefore || RoutineAt(m.memory.Vector(0x1C)) ||
         m.timer.Sounding();
}

void TellKeysWanted(bool wanted) {
  if (state.keysWantedTold == int(wanted)) return;
  state.keysWantedTold = int(wanted);
  H().KeysWanted(wanted);
}
}  // namespace

void WaitIdle(bool keysWanted, bool mayPassTicks) {
  TellKeysWanted(keysWanted);
  const bool pass = mayPassTicks && !TicksObserved();
  // Shifting the flag makes one read of the tick count hold for two waits. This must follow the
  // TicksObserved test above, which needs the old values.
  state.tickCountReadBefore = state.tickCountRead;
  state.tickCountRead = false;
  // The deadline is the next undelivered tick: with 100 delivered, the start of tick 101.
  WaitForHost(machine::MicrosOfTicks(state.ticksDelivered + 1), pass);
}

void WaitForKeyInBuffer() {
  machine::Machine& m = M();
  for (;;) {
    H().Pump(m);
    DeliverInterrupts();
    FlushConsoleRows();
    if (!m.keyboard.Empty()) break;
    // The program can read no tick while it waits here.
    state.tickCountRead = state.tickCountReadBefore = false;
    WaitIdle(true, true);
  }
  // The blocking wait was not polling, so idle detection starts afresh.
  state.lastWorkCount = state.workCount;
  state.idleEntries = 0;
  state.quietIdleWaits = 0;
}

}  // namespace platform_detail

using namespace platform_detail;

namespace {
// The tick counter starts from the host's clock as it stands at install.
uint64_t TicksAtStart(Host* host) { return machine::TicksAtMicros(host->NowMicros()); }
}  // namespace

void InstallPlatform(machine::Machine* machine, Host* host, const std::string& bookDirectory) {
  PlatformState& s = State();
  // Everything is cleared, handlers and overlay folder included, so those must be set after this
  // call.
  s = PlatformState{};
  s.machine = machine;
  s.host = host;
  s.bookDirectory = bookDirectory;
  // Counting from the host's present time keeps DeliverInterrupts from delivering every tick since
  // its clock began.
  s.ticksDelivered = host ? TicksAtStart(host) : 0;
}

void SetBookOverlay(const std::string& folder) { State().overlayFolder = folder; }

// Only the pointers are dropped; the machine and host are not deleted.
void UninstallPlatform() { State() = PlatformState{}; }

machine::Machine& CurrentMachine() { return M(); }
Host& CurrentHost() { return H(); }
void SetExitFinalStep(ExitFinalStep step) { State().finalStep = step; }
void SetDiskFreeBytes(long long bytes) { State().diskFreeBytes = bytes; }
void SetPowerCutAfterBytes(long long bytes) { State().bytesBeforePowerCut = bytes; }

void PlatformEntryPoint(bool idle) {
  PlatformState& s = State();
  machine::Machine& m = M();
  H().Pump(m);
  DeliverInterrupts();
  FlushConsoleRows();
  if (idle) {
    if (s.workCount == s.lastWorkCount) {
      ++s.idleEntries;
    } else {
      s.idleEntries = 0;
      s.quietIdleWaits = 0;
    }
    // Reached at the eighth idle entry in a row, and only with no key or mouse event left for the
    // program to take.
    if (s.idleEntries >= kIdleEntriesBeforeWait && m.keyboard.Empty() && !m.mouse.HasEvents()) {
      // The first wait of a quiet stretch always ends by the next tick; later ones may let ticks
      // pass if nothing observes them.
      WaitIdle(s.waitingForKeys, s.quietIdleWaits > 0);
      ++s.quietIdleWaits;
      DeliverInterrupts();
      s.idleEntries = 0;
    }
  } else {
    s.idleEntries = 0;
    s.quietIdleWaits = 0;
  }
  // Taken last, so work done by handlers during the wait above does not count against the next
  // entry.
  s.lastWorkCount = s.workCount;
}

// The previous value lets a nested question restore its caller's setting.
bool SetWaitingForKeys(bool waiting) {
  const bool previous = State().waitingForKeys;
  State().waitingForKeys = waiting;
  return previous;
}

QuitHandler SetQuitHandler(QuitHandler handler) {
  const QuitHandler previous = State().quitHandler;
  State().quitHandler = handler;
  return previous;
}

KeepHandler SetKeepHandler(KeepHandler handler) {
  const KeepHandler previous = State().keepHandler;
  State().keepHandler = handler;
  return previous;
}
