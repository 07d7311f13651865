// The flood fill on the run lists against a general-purpose pixel scanline
// fill of the same region, and a whole picture open with 85 recorded fills,
// in each display mode, on the emulated PC.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/flood_fill.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "picture/colour_table.h"
#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "platform/host.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"
#include "resources/picture_catalog.h"

// The drawing screen's and the demonstrations' pieces are not all in the
// program yet; the colouring tests' temporary links stand in for them.
#include "../tests/colouring/pending_links.cpp"

namespace {

class BenchHost : public Host {
 public:
  uint64_t NowMicros() override { return now += 10; }
  void Pump(machine::Machine&) override {}
  void WaitUntil(machine::Machine&, uint64_t deadline) override { now = deadline > now ? deadline : now; }
  void PlaySound(const ToneSegment*, size_t) override {}
  bool PrinterByte(uint8_t, uint8_t) override { return true; }
  bool PrinterJobFinished(int) override { return true; }
  void ConsoleRowChanged(int, const std::string&) override {}
  bool QuitRequested() override { return false; }
  uint64_t now = 0;
};

constexpr int kWidth = 280;
constexpr int BoxX(int i) { return 6 + (i % 20) * 13; }
constexpr int BoxY(int i) { return 106 + (i / 20) * 9; }

// A busy ".8pa" drawing: a frame, rings, a wavy line and a field of 80
// small boxes in the lower part (20 a row, as many as a row's transitions
// allow). The paper around them is one large region
// of many runs per row; every box is a region of its own.
std::vector<uint8_t> BusyPicture() {
  std::vector<uint8_t> paper(size_t(kWidth) * kPictureRows, 1);
  auto line = [&](int x, int y) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kPictureRows) paper[size_t(y * kWidth + x)] = 0;
  };
  for (int x = 0; x < kWidth; ++x) line(x, 0), line(x, kPictureRows - 1);
  for (int y = 0; y < kPictureRows; ++y) line(0, y), line(kWidth - 1, y);
  const int rings[][3] = {{40, 30, 22},  {110, 40, 28}, {190, 32, 20},
                          {245, 45, 25}, {70, 75, 15},  {160, 80, 18}};
  for (const auto& r : rings)
    for (int a = 0; a < 720; ++a) {
      const double t = a * M_PI / 360;
      line(int(std::lround(r[0] + r[2] * std::cos(t))), int(std::lround(r[1] + r[2] * std::sin(t))));
    }
  for (int x = 5; x < 275; ++x) line(x, int(std::lround(98 + 4 * std::sin(x / 9.0))));
  for (int i = 0; i < 80; ++i) {
    const int bx = BoxX(i), by = BoxY(i);
    for (int k = 0; k < 7; ++k)
      line(bx + k, by), line(bx + k, by + 8), line(bx, by + k + 1), line(bx + 6, by + k + 1);
  }
  return paper;
}

