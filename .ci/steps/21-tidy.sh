#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy with the checked-in .clang-tidy over the program's and the
# tool's sources (src/, tools/), in parallel over the files; every finding
# fails the step. Reads build/compile_commands.json, which the test run's
# build leaves behind.
set -euo pipefail
cd "$(dirname "$0")/../.."
db=${BUILD_DIR:-build}
if [ ! -f "$db/compile_commands.json" ]; then
  echo "tidy: $db/compile_commands.json is missing; build first (scripts/build.sh)" >&2
  exit 1
fi
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build uses GCC; its warning options that clang does not know are no finding.
if ! "$runner" -quiet -clang-tidy-binary "$tidy" -p "$db" -j "$(nproc)" \
  -extra-arg=-Wno-unknown-warning-option "$PWD/(src|tools)/" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(error|warning): ' | sort -u >&2 || cat "$log" >&2
  echo "tidy: findings above (fix them, or justify in .clang-tidy or with NOLINT and a reason)" >&2
  exit 1
fi
echo "tidy: no findings in src/ and tools/"
