// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a picture on the emulated PC: the file load, the decode into run
// lists and the render into video memory, for a ".4pa" and a ".8pa" picture
// (first argument 0 or 1) in each display mode (second argument: 0 EGA16,
// 1 CGA4, 2 TANDY16, 3 MCGA256). The pictures are the built book's CAT and
// HOUSE, or stand-ins of boxes when the book has not been built.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "host/common/quiet_host.h"
#include "picture/colour_table.h"
#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"

namespace {

namespace fs = std::filesystem;

const char* const kNames[2] = {"CAT.4pa", "HOUSE.8pa"};

std::vector<uint8_t> PictureBytes(PictureKind kind) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::ifstream in(exe.parent_path().parent_path() / "book" / "pictures" / kNames[kind], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!bytes.empty()) return bytes;
  const int width = kPictureGeometry[kind].widthPixels;
  std::vector<uint8_t> paper(size_t(width) * kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < width; ++x) paper[size_t(y * width + x)] = (x % 24 != 0 && y % 16 != 0) ? 1 : 0;
  return BuildPictureFile(kind, StripsFromPixels(kind, paper));
}

// A machine in the mode, a book directory holding the picture, the UndoArea.
struct Bench {
  Bench(PictureKind kind, DisplayMode mode) : kind(kind) {
    dir = fs::temp_directory_path() / ("tintamo-picture-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "pictures");
    const std::vector<uint8_t> bytes = PictureBytes(kind);
    std::ofstream(dir / "pictures" / kNames[kind], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    machine::MachineConfig config;
    config.adapter = mode == TANDY16 ? machine::AdapterKind::kTandy1000 : machine::AdapterKind::kVga;
    pc = std::make_unique<machine::Machine>(config);
    InstallPlatform(pc.get(), &host, dir.string());
    modeDescriptor.displayMode = mode;
    EnterGraphicsMode();
    AllocateUndoArea(mode);
    runWorkBuffer = static_cast<uint16_t*>(AllocateNearBlock(kPictureGeometry[kind].workBufferBytes));
    Load();
  }
  ~Bench() {
    Release();
    ReleaseNearBlock(runWorkBuffer);
    runWorkBuffer = nullptr;
    ReleaseNearBlock(pristineRuns);
    pristineRuns = nullptr;
    ReleaseUndoArea();
    UninstallPlatform();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Load() {
    const std::string path = std::string("pictures\\") + kNames[kind];
    LoadFile(path.c_str(), &loadedPicture.file, &loadedPicture.fileLength);
    loadedPicture.kind = kind;
    loadedPicture.index = 0;
    ReadColourTable();
  }
  void Release() {
    ReleaseNearBlock(loadedPicture.file);
    loadedPicture.file = nullptr;
  }
  void Render() {
    RenderQuarterPicture();
    RenderFullPicture();
  }

  PictureKind kind;
  fs::path dir;
  QuietHost host;
  std::unique_ptr<machine::Machine> pc;
};

void BM_Decode(benchmark::State& state) {
  Bench b(PictureKind(state.range(0)), EGA16);
  for (auto _ : state) {
    DecodeRunLists();
    benchmark::DoNotOptimize(runListSize);
  }
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Render(benchmark::State& state) {
  Bench b(PictureKind(state.range(0)), DisplayMode(state.range(1)));
  for (auto _ : state) b.Render();
}
BENCHMARK(BM_Render)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

// The whole open: the file read through the DOS file services, the decode
// and the render.
void BM_LoadDecodeRender(benchmark::State& state) {
  Bench b(PictureKind(state.range(0)), DisplayMode(state.range(1)));
  for (auto _ : state) {
    b.Release();
    b.Load();
    DecodeRunLists();
    b.Render();
  }
}
BENCHMARK(BM_LoadDecodeRender)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

}  // namespace
