// SPDX-License-Identifier: GPL-3.0-or-later
// The flood fill on the run lists, side by side with a general-purpose pixel
// scanline fill of the same region, and a whole picture open with 85
// recorded fills, for each picture of the default book (and one busy
// drawing made here) in each display mode, on the emulated PC; and the fill
// of combs of 8 to 128 runs a row, whose time per run shows how the walk
// along a row grows with its runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "colouring/flood_fill.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "host/common/quiet_host.h"
#include "picture/colour_table.h"
#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "picture_regions.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModeNames[4] = {"EGA16", "CGA4", "TANDY16", "MCGA256"};

constexpr int kBusyWidth = 280;
constexpr int BoxX(int i) { return 6 + (i % 20) * 13; }
constexpr int BoxY(int i) { return 106 + (i / 20) * 9; }

// A busy ".8pa" drawing: a frame, rings, a wavy line and a field of 80
// small boxes in the lower part. The paper around them is one large region
// of many runs per row; every box is a region of its own.
std::vector<uint8_t> BusyPaper() {
  std::vector<uint8_t> paper(size_t(kBusyWidth) * kPictureRows, 1);
  auto line = [&](int x, int y) {
    if (x >= 0 && x < kBusyWidth && y >= 0 && y < kPictureRows) paper[size_t(y * kBusyWidth + x)] = 0;
  };
  for (int x = 0; x < kBusyWidth; ++x) line(x, 0), line(x, kPictureRows - 1);
  for (int y = 0; y < kPictureRows; ++y) line(0, y), line(kBusyWidth - 1, y);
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

// The runs per row of the comb drawings.
constexpr int kCombRuns[] = {8, 16, 32, 64, 128};

// A ".8pa" comb: a bar along the top row and `teeth` one-pixel teeth, one
// pixel apart, hanging 100 rows from it (so that 128 teeth fit the largest
// run lists). The teeth and the bar are one region of 1 + 100 x teeth runs.
constexpr int kCombTeethRows = 100;
std::vector<uint8_t> CombPaper(int teeth) {
  std::vector<uint8_t> paper(size_t(kBusyWidth) * kPictureRows, 0);
  for (int x = 0; x < 2 * teeth - 1; ++x) paper[size_t(x)] = 1;
  for (int y = 1; y <= kCombTeethRows; ++y)
    for (int t = 0; t < teeth; ++t) paper[size_t(y * kBusyWidth + 2 * t)] = 1;
  return paper;
}

void WritePicture(const fs::path& path, const std::vector<uint8_t>& paper) {
  const std::vector<uint8_t> file = BuildPictureFile(kFullPicture, StripsFromPixels(kFullPicture, paper));
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
}

// The pictures measured: every picture file the build packed for the
// default book, then the busy drawing. They are copied into a directory of
// their own, because the 85-fill set-up saves its table into the file.
struct Library {
  fs::path dir;
  std::vector<std::string> names;  // upper case, as in the file names
  // One list line for each picture: the book alone fills the program's
  // 40 places, so each bench lists only the picture it opens.
  std::vector<std::string> listLines;
  int pictures = 0;  // the book's and the busy one; the combs follow
};

const Library& TheLibrary() {
  static const Library library = [] {
    Library l;
    l.dir = fs::temp_directory_path() / ("tintamo-fill-bench-" + std::to_string(::getpid()));
    fs::create_directories(l.dir / "pictures");
    std::vector<fs::path> files;
    const fs::path book = fs::path(TINTAMO_BOOK_DIR) / "pictures";
    if (fs::is_directory(book))
      for (const auto& e : fs::directory_iterator(book))
        if (e.path().extension() == ".8pa" || e.path().extension() == ".4pa") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      fs::copy_file(f, l.dir / "pictures" / f.filename(), fs::copy_options::overwrite_existing);
      const std::string stem = f.stem().string();
      l.names.push_back(stem);
      l.listLines.push_back("\"" + stem + "\" " + stem + (f.extension() == ".8pa" ? ".8" : "") + "\r\n");
    }
    WritePicture(l.dir / "pictures" / "BUSY.8pa", BusyPaper());
    l.names.push_back("BUSY");
    l.listLines.push_back("\"BUSY\" BUSY.8\r\n");
    l.pictures = int(l.names.size());
    for (const int teeth : kCombRuns) {
      const std::string name = "COMB" + std::to_string(teeth);
      WritePicture(l.dir / "pictures" / (name + ".8pa"), CombPaper(teeth));
      l.names.push_back(name);
      l.listLines.push_back("\"" + name + "\" " + name + ".8\r\n");
    }
    return l;
  }();
  return library;
}

struct LibraryCleanup {
  ~LibraryCleanup() {
    std::error_code ignored;
    fs::remove_all(TheLibrary().dir, ignored);
  }
};

