// SPDX-License-Identifier: GPL-3.0-or-later
// What a switch press and a scanning step cost the host: finding the
// picture on the screen (done at every press and after the screen changes)
// and drawing the highlight and the large pointer over a frame. Both must
// stay far below a frame (14 ms at 70 Hz), so that the press reaches the
// program at its next look at the mouse, as a click does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "host/common/frame_overlay.h"
#include "host/common/scan_targets.h"
#include "platform/machine/frame_conversion.h"

namespace {

// The pictures of the built book, and a frame that shows `shown` of them:
// black lines on white paper.
struct Screen {
  std::vector<PictureRegions> pictures = LoadBookPictures(TINTAMO_BOOK_DIR);
  std::vector<uint8_t> rgb = std::vector<uint8_t>(size_t(machine::kFramePixels) * 3, 0x55);
  explicit Screen(size_t shown) {
    if (shown >= pictures.size()) return;
    for (uint32_t i : pictures[shown].linePixels) std::fill_n(&rgb[size_t(i) * 3], 3, uint8_t(0));
    for (uint32_t i : pictures[shown].paperPixels) std::fill_n(&rgb[size_t(i) * 3], 3, uint8_t(255));
  }
};

void BM_PictureOnScreen(benchmark::State& state) {
  Screen screen(size_t(state.range(0)));
  if (screen.pictures.empty()) return state.SkipWithError("the book has not been built");
  for (auto _ : state) benchmark::DoNotOptimize(PictureOnScreen(screen.pictures, screen.rgb.data()));
  state.counters["pictures"] = double(screen.pictures.size());
}
BENCHMARK(BM_PictureOnScreen)->Arg(0)->Arg(11)->Unit(benchmark::kMicrosecond);

void BM_HighlightAndPointer(benchmark::State& state) {
  Screen screen(0);
  if (screen.pictures.empty()) return state.SkipWithError("the book has not been built");
  // The largest region: the most border to draw.
  const auto& regions = screen.pictures[0].regions;
  const auto largest = std::max_element(
      regions.begin(), regions.end(),
      [](const ScanTarget& a, const ScanTarget& b) { return a.spans.size() < b.spans.size(); });
  std::vector<uint8_t> frame = screen.rgb;
  for (auto _ : state) {
    FrameOverlay overlay(frame.data());
    overlay.OutlineArea(largest->spans);
    overlay.LargePointer(150, 90, 3);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HighlightAndPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
