#!/usr/bin/env bash
# The tests again in an AddressSanitizer + UndefinedBehaviorSanitizer build.
# It is the fuzzing build (clang, instrumented for libFuzzer as well), so that
# the fuzz and soak steps after it reuse it instead of building the program a
# third time; the tests pass in it as in the normal build.
set -euo pipefail
cd "$(dirname "$0")/../.."
FUZZ=1 scripts/install-deps.sh
source fuzz/targets.sh
fuzz_build build-asan
cmake --build build-asan -j"${JOBS:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
