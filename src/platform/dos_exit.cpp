// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_exit.h"

#include <cstdlib>

#include "platform/internal/platform_state.h"

using namespace platform_detail;

void DosRegisterExitHandler(void (*handler)()) { State().exitHandler = handler; }

void DosExit(int status) {
  PlatformState& s = State();
  // The handler runs once, even if it ends the program itself.
  if (void (*handler)() = s.exitHandler) {
    s.exitHandler = nullptr;
    handler();
  }
  FlushConsoleRows();
  if (s.finalStep) s.finalStep(status);
  if (s.host) s.host->Shutdown();
  std::exit(status);
}
