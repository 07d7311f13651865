// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time of an idle program in the window host: the host-check
// program, which only polls the keyboard, runs on an SdlHost in a child
// process on a private Xvfb; the benchmark reads the child's processor time
// (all its threads) over stretches of wall time, without and with a
// (virtual) gamepad plugged in. Target: below 1 % of one core.
#include <benchmark/benchmark.h>

#include <fstream>

#include "../tests/hosts/host_test_dirs.h"
#include "../tests/hosts/xvfb_server.h"

namespace {

// Processor time of every thread of `pid`, in nanoseconds, from the
// scheduler's statistics (first field of each thread's schedstat).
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

void BM_IdleWindowHost(benchmark::State& state) {
  TempDirectory dir("idle-bench");
  Child server;
  const int number = StartXvfb(&server);
  if (number < 0) {
    state.SkipWithError("Xvfb is not installed or does not start");
    return;
  }
  Child program;
  program.pid = fork();
  if (program.pid == 0)
    RunWindowedHostCheck(":" + std::to_string(number), dir.path, dir.path / "stderr.txt",
                         state.range(1) != 0);
  // The window opens and the program settles into its polling loop; the
  // sound device, opened at start, closes after its idle time (3 s), so that
  // no thread ends (and takes its time with it) within a measurement.
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  if (program.WaitFor(std::chrono::milliseconds(1)) != -1) {
    state.SkipWithError(("the program ended: " + ReadWholeFile(dir.path / "stderr.txt")).c_str());
    return;
  }
  const auto wall = std::chrono::milliseconds(state.range(0));
  uint64_t programNanos = 0, serverNanos = 0, wallNanos = 0;
  for (auto _ : state) {
    const uint64_t p0 = ProcessorNanos(program.pid), s0 = ProcessorNanos(server.pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(wall);
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    programNanos += ProcessorNanos(program.pid) - p0;
    serverNanos += ProcessorNanos(server.pid) - s0;
    wallNanos += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  // Percent of one core per second of wall time.
  state.counters["program_cpu_percent"] = 100.0 * double(programNanos) / double(wallNanos);
  state.counters["xvfb_cpu_percent"] = 100.0 * double(serverNanos) / double(wallNanos);
}
// Arguments: wall milliseconds per iteration; whether a gamepad is plugged in.
BENCHMARK(BM_IdleWindowHost)
    ->ArgsProduct({{5000}, {0, 1}})
    ->ArgNames({"ms", "gamepad"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
