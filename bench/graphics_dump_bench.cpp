// SPDX-License-Identifier: GPL-3.0-or-later
// A whole upright and a whole sideways dump of the picture area, for each
// printer profile: reading every pixel through the video BIOS, building the
// columns and sending every byte to a port whose host only counts them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "host/common/quiet_host.h"
#include "platform/bios_video.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"
#include "print/print_job.h"

namespace {

// Counts the bytes the printer takes.
class CountingHost : public QuietHost {
 public:
  bool PrinterByte(uint8_t, uint8_t) override {
    ++bytes;
    return true;
  }
  uint64_t bytes = 0;
};

// Mode 13h with line art over the picture area: a frame, a diagonal and rings.
void DrawPicture() {
  BiosSetVideoMode(0x13);
  machine::Machine& m = CurrentMachine();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int dx = x - 160, dy = y - 96;
      const bool line = x == 20 || x == 299 || y == 24 || y == 167 || std::abs(x - 20 - (y - 24) * 2) < 2 ||
                        (dx * dx + dy * dy) / 90 % 7 == 0;
      m.WriteByte(0xA0000 + uint32_t(y * 320 + x), line ? 0 : 15);
    }
  }
}

void Dump(benchmark::State& state, int16_t orientation) {
  machine::Machine machine;
  CountingHost host;
  InstallPlatform(&machine, &host, ".");
  DrawPicture();
  const int16_t profile = int16_t(state.range(0));
  for (auto _ : state) {
    const int16_t result = PrintGraphics(orientation, kPrintTop, kPrintBottom, kPrintLeft, kPrintRight, "", 1,
                                         profile, kPortLpt1);
    if (result != kPrintDone) state.SkipWithError("the dump failed");
    PrinterJobFinished(profile);
  }
  state.counters["bytes"] = benchmark::Counter(double(host.bytes) / double(state.iterations()));
  UninstallPlatform();
}

void BM_UprightDump(benchmark::State& state) { Dump(state, 0); }
void BM_SidewaysDump(benchmark::State& state) { Dump(state, 1); }

BENCHMARK(BM_UprightDump)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidewaysDump)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
