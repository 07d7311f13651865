// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bios_keyboard.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

bool BiosKeyWaiting() {
  machine::Machine& m = M();
  PlatformEntryPoint(m.keyboard.Empty());
  // Tested afresh, so a key that arrived during the entry point counts.
  return !m.keyboard.Empty();
}

uint16_t BiosReadKey() {
  machine::Machine& m = M();
  // Drops a scan code still owed to DosReadCharNoEcho, whose next call then waits for a new key.
  m.keyboard.pendingScan = -1;
  WaitForKeyInBuffer();
  return m.keyboard.Pop();
}

uint8_t DosReadCharNoEcho() {
  machine::Machine& m = M();
  if (m.keyboard.pendingScan >= 0) {
    const uint8_t scan = uint8_t(m.keyboard.pendingScan);
    m.keyboard.pendingScan = -1;
    return scan;
  }
  WaitForKeyInBuffer();
  const uint16_t key = m.keyboard.Pop();
  const uint8_t ascii = uint8_t(key);
  // Key word 0x4800 gives 0 now and 0x48 on the next call, which returns without waiting.
  if (ascii == 0) m.keyboard.pendingScan = key >> 8;
  return ascii;
}

uint8_t BiosShiftFlags() { return M().memory.Read(machine::kShiftFlagsAddress); }
