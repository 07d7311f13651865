#!/usr/bin/env bash
# The screen font zelvan7.fnt, kept in book/font/ (made once from DejaVu Sans
# by book/font/make-font.sh, so that the screen looks the same whatever fonts
# and FreeType the building machine has), and a preview of it beside the book
# (PREVIEWS, default ../previews).
set -euo pipefail
previews=${PREVIEWS:-$(dirname "$OUT")/previews}
cp "$SRC/font/zelvan7.fnt" "$OUT/zelvan7.fnt"
mkdir -p "$previews"
"$TOOL" font show "$OUT/zelvan7.fnt" "$previews/zelvan7.png"
