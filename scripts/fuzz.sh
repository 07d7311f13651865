#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A longer fuzzing campaign: every target (or the ones named) for SECONDS
# each, as many at once as the machine has cores (JOBS). Corpora, logs and
# any crashing inputs are kept in FUZZ_DIR (default ~/.cache/tintamo-fuzz),
# outside the source tree, and grow from one campaign to the next.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
FUZZ=1 scripts/install-deps.sh
[ -d build/book ] || scripts/build.sh
source fuzz/targets.sh
fuzz_build build-fuzz
fuzz_environment
export fuzz_tool=$PWD/build/bin/tintamo-tool
FUZZ_DIR=${FUZZ_DIR:-$HOME/.cache/tintamo-fuzz}
mkdir -p "$FUZZ_DIR"
export -f fuzz_run fuzz_seed fuzz_dict_args
export fuzz_root FUZZ_DIR
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(fuzz_targets)
status=0
printf '%s\n' "${targets[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c \
  "fuzz_run {} $seconds \"\$FUZZ_DIR\" build/book build-fuzz/fuzz" || status=1
echo "corpora, logs and crashing inputs: $FUZZ_DIR/TARGET/"
exit $status
