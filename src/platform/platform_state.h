#pragma once
// Private state shared by the platform's service files.
#include <array>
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
  QuitHandler quitHandler = nullptr;
  // The handler that has had the quit request (it is given once).
  QuitHandler quitDelivered = nullptr;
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
// Lets the host wait until input arrives or host time reaches the deadline.
// A quit request of the host reaches the program's quit handler here, before
// and after the wait: every wait of the program goes through this.
void WaitForHost(uint64_t deadlineMicros);
// Tells the host about console rows written since the last call.
void FlushConsoleRows();
// Hands a finished speaker sound to the host.
void DeliverFinishedSound();

}  // namespace platform_detail
