#!/usr/bin/env bash
# The same tests in an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DTINTAMO_SANITIZE=ON -DTINTAMO_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
