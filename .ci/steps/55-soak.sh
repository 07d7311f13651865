#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two minutes of the soak on the sanitizer build (the one 30-sanitizers.sh
# builds): 30 s in each display mode, two modes at a time. Fails on any
# finding: a sanitizer report, memory that grows, a picture file that fails
# its check, or colouring saved unlike the screen it was made on.
set -euo pipefail
cd "$(dirname "$0")/../.."
# build-asan is the sanitizer build of 30-sanitizers.sh.
scripts/sanitizer-build.sh tintamo-soak
# Leaks are reported at the end of every session. The soak gives the
# program a small quarantine of its own, which its memory limit counts.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
printf '%s\n' ega cga tandy mcga | xargs -P 2 -I{} \
  build-asan/bin/tintamo-soak --mode {} --seconds "${SOAK_SECONDS:-30}" --actions 1000 --work "$work/{}" || status=1
[ $status -eq 0 ] || echo "soak: findings above" >&2
exit $status
