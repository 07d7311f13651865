// SPDX-License-Identifier: GPL-3.0-or-later
// The child's picture in colour: the colour page as a PDF (alone, and with
// a calendar page as the virtual printer prints it after it), and the
// screen as a 1280 x 960 PNG with its title.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/files/sized_picture.h"
#include "host/printing/colour_page.h"
#include "host/printing/virtual_printer_job.h"

namespace {

// A coloured screen: filled regions, line art, and mixes (dither patterns
// of single pixels, the hardest case for the PNG's compression).
std::vector<uint8_t> Screen() {
  std::vector<uint8_t> frame(size_t(320) * 200 * 3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t* p = &frame[(size_t(y) * 320 + size_t(x)) * 3];
      const int dx = x - 160, dy = y - 96, ring = (dx * dx + dy * dy) / 300;
      const bool line = ring % 5 == 0 || x % 40 == 0;
      const bool mix = ring % 3 == 1 && (x + y) % 2 == 0;
      p[0] = line ? 0 : mix ? 0xFF : uint8_t(0x55 * (ring % 4));
      p[1] = line ? 0 : mix ? 0xFF : uint8_t(0xAA * (ring % 2));
      p[2] = line ? 0 : mix ? 0x55 : uint8_t(0x55 * (x / 80));
    }
  return frame;
}

std::string TempName(const char* suffix) {
  return "/tmp/tintamo-colour-bench-" + std::to_string(getpid()) + suffix;
}

// range(0): 0 the colour page alone, 1 with a calendar page after it.
void BM_ColourPagePdf(benchmark::State& state) {
  const std::vector<uint8_t> frame = Screen();
  const RgbImage picture = CropFrame(frame.data(), 320, 200, 20, 24, 280, 144);
  std::vector<uint8_t> calendar;
  if (state.range(0) == 1)
    for (int line = 0; line < 30; ++line)
      for (char c : std::string("     | 12      | 13      | 14      | 15      | 16      |\r\n"))
        calendar.push_back(uint8_t(c));
  const vprinter::PrintedDocument rest = RenderJob(calendar, 1, "letter");
  const std::string path = TempName(".pdf");
  for (auto _ : state) {
    std::string error;
    if (!WriteColourPdf(path, picture, "Red Car on the Road", rest, &error))
      state.SkipWithError(error.c_str());
  }
  unlink(path.c_str());
}
BENCHMARK(BM_ColourPagePdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The calendar's pages printed by the virtual printer, as the sink does at
// a job's end before the PDF is written.
void BM_ColourJobOtherPages(benchmark::State& state) {
  std::vector<uint8_t> calendar;
  for (int line = 0; line < 30; ++line)
    for (char c : std::string("     | 12      | 13      | 14      | 15      | 16      |\r\n"))
      calendar.push_back(uint8_t(c));
  for (auto _ : state) benchmark::DoNotOptimize(RenderJob(calendar, 1, "letter"));
}
BENCHMARK(BM_ColourJobOtherPages)->Unit(benchmark::kMillisecond);

void BM_ScreenPng1280x960(benchmark::State& state) {
  const RgbImage screen{320, 200, Screen()};
  const std::string path = TempName(".png");
  for (auto _ : state) {
    std::string error;
    if (!WriteSizedPicture(path, screen, 1280, 960, "Red Car on the Road", &error))
      state.SkipWithError(error.c_str());
  }
  unlink(path.c_str());
}
BENCHMARK(BM_ScreenPng1280x960)->Unit(benchmark::kMillisecond);

}  // namespace
