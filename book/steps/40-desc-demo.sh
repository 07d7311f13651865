#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The descriptions (desc/NAME.dsc) and the recorded demonstrations
# (demo/NAME.dem) of the pictures. demo/ is made even when empty, so that
# recordings made with /RECORD have a place to go.
set -euo pipefail
mkdir -p "$OUT/desc" "$OUT/demo"
for f in "$SRC"/desc/*.dsc; do
  [ -e "$f" ] && cp "$f" "$OUT/desc/"
done
for f in "$SRC"/demo/*.dem; do
  [ -e "$f" ] && cp "$f" "$OUT/demo/"
done
true
