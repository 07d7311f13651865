#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the runnable book directory from the sources in book/.
# Usage: build-book.sh SOURCE_DIR OUT_DIR   (TOOL names tintamo-tool)
# Files under book/files/ are copied as they are; then every script under
# book/steps/ runs in name order with SRC, OUT and TOOL set, each making one
# kind of book file (pictures, font, palette, ...).
set -euo pipefail
export SRC=$1
export OUT=$2
export TOOL=${TOOL:?TOOL must name tintamo-tool}
# Made afresh each time, so that the book holds exactly what its sources
# make (no file a source no longer has, nothing an older build tree left).
rm -rf "${OUT:?}"
mkdir -p "$OUT"
if [ -d "$SRC/files" ]; then
  cp -r "$SRC/files/." "$OUT/"
fi
for step in "$SRC"/steps/*.sh; do
  [ -e "$step" ] || continue
  bash "$step"
done
