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
#include "host/quiet_host.h"
#include "input/pointer.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"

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
    currentDescriptor = &modeDescriptor;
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
