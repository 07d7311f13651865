#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures build-asan, clang with AddressSanitizer and UndefinedBehavior-
# Sanitizer everywhere, and builds the targets named (all when none). The
# sanitizer tests and the soak run in it; the fuzz targets have a build of
# their own (build-fuzz, fuzz/targets.sh).
#   scripts/sanitizer-build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ=1 scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTINTAMO_SANITIZE=ON -DTINTAMO_FUZZ=OFF -DTINTAMO_BENCHMARKS=OFF -DTINTAMO_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# The build runs the sanitized tool (the book); the leaks that are not ours
# are known to LeakSanitizer, as in the tests.
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
cmake --build build-asan "${targets[@]}" -j"${JOBS:-$(nproc)}"
