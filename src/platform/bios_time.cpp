// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bios_time.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

uint32_t BiosTickCount() {
  PlatformEntryPoint(true);
  state.tickCountRead = true;
  return M().tickCount;
}

void DosWaitOneSecond() {
  machine::Machine& m = M();
  const uint64_t deadline = H().NowMicros() + 1000000;
  for (;;) {
    H().Pump(m);
    DeliverInterrupts();
    FlushConsoleRows();
    const uint64_t now = H().NowMicros();
    if (now >= deadline) break;
    const uint64_t nextTick = machine::MicrosOfTicks(state.ticksDelivered + 1);
    WaitForHost(nextTick < deadline ? nextTick : deadline);
  }
  // A pause is no idle loop: the idle waits after it start a new row.
  state.quietIdleWaits = 0;
}
