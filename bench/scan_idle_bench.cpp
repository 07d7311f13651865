// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time of the window host while switch scanning waits for the
// child's press: the default book on its drawing screen on a private Xvfb,
// the highlight stepping by itself every 1 or 2 s or resting (a 60 s step),
// and scanning off for comparison. Target: below 1 % of one core between
// steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "../tests/hosts/book_runs.h"
#include "../tests/hosts/xvfb_server.h"

namespace {

uint64_t ProcessorNanos(pid_t pid) {
  uint64_t total = 0;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    uint64_t nanos = 0;
    if (in >> nanos) total += nanos;
  }
  return total;
}

void BM_ScanningWindowHost(benchmark::State& state) {
  if (!BookRunsPossible()) {
    state.SkipWithError("the program or the default book has not been built");
    return;
  }
  TempDirectory dir("scan-idle-bench");
  const std::filesystem::path book = BookIn(dir.path / "book");
  // The first start's setup, done once headless, so that the window opens
  // on the title page.
  if (RunBook(dir.path, "--book book", std::string(kToDrawingScreen) + "end\n") != 0) {
    state.SkipWithError("the script host could not prepare the book");
    return;
  }
  Child server;
  const int number = StartXvfb(&server);
  if (number < 0) {
    state.SkipWithError("Xvfb is not installed or does not start");
    return;
  }
  const std::string display = ":" + std::to_string(number);
  // 0: scanning off; else the seconds the highlight rests on each target
  // (60: the time between steps alone).
  const std::string scanSpeed = std::to_string(state.range(1));
  Child program;
  program.pid = fork();
  if (program.pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (FILE* f = std::freopen((dir.path / "stderr.txt").c_str(), "w", stderr))
      std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string bookArg = book.string();
    execl(kTintamoProgram.c_str(), "tintamo", "--book", bookArg.c_str(), "--printer", "none", "--switch",
          state.range(1) ? "scan" : "off", "--scan-speed", state.range(1) ? scanSpeed.c_str() : "1",
          static_cast<char*>(nullptr));
    _exit(12);
  }
  // The title page turns with Return (the choosing switch there); then the
  // drawing screen, and the sound device's idle time (3 s) passes.
  const std::string xdo = "DISPLAY=" + display + " timeout 20 xdotool ";
  std::system((xdo + "search --sync --onlyvisible --name '^Tintamo' >/dev/null").c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::system((xdo + "key Return").c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(4500));
  if (program.WaitFor(std::chrono::milliseconds(1)) != -1) {
    state.SkipWithError(("the program ended: " + ReadWholeFile(dir.path / "stderr.txt")).c_str());
    return;
  }
  const auto wall = std::chrono::milliseconds(state.range(0));
  uint64_t programNanos = 0, wallNanos = 0;
  for (auto _ : state) {
    const uint64_t p0 = ProcessorNanos(program.pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(wall);
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    programNanos += ProcessorNanos(program.pid) - p0;
    wallNanos += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  // Percent of one core per second of wall time, steps included.
  state.counters["program_cpu_percent"] = 100.0 * double(programNanos) / double(wallNanos);
}
// Arguments: wall milliseconds per iteration; the scan's step in seconds
// (0: scanning off).
BENCHMARK(BM_ScanningWindowHost)
    ->ArgsProduct({{6000}, {0, 1, 2, 60}})
    ->ArgNames({"ms", "step_s"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
