#!/usr/bin/env bash
# The screen font zelvan7.fnt, rendered from DejaVu Sans (see book/font/).
set -euo pipefail
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
"$TOOL" font build --size 10 --height 10 --baseline 8 "$font" "$OUT/zelvan7.fnt" >/dev/null
