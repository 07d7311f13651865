#!/usr/bin/env bash
# Packs the line art under book/pictures/ into the book's picture files,
# each in its own proportions on screen: an SVG that says it is "packed as
# a .4pa picture" becomes one, the others ".8pa" pictures.
# Every picture is checked strictly, so that a drawing with a leak, a speck
# or too many line crossings in a row fails the build.
set -euo pipefail
mkdir -p "$OUT/pictures"
for svg in "$SRC"/pictures/*.svg; do
  name=$(basename "$svg" .svg)
  if grep -q 'packed as a .4pa picture' "$svg"; then kind=4pa; else kind=8pa; fi
  out="$OUT/pictures/${name^^}.$kind"
  "$TOOL" picture pack "$svg" "$out" >/dev/null
  if ! report=$("$TOOL" picture check --strict "$out"); then
    echo "$report" >&2
    echo "book: $svg fails the picture check" >&2
    exit 1
  fi
done
