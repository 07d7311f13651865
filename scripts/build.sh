#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into BUILD_DIR (default build/), with extra CMake
# arguments passed through. Uses every core the machine has. TARGETS, when
# set, builds only those targets (scripts/run.sh builds what it runs).
# Warnings are errors here, as in every build of our own.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DTINTAMO_WERROR=ON "$@" >/dev/null
# shellcheck disable=SC2086 # TARGETS is a list of words
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" ${TARGETS:+--target $TARGETS}
