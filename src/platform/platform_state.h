#pragma once
// Private state shared by the platform's service files.
#include <array>
#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/machine/bios_ticks.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"

namespace platform_detail {

struct PlatformState {
  machine::Machine* machine = nullptr;
  Host* host = nullptr;
  std::string bookDirectory;
  ExitFinalStep finalStep = nullptr;
  void (*exitHandler)() = nullptr;
  // Idle detection between entry points.
  uint64_t lastWorkCount = 0;
  int idleEntries = 0;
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
Host& H();

// Runs the timer ticks and mouse events that are due.
void DeliverInterrupts();
// Waits until a key is in the keyboard buffer.
void WaitForKeyInBuffer();
// Tells the host about console rows written since the last call.
void FlushConsoleRows();
// Hands a finished speaker sound to the host.
void DeliverFinishedSound();

}  // namespace platform_detail
