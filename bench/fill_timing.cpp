// SPDX-License-Identifier: GPL-3.0-or-later
// Times the fill of the largest region of each picture of a book, in the
// 256-colour and the 16-colour EGA mode, with nothing but the C++ clock, so
// that the same program runs natively and as WebAssembly in a browser (where
// the clock is performance.now(), to 0.1 ms). Prints one line per picture and
// mode: the median over 15 batches of 1000 fills, per fill, in microseconds,
// and the first and third quartile of the batches. A batch lasts 10-130 ms,
// so the browser's clock steps stay at one per cent or less; a batch before
// them, untimed, lets the browser compile the fill's code fully first.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/flood_fill.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "host/common/quiet_host.h"
#include "picture/colour_table.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture_regions.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path book = argc > 1 ? argv[1] : "book";
  std::vector<std::string> names;
  std::string list;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(book / "pictures", ec))
    if (e.path().extension() == ".8pa" || e.path().extension() == ".4pa")
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const std::string stem = n.substr(0, n.size() - 4);
    list += "\"" + stem + "\" " + stem + (n.ends_with(".8pa") ? ".8" : "") + "\r\n";
  }
  struct Mode {
    const char* name;
    DisplayMode mode;
    machine::AdapterKind adapter;
    int16_t choice;
  };
  const Mode modes[] = {{"MCGA256", MCGA256, machine::AdapterKind::kVga, 4},
                        {"EGA16", EGA16, machine::AdapterKind::kEga, 2}};
  for (const Mode& mode : modes) {
    for (size_t p = 0; p < names.size(); ++p) {
      QuietHost host;
      machine::MachineConfig config;
      config.adapter = mode.adapter;
      auto m = std::make_unique<machine::Machine>(config);
      InstallPlatform(m.get(), &host, book.string());
      ChooseDisplayMode(mode.choice);
      EnterGraphicsMode();
      SetViewport(kDrawingScreen);
      SetSpanAlignment(1);
      AllocateUndoArea(mode.mode);
      std::string text = list;
      ParsePictureList(reinterpret_cast<uint8_t*>(text.data()), uint16_t(text.size()));
      LoadPicture(int16_t(p));
      DecodeRunLists();
      if (loadedPicture.kind == kFullPicture)
        RenderFullPicture();
      else
        RenderQuarterPicture();
      const std::vector<Region> regions = RegionsOfRunLists();
      std::vector<double> micros;
      constexpr int kBatch = 1000;
      constexpr int kBatches = 15;
      for (int k = 0; k < kBatch && !regions.empty(); ++k)
        FillFromSeed(regions.front().column, regions.front().row, 0x25);
      for (int i = 0; i < kBatches && !regions.empty(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kBatch; ++k) FillFromSeed(regions.front().column, regions.front().row, 0x25);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kBatch);
      }
      std::sort(micros.begin(), micros.end());
      const bool none = micros.empty();
      std::printf("%s %s %d pixels: %.2f us (%.2f-%.2f)\n", mode.name, names[p].c_str(),
                  regions.empty() ? 0 : regions.front().pixels, none ? 0.0 : micros[micros.size() / 2],
                  none ? 0.0 : micros[micros.size() / 4], none ? 0.0 : micros[micros.size() * 3 / 4]);
      ReleasePicture();
      ReleaseUndoArea();
      UninstallPlatform();
    }
  }
  return 0;
}