// A machine in one display mode with one picture loaded and decoded.
struct Bench {
  Bench(DisplayMode mode, int picture) : index(0) {
    static constexpr machine::AdapterKind kAdapter[4] = {
        machine::AdapterKind::kEga, machine::AdapterKind::kCga, machine::AdapterKind::kTandy1000,
        machine::AdapterKind::kVga};
    static constexpr int16_t kChoice[4] = {2, 1, 3, 4};
    const Library& library = TheLibrary();
    machine::MachineConfig config;
    config.adapter = kAdapter[mode];
    machineInstance = std::make_unique<machine::Machine>(config);
    InstallPlatform(machineInstance.get(), &host, library.dir.string());
    ChooseDisplayMode(kChoice[mode]);
    EnterGraphicsMode();
    SetViewport(kDrawingScreen);
    SetSpanAlignment(1);
    AllocateUndoArea(mode);
    list = library.listLines[size_t(picture)];
    ParsePictureList(reinterpret_cast<uint8_t*>(list.data()), uint16_t(list.size()));
    Open();
  }
  ~Bench() {
    ReleasePicture();
    ReleaseUndoArea();
    UninstallPlatform();
  }
  // Loads, decodes and draws the picture; no fills are replayed.
  void Open() {
    LoadPicture(index);
    DecodeRunLists();
    if (loadedPicture.kind == kFullPicture)
      RenderFullPicture();
    else
      RenderQuarterPicture();
  }
  // The loaded picture's bitmap, one byte a picture pixel: 1 paper, 0 line.
  std::vector<uint8_t> Paper(int* width) const {
    const PictureKind kind = loadedPicture.kind;
    const std::vector<uint8_t> strips =
        UnpackBytes(PackedBitmapStart(), PackedBitmapEnd(), size_t(UnpackedBytes(kind)));
    *width = kPictureGeometry[kind].widthPixels;
    std::vector<uint8_t> paper(size_t(*width) * kPictureRows);
    for (int y = 0; y < kPictureRows; ++y)
      for (int x = 0; x < *width; ++x)
        paper[size_t(y * *width + x)] = StripPixelIsPaper(kind, strips, x, y) ? 1 : 0;
    return paper;
  }
  int16_t index;
  QuietHost host;
  std::unique_ptr<machine::Machine> machineInstance;
  std::string list;
};

// A plain scanline fill of the 4-connected region of paper (1) holding the
// seed, painting it 2; the number of pixels painted.
size_t ScanlineFill(std::vector<uint8_t>& canvas, int width, int seedX, int seedY,
                    std::vector<std::pair<int16_t, int16_t>>& stack) {
  size_t painted = 0;
  stack.clear();
  stack.push_back({int16_t(seedX), int16_t(seedY)});
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    uint8_t* row = canvas.data() + y * width;
    if (row[x] != 1) continue;
    int left = x, right = x;
    while (left > 0 && row[left - 1] == 1) --left;
    while (right < width - 1 && row[right + 1] == 1) ++right;
    for (int i = left; i <= right; ++i) row[i] = 2;
    painted += size_t(right - left + 1);
    for (int dy : {-1, 1}) {
      const int ny = y + dy;
      if (ny < 0 || ny >= kPictureRows) continue;
      const uint8_t* next = canvas.data() + ny * width;
      for (int i = left; i <= right; ++i)
        if (next[i] == 1 && (i == right || next[i + 1] != 1)) stack.push_back({int16_t(i), int16_t(ny)});
    }
  }
  return painted;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One fill of the picture's largest region in a mix of two colours; then,
// side by side in the same run, that fill and the scanline fill of the same
// region on the picture's bitmap, alternately, and the ratio of medians.
void FillLargestRegion(benchmark::State& state, DisplayMode mode, int picture) {
  Bench bench(mode, picture);
  const std::vector<Region> regions = RegionsOfRunLists();
  if (regions.empty()) {
    state.SkipWithError("the picture has no paper");
    return;
  }
  const Region largest = regions.front();
  for (auto _ : state) {
    FillFromSeed(largest.column, largest.row, 0x25);
    benchmark::ClobberMemory();
  }
  int width = 0;
  const std::vector<uint8_t> paper = bench.Paper(&width);
  std::vector<uint8_t> canvas(paper.size());
  std::vector<std::pair<int16_t, int16_t>> stack;
  stack.reserve(8192);
  std::vector<double> ours, scanline;
  size_t painted = 0;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 301; ++i) {
    const auto t0 = Clock::now();
    FillFromSeed(largest.column, largest.row, 0x25);
    const auto t1 = Clock::now();
    std::memcpy(canvas.data(), paper.data(), paper.size());
    painted = ScanlineFill(canvas, width, largest.column, largest.row, stack);
    benchmark::DoNotOptimize(canvas.data());
    const auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    scanline.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  if (painted != size_t(largest.pixels)) state.SkipWithError("the scanline fill painted another region");
  state.counters["runs"] = largest.runs;
  state.counters["pixels"] = largest.pixels;
  state.counters["ours_us"] = Median(ours);
  state.counters["scan_us"] = Median(scanline);
  state.counters["ratio"] = Median(ours) / Median(scanline);
}