// A machine in one display mode with the busy picture loaded and decoded.
struct Bench {
  explicit Bench(DisplayMode mode) {
    static constexpr machine::AdapterKind kAdapter[4] = {
        machine::AdapterKind::kEga, machine::AdapterKind::kCga, machine::AdapterKind::kTandy1000,
        machine::AdapterKind::kVga};
    static constexpr int16_t kChoice[4] = {2, 1, 3, 4};
    dir = std::filesystem::temp_directory_path() / ("tintamo-fill-bench-" + std::to_string(int(mode)));
    std::filesystem::create_directories(dir / "pictures");
    machine::MachineConfig config;
    config.adapter = kAdapter[mode];
    machineInstance = std::make_unique<machine::Machine>(config);
    InstallPlatform(machineInstance.get(), &host, dir.string());
    ChooseDisplayMode(kChoice[mode]);
    EnterGraphicsMode();
    SetViewport(kDrawingScreen);
    SetSpanAlignment(1);
    AllocateUndoArea(mode);
    paper = BusyPicture();
    const std::vector<uint8_t> file = BuildPictureFile(kFullPicture, StripsFromPixels(kFullPicture, paper));
    FILE* out = std::fopen((dir / "pictures" / "busy.8pa").c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    list = "\"Busy\" busy.8\r\n";
    ParsePictureList(reinterpret_cast<uint8_t*>(list.data()), uint16_t(list.size()));
    Open();
  }
  ~Bench() {
    ReleasePicture();
    ReleaseUndoArea();
    UninstallPlatform();
    std::filesystem::remove_all(dir);
  }
  void Open() {
    LoadPicture(0);
    DecodeRunLists();
    RenderFullPicture();
  }
  BenchHost host;
  std::filesystem::path dir;
  std::unique_ptr<machine::Machine> machineInstance;
  std::vector<uint8_t> paper;
  std::string list;
};

// One fill of the large paper region around the drawings (seed near the
// top left corner), painting it in a mix.
void FillLargestRegion(benchmark::State& state) {
  Bench bench(DisplayMode(state.range(0)));
  size_t runs = 0;
  FillFromSeed(3, 3, 0x25);
  if (anchorX == kNoAnchor) state.SkipWithError("the seed lies on a line");
  for (auto _ : state) {
    FillFromSeed(3, 3, 0x25);
    benchmark::ClobberMemory();
  }
  for (int r = 0; r < kPictureRows; ++r)
    for (const uint16_t* p = rowRuns[r]; *p != kRunEnd; p += 2) runs += *p == kPaintedRun;
  state.counters["runs"] = double(runs);
}
BENCHMARK(FillLargestRegion)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same region filled pixel by pixel on the picture's bitmap (one byte
// per pixel, 1 paper) with a plain scanline fill and its own stack.
void ScanlinePixelFill(benchmark::State& state) {
  const std::vector<uint8_t> paper = BusyPicture();
  std::vector<uint8_t> canvas(paper.size());
  std::vector<std::pair<int16_t, int16_t>> stack;
  stack.reserve(4096);
  size_t painted = 0;
  for (auto _ : state) {
    std::memcpy(canvas.data(), paper.data(), paper.size());
    painted = 0;
    stack.clear();
    stack.push_back({3, 3});
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      uint8_t* row = canvas.data() + y * kWidth;
      if (row[x] != 1) continue;
      int left = x, right = x;
      while (left > 0 && row[left - 1] == 1) --left;
      while (right < kWidth - 1 && row[right + 1] == 1) ++right;
      for (int i = left; i <= right; ++i) row[i] = 2;
      painted += size_t(right - left + 1);
      for (int dy : {-1, 1}) {
        const int ny = y + dy;
        if (ny < 0 || ny >= kPictureRows) continue;
        const uint8_t* next = canvas.data() + ny * kWidth;
        for (int i = left; i <= right; ++i)
          if (next[i] == 1 && (i == right || next[i + 1] != 1)) stack.push_back({int16_t(i), int16_t(ny)});
      }
    }
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["pixels"] = double(painted);
}
BENCHMARK(ScanlinePixelFill)->Unit(benchmark::kMicrosecond);

// Opening the picture with 85 recorded fills: load the file, decode the run
// lists, draw the line art, replay the table.
void OpenWith85Fills(benchmark::State& state) {
  Bench bench(DisplayMode(state.range(0)));
  // The paper region, the ring interiors and 79 boxes.
  const std::pair<int, int> seeds[] = {{3, 3}, {40, 30}, {110, 40}, {190, 32}, {245, 45}, {70, 75}};
  fillCount = 0;
  for (const auto& s : seeds) {
    FillFromSeed(uint16_t(s.first), uint8_t(s.second), 0x11);
    fillColour[fillCount] = uint8_t(0x11 * (fillCount % 15 + 1));
    fillX[fillCount] = anchorX;
    fillY[fillCount] = uint8_t(anchorRow);
    ++fillCount;
  }
  for (int i = 0; fillCount < kMaxFills; ++i) {
    FillFromSeed(uint16_t(BoxX(i) + 3), uint8_t(BoxY(i) + 4), 0x11);
    fillColour[fillCount] = uint8_t(0x12 + i);
    fillX[fillCount] = anchorX;
    fillY[fillCount] = uint8_t(anchorRow);
    ++fillCount;
  }
  for (int i = 0; i < fillCount; ++i)
    if (fillX[i] == kNoAnchor) state.SkipWithError("a seed lies on a line");
  colouringModified = 1;
  SaveColouring();
  colouringModified = 0;
  for (auto _ : state) {
    bench.Open();
    ReplayColourTable();
    benchmark::ClobberMemory();
  }
  state.counters["fills"] = double(fillCount);
}
BENCHMARK(OpenWith85Fills)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
