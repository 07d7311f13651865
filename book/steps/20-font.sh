#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen font zelvan7.fnt, kept in book/font/ (made once from DejaVu Sans
# by book/font/make-font.sh, so that the screen looks the same whatever fonts
# and FreeType the building machine has), and a preview of it beside the book
# (PREVIEWS, default ../previews). Each language the book's sources have
# (book/lang/CODE/) gets the font of its code page in lang/CODE/, and the
# tighter font of the bar's labels (zelvan7n.fnt: the same glyphs one pixel
# closer), whose words are longer than the English ones.
set -euo pipefail
previews=${PREVIEWS:-$(dirname "$OUT")/previews}
cp "$SRC/font/zelvan7.fnt" "$OUT/zelvan7.fnt"
mkdir -p "$previews"
"$TOOL" font show "$OUT/zelvan7.fnt" "$previews/zelvan7.png"
for pair in de:850 fr:850 es:850 it:850 pt:850 pl:852 ru:866; do
  code=${pair%%:*} page=${pair##*:}
  [ -d "$SRC/lang/$code" ] || continue
  mkdir -p "$OUT/lang/$code"
  cp "$SRC/font/cp$page/zelvan7.fnt" "$OUT/lang/$code/zelvan7.fnt"
  cp "$SRC/font/cp$page/zelvan7n.fnt" "$OUT/lang/$code/zelvan7n.fnt"
  [ -f "$previews/zelvan7-$page.png" ] || "$TOOL" font show "$SRC/font/cp$page/zelvan7.fnt" "$previews/zelvan7-$page.png"
done