// The scanline fill alone, on the same bitmap from the same seed (the copy
// of the bitmap is part of each fill, as the run-list copy is of ours).
void ScanlinePixelFill(benchmark::State& state, int picture) {
  Bench bench(EGA16, picture);
  const std::vector<Region> regions = RegionsOfRunLists();
  int width = 0;
  const std::vector<uint8_t> paper = bench.Paper(&width);
  std::vector<uint8_t> canvas(paper.size());
  std::vector<std::pair<int16_t, int16_t>> stack;
  stack.reserve(8192);
  size_t painted = 0;
  for (auto _ : state) {
    std::memcpy(canvas.data(), paper.data(), paper.size());
    painted = ScanlineFill(canvas, width, regions.front().column, regions.front().row, stack);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.counters["pixels"] = double(painted);
}

// The fill of a comb of `teeth` runs a row (picture `picture`), per run.
void FillRunsPerRow(benchmark::State& state, DisplayMode mode, int picture, int teeth) {
  Bench bench(mode, picture);
  const std::vector<Region> regions = RegionsOfRunLists();
  const int runs = 1 + kCombTeethRows * teeth;
  if (regions.empty() || regions.front().runs != runs) {
    state.SkipWithError("the comb is not one region of its runs");
    return;
  }
  for (auto _ : state) {
    FillFromSeed(0, 0, 0x25);
    benchmark::ClobberMemory();
  }
  if (anchorX != 0 || anchorRow != 0) state.SkipWithError("the fill did not reach the comb's bar");
  state.counters["runs"] = runs;
  state.counters["per_run"] =
      benchmark::Counter(runs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Opening the picture with a recorded colour table: load the file, decode
// the run lists, draw the line art, replay the table. The fills are the
// largest regions first. A table holds one fill per region (a fill of a
// coloured region changes its entry), so a picture of fewer than 85 regions
// can only come to 85 fills with a hand-made table that colours regions
// again: `cycle` builds that table, else every region is coloured once.
void OpenWithFills(benchmark::State& state, DisplayMode mode, int picture, bool cycle) {
  Bench bench(mode, picture);
  const std::vector<Region> regions = RegionsOfRunLists();
  if (regions.empty()) {
    state.SkipWithError("the picture has no paper");
    return;
  }
  const size_t fills = cycle ? size_t(kMaxFills) : std::min(regions.size(), size_t(kMaxFills));
  fillCount = 0;
  while (fillCount < fills) {
    const Region& g = regions[fillCount % regions.size()];
    fillColour[fillCount] = uint8_t(0x11 * (fillCount % 15 + 1) + (fillCount % 3));
    fillX[fillCount] = g.column;
    fillY[fillCount] = g.row;
    ++fillCount;
  }
  colouringModified = 1;
  SaveColouring();
  colouringModified = 0;
  pictureCatalog.currentPicture = bench.index;
  for (auto _ : state) {
    LoadAndShowPicture();
    benchmark::ClobberMemory();
  }
  if (fillCount != fills) state.SkipWithError("the table did not come back from the file");
  state.counters["fills"] = double(fillCount);
  state.counters["regions"] = double(regions.size());
}

const bool registered = [] {
  static LibraryCleanup cleanup;
  const Library& library = TheLibrary();
  for (int p = 0; p < library.pictures; ++p)
    for (int m = 0; m < 4; ++m)
      benchmark::RegisterBenchmark(
          ("FillLargestRegion/" + std::string(kModeNames[m]) + "/" + library.names[size_t(p)]).c_str(),
          FillLargestRegion, DisplayMode(m), p)
          ->Unit(benchmark::kMicrosecond);
  for (int p = 0; p < library.pictures; ++p)
    benchmark::RegisterBenchmark(("ScanlinePixelFill/" + library.names[size_t(p)]).c_str(), ScanlinePixelFill,
                                 p)
        ->Unit(benchmark::kMicrosecond);
  for (const bool cycle : {true, false})
    for (int p = 0; p < library.pictures; ++p)
      for (int m = 0; m < 4; ++m)
        benchmark::RegisterBenchmark((std::string(cycle ? "OpenWith85Fills/" : "OpenEachRegionFilled/") +
                                      kModeNames[m] + "/" + library.names[size_t(p)])
                                         .c_str(),
                                     OpenWithFills, DisplayMode(m), p, cycle)
            ->Unit(benchmark::kMicrosecond);
  for (const DisplayMode m : {MCGA256, EGA16})
    for (size_t c = 0; c < std::size(kCombRuns); ++c)
      benchmark::RegisterBenchmark(
          ("FillRunsPerRow/" + std::string(kModeNames[m]) + "/" + std::to_string(kCombRuns[c])).c_str(),
          FillRunsPerRow, m, library.pictures + int(c), kCombRuns[c])
          ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
