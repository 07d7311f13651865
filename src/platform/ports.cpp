// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ports.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

namespace {
[[gnu::noinline]] void PortOutSlow(uint16_t port, uint8_t value) {
  ++state.workCount;
  M().PortOut(port, value);
  // Sounds are synchronous: the host plays one as soon as the speaker stops.
  if (port == 0x61) DeliverFinishedSound();
}
}  // namespace

void PortOut(uint16_t port, uint8_t value) {
  // The drawing code's writes to the EGA data ports, which the port map
  // always gives to the EGA, without the call through the map.
  machine::Machine* m = state.machine;
  if (m && !m->tracePorts && (port == 0x3C5 || port == 0x3CF)) [[likely]] {
    ++state.workCount;
    m->cpuNanos += machine::Machine::kPortAccessNanos;
    m->video.EgaDataOut(port, value);
    return;
  }
  PortOutSlow(port, value);
}

namespace {
[[gnu::noinline]] void PortOut16Slow(uint16_t port, uint16_t value) {
  // The speaker port takes the slow way, for its sound.
  if (port == 0x60 || port == 0x61) {
    PortOut(port, uint8_t(value));
    PortOut(uint16_t(port + 1), uint8_t(value >> 8));
    return;
  }
  ++state.workCount;
  M().PortOut16(port, value);
}
}  // namespace

void PortOut16(uint16_t port, uint16_t value) {
  // The drawing code's register writes, without a call or a saved register.
  machine::Machine* m = state.machine;
  if (m && !m->tracePorts && (port == 0x3C4 || port == 0x3CE)) [[likely]] {
    m->cpuNanos += machine::Machine::kPortAccessNanos * 2;
    ++state.workCount;
    m->video.IndexedOut(port, uint8_t(value), uint8_t(value >> 8));
    return;
  }
  PortOut16Slow(port, value);
}

uint8_t PortIn(uint16_t port) { return M().PortIn(port); }

void DisableInterrupts() { M().interruptsEnabled = false; }

void EnableInterrupts() {
  M().interruptsEnabled = true;
  DeliverInterrupts();
}
