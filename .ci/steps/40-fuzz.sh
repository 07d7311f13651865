#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every fuzz target for a short fixed time (FUZZ_SECONDS each, 20 by
# default), two at a time; fails on any crash, leak, timeout or sanitizer
# report, and on any input kept under fuzz/regressions that fails again.
# Seeds come from the book the normal build made (scripts/test.sh ran first).
set -euo pipefail
cd "$(dirname "$0")/../.."
FUZZ=1 scripts/install-deps.sh
[ -d build/book ] || scripts/build.sh
source fuzz/targets.sh
fuzz_build build-fuzz
fuzz_environment
export fuzz_tool=$PWD/build/bin/tintamo-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export -f fuzz_run fuzz_seed fuzz_dict_args
export fuzz_root work
seconds=${FUZZ_SECONDS:-20}
if ! fuzz_targets | xargs -P "${FUZZ_PARALLEL:-2}" -I{} bash -c "fuzz_run {} $seconds \"\$work\" build/book build-fuzz/fuzz"; then
  echo "fuzz: a target failed" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds} s without a finding"
