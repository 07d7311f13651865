// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing hot paths in each display mode (argument: 0 EGA16, 1 CGA4,
// 2 TANDY16, 3 MCGA256), on the emulated PC: a full-width span, a 280 x 144
// rectangle, a 30-character line of text and a one-pixel pointer move.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/display_mode.h"
#include "graphics/font_file.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "graphics/text.h"
#include "graphics/video_layout.h"
#include "host/common/quiet_host.h"
#include "input/pointer.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace {

// The book's font from the build tree (bench/../book), or a stand-in of the
// same 9 x 10 cell when the book has not been built.
std::vector<uint8_t> ScreenFontBytes() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::ifstream in(exe.parent_path().parent_path() / "book" / "zelvan7.fnt", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > 258) return bytes;
  FontGlyphs f;
  f.cellWidth = 9;
  f.cellHeight = 10;
  for (int code = 0; code < 256; ++code) {
    f.advance[code] = 6;
    f.ink[code].assign(90, false);
    for (int i = 0; i < 90; i += 3) f.ink[code][size_t(i)] = true;
  }
  std::string error;
  EncodeScreenFont(f, &bytes, &error);
  return bytes;
}

// A machine with the adapter for the mode, the mode entered.
class Screen {
 public:
  explicit Screen(int mode) : pc_(Config(mode)) {
    InstallPlatform(&pc_, &host_, "/nonexistent-book");
    PointerDisplay = {-1, -1, kShapeNone, 0};
    modeDescriptor = ModeDescriptor{};
    modeDescriptor.displayMode = uint8_t(mode);
    EnterGraphicsMode();
    MarkPointerNotDrawn();
  }
  ~Screen() { UninstallPlatform(); }

 private:
  static machine::MachineConfig Config(int mode) {
    static constexpr machine::AdapterKind kAdapter[4] = {
        machine::AdapterKind::kEga, machine::AdapterKind::kCga, machine::AdapterKind::kTandy1000,
        machine::AdapterKind::kVga};
    machine::MachineConfig config;
    config.adapter = kAdapter[mode & 3];
    return config;
  }

 public:
  machine::Machine& pc() { return pc_; }

 private:
  QuietHost host_;
  machine::Machine pc_;
};

void FullWidthSpan(benchmark::State& state) {
  Screen screen(int(state.range(0)));
  SetColour(9);
  int y = 0;
  for (auto _ : state) {
    FillSpan(0, int16_t(y), 319);
    y = (y + 1) % 200;
  }
  state.SetItemsProcessed(state.iterations() * 320);
}
BENCHMARK(FullWidthSpan)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// What one EGA16 full-width span asks of the emulated card, counted on one
// span: register writes (each byte OUT, a 16-bit OUT to an index port
// counting as two), reads that load the latches and planar memory writes.
void EgaSpanCounts(benchmark::State& state) {
  Screen screen(EGA16);
  SetColour(9);
  machine::Machine& pc = screen.pc();
  const uint64_t ports0 = pc.cpuNanos / machine::Machine::kPortAccessNanos, writes0 = pc.video.ChangeCount();
  const uint64_t loads0 = pc.video.LatchLoads();
  FillSpan(0, 100, 319);
  const uint64_t portAccesses = pc.cpuNanos / machine::Machine::kPortAccessNanos - ports0;
  state.counters["port_writes"] = double(portAccesses);
  state.counters["latch_reads"] = double(pc.video.LatchLoads() - loads0);
  state.counters["memory_writes"] = double(pc.video.ChangeCount() - writes0);
  for (auto _ : state) FillSpan(0, 100, 319);
}
BENCHMARK(EgaSpanCounts)->Unit(benchmark::kMicrosecond);

// The cost of each kind of access the EGA16 span makes, through the platform
// calls the drawing code uses: 0 a register write (16-bit OUT to 3CEh), 1 a
// read of planar memory (loads the latches), 2 a planar write in write mode
// 0 under a Bit Mask, 3 a byte of REP STOSB in write mode 1 (39 bytes a run).
void EgaAccessCost(benchmark::State& state) {
  Screen screen(EGA16);
  const int kind = int(state.range(0));
  uint16_t at = 0;
  uint8_t v = 0;
  if (kind == 2) SetGc(kGcBitMask, 0x3C);
  if (kind == 3) SetGc(kGcMode, 0x01);
  for (auto _ : state) {
    switch (kind) {
      case 0:
        SetGc(kGcBitMask, v);
        break;
      case 1:
        benchmark::DoNotOptimize(PeekByte(0xA000, at));
        break;
      case 2:
        PokeByte(0xA000, at, v);
        break;
      default:
        PokeFillBytes(0xA000, at, v, 39);
        break;
    }
    v = uint8_t(v + 0x11);
    at = uint16_t((at + 41) % 8000);
  }
  state.SetItemsProcessed(state.iterations() * (kind == 3 ? 39 : 1));
  SetGc(kGcMode, 0x00);
  SetGc(kGcBitMask, 0xFF);
}
BENCHMARK(EgaAccessCost)->DenseRange(0, 3);

void FillRect280x144(benchmark::State& state) {
  Screen screen(int(state.range(0)));
  const uint16_t mix[8] = {0x4E4E, 0xE4E4, 0x4E4E, 0xE4E4, 0x4E4E, 0xE4E4, 0x4E4E, 0xE4E4};
  SetPattern(mix);
  for (auto _ : state) FillRect(20, 24, 299, 167);
  state.SetItemsProcessed(state.iterations() * 280 * 144);
}
BENCHMARK(FillRect280x144)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void DrawText30Characters(benchmark::State& state) {
  Screen screen(int(state.range(0)));
  const std::vector<uint8_t> font = ScreenFontBytes();
  SetScreenFont(font.data(), uint32_t(font.size()));
  for (auto _ : state) {
    // An odd x, so that every glyph row is shifted.
    MoveTo(13, 90);
    DrawText("Is your printer on and ready?!");
  }
  SetScreenFont(nullptr, 0);
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(DrawText30Characters)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The crayon moved one pixel right and back: restore, save and draw.
void PointerMove(benchmark::State& state) {
  Screen screen(int(state.range(0)));
  SetColour(7);
  FillRect(0, 0, 319, 199);
  LoadPointerSprite(1);
  int16_t x = 150;
  for (auto _ : state) {
    DrawPointerSprite(x, 100, true);
    x = x == 150 ? 151 : 150;
  }
  DrawPointerSprite(0, 0, false);
}
BENCHMARK(PointerMove)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
