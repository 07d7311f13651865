// SPDX-License-Identifier: GPL-3.0-or-later
// One full printed page per family at 300 dots an inch: the picture area of
// the drawing screen dumped as the program dumps it, followed by a text
// page's worth of lines, interpreted and rasterised.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "../tests/vprinter/profile_encoder.cpp"
#include "host/printing/page_png.h"
#include "vprinter/page_output.h"
#include "vprinter/virtual_printer.h"

namespace {

// Line art: a frame, diagonals and rings over the 568 x 146 print area.
bool Picture(int c, int r) {
  if (c < 2 || r < 1 || c >= 566 || r >= 145) return true;
  if (std::abs(c * 146 - r * 568) < 568) return true;
  const int dx = c / 2 - 142, dy = r - 73, d2 = dx * dx + dy * dy;
  return (d2 / 97) % 7 == 0;
}

std::vector<uint8_t> Job(int profile) {
  auto picture = [](int c, int r) { return Picture(c - 36, r - 23); };
  std::vector<uint8_t> job(6, 0x0A);
  const auto dump = EncodeDump(profile, picture, {23, 168, 36, 603, 2}, false);
  job.insert(job.end(), dump.begin(), dump.end());
  for (int line = 0; line < 30; ++line)
    for (char c : std::string("     | 12      | 13      | 14      | 15      | 16      |\r\n"))
      job.push_back(c);
  return job;
}

// Profiles standing for the six families.
void BM_RenderPage(benchmark::State& state) {
  const int profile = static_cast<int>(state.range(0));
  const std::vector<uint8_t> job = Job(profile);
  vprinter::RenderOptions options;
  vprinter::PrinterForProfile(profile, &options.family, &options.lineInches);
  for (auto _ : state) {
    const vprinter::PrintedDocument doc = vprinter::RenderStream(job, options);
    vprinter::PageRaster raster = vprinter::RasterisePage(doc, 0, 300);
    benchmark::DoNotOptimize(raster.ink.data());
  }
  state.SetLabel(vprinter::FamilyName(options.family));
}
BENCHMARK(BM_RenderPage)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// The files the sink writes for that page: PNG and PDF at 300 dpi.
void BM_WritePagePng(benchmark::State& state) {
  vprinter::RenderOptions options;
  const auto doc = vprinter::RenderStream(Job(1), options);
  const auto raster = vprinter::RasterisePage(doc, 0, 300);
  for (auto _ : state) WritePagePng(raster, "/tmp/vprinter_bench.png", 300, nullptr);
}
BENCHMARK(BM_WritePagePng)->Unit(benchmark::kMillisecond);

void BM_WritePagePdf(benchmark::State& state) {
  vprinter::RenderOptions options;
  const auto doc = vprinter::RenderStream(Job(1), options);
  for (auto _ : state) vprinter::WritePdf(doc, "/tmp/vprinter_bench.pdf", 300, nullptr);
}
BENCHMARK(BM_WritePagePdf)->Unit(benchmark::kMillisecond);

}  // namespace
