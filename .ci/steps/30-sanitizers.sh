#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests again in an AddressSanitizer + UndefinedBehaviorSanitizer build
# (clang, build-asan); the soak step after it reuses the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/sanitizer-build.sh
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
