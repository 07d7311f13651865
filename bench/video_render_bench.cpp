// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of turning video memory into the 320 x 200 picture, which the
// hosts do whenever the screen changed.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/machine/video_hardware.h"

namespace {

void RenderMode(benchmark::State& state) {
  machine::VideoHardware video(machine::AdapterKind::kVga);
  video.SetMode(uint8_t(state.range(0)));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) video.PutPixel(x, y, uint8_t(x ^ y));
  // Text modes: every cell a different character and attribute.
  if (video.InTextMode())
    for (uint32_t i = 0; i < video.TextMemorySize(); ++i) video.TextMemory()[i] = uint8_t(i * 7);
  std::vector<uint8_t> rgb(320 * 200 * 3);
  for (auto _ : state) {
    video.RenderFrame(rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
}
// Every mode the display shows: text 01h, 03h and 07h, and the four
// graphics modes 04h, 09h, 0Dh and 13h.
BENCHMARK(RenderMode)
    ->Arg(0x01)
    ->Arg(0x03)
    ->Arg(0x07)
    ->Arg(0x04)
    ->Arg(0x09)
    ->Arg(0x0D)
    ->Arg(0x13)
    ->Unit(benchmark::kMicrosecond);

// One EGA byte write in write mode 2 under a bit mask, as the fill draws.
void EgaWriteMode2(benchmark::State& state) {
  machine::VideoHardware video(machine::AdapterKind::kEga);
  video.SetMode(0x0D);
  video.PortOut(0x3CE, 5);
  video.PortOut(0x3CF, 2);
  video.PortOut(0x3CE, 8);
  video.PortOut(0x3CF, 0x3C);
  uint32_t offset = 0;
  for (auto _ : state) {
    (void)video.ReadByte(0xA0000 + offset);
    video.WriteByte(0xA0000 + offset, 0x0B);
    offset = (offset + 1) % 8000;
  }
}
BENCHMARK(EgaWriteMode2);

}  // namespace
