#!/usr/bin/env bash
# The screen font zelvan7.fnt, rendered from DejaVu Sans (see book/font/),
# and a preview of it beside the book (PREVIEWS, default ../previews).
set -euo pipefail
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
previews=${PREVIEWS:-$(dirname "$OUT")/previews}
"$TOOL" font build --size 9 --height 10 --baseline 8 "$font" "$OUT/zelvan7.fnt" >/dev/null
mkdir -p "$previews"
"$TOOL" font show "$OUT/zelvan7.fnt" "$previews/zelvan7.png"
