#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark in build/bench once, for a minimal time each, so that the
# checks they make of their own results run (a fill that paints another
# region, a print job that fails, a picture that decodes wrongly end the
# benchmark with an error). Fails on a program that does not end cleanly or
# a benchmark that reports an error. About 40 s, most of it idle_bench's
# fixed stretches of wall time. The figures are not looked at: CI machines
# are shared, and docs/performance.md has the measured ones.
set -euo pipefail
cd "$(dirname "$0")/../.."
# scripts/test.sh built them with the rest.
[ -d build/bench ] || scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
shopt -s nullglob
benches=(build/bench/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "benchmarks: none built in build/bench" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  name=$(basename "$bench")
  # The idle benchmark needs a virtual display, as the window test does.
  if [ "$name" = idle_bench ] && ! command -v Xvfb >/dev/null; then
    echo "benchmarks: $name skipped, Xvfb is not installed"
    continue
  fi
  # Google Benchmark 1.7.1 (Debian 12) takes the minimal time in seconds,
  # without a unit.
  if ! "$bench" --benchmark_min_time=0.01 --benchmark_out="$work/$name.json" \
    --benchmark_out_format=json >"$work/$name.log" 2>&1; then
    echo "benchmarks: $name failed" >&2
    cat "$work/$name.log" >&2
    status=1
    continue
  fi
  if grep -q '"error_occurred": *true' "$work/$name.json"; then
    echo "benchmarks: $name reported an error" >&2
    grep 'ERROR OCCURRED' "$work/$name.log" >&2 || true
    status=1
    continue
  fi
  echo "benchmarks: $name ($(grep -c '"run_name"' "$work/$name.json") runs)"
done
# The fill timing that the web build also runs: it must time every picture.
if ! build/bench/fill_timing build/book >"$work/fill_timing.log" 2>&1 || ! grep -q ' us ' "$work/fill_timing.log"; then
  echo "benchmarks: fill_timing failed" >&2
  cat "$work/fill_timing.log" >&2
  status=1
fi
exit $status
