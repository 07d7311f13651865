#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own texts (setup's screens, the questions, the bar's labels,
# the calendar) in each language of the book: lang/<code>/messages.msg, made
# from that language's catalogue po/<code>.po in the language's code page.
# A letter the code page lacks, a changed placeholder or a text longer than
# its room on the screen fails the build.
set -euo pipefail
[ -d "$SRC/lang" ] || exit 0
po=${PO_DIR:-$SRC/../po}
for dir in "$SRC"/lang/*/; do
  code=$(basename "$dir")
  out="$OUT/lang/$code"
  if [ ! -f "$po/$code.po" ]; then
    echo "book: no catalogue $po/$code.po for the language $code; its program texts stay English" >&2
    continue
  fi
  page=$(tr -d '\r\n' <"$out/codepage.txt")
  label=()
  [ -f "$out/zelvan7n.fnt" ] && label=(--label-font "$out/zelvan7n.fnt")
  "$TOOL" messages build --po "$po/$code.po" --codepage "$page" --font "$out/zelvan7.fnt" "${label[@]}" \
    --out "$out/messages.msg"
done
