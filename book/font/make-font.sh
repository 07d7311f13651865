#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the faces kept in the repository again from DejaVu (Debian package
# fonts-dejavu-core): the screen font book/font/zelvan7.fnt (code page 437),
# its code page 850, 852 and 866 versions book/font/cpNNN/zelvan7.fnt, their
# tighter label fonts book/font/cpNNN/zelvan7n.fnt (the same glyphs one pixel
# closer), and
# the virtual printer's outline table src/vprinter/printer_face_outlines.cpp.
# Usage: book/font/make-font.sh [TOOL]   (TOOL default build/bin/tintamo-tool)
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${1:-build/bin/tintamo-tool}
dejavu=/usr/share/fonts/truetype/dejavu
for face in DejaVuSans.ttf DejaVuSansMono-Bold.ttf; do
  if [ ! -f "$dejavu/$face" ]; then
    echo "make-font.sh: $dejavu/$face is missing: install fonts-dejavu-core" >&2
    exit 1
  fi
done
"$tool" font build --size 9 --height 10 --baseline 8 "$dejavu/DejaVuSans.ttf" book/font/zelvan7.fnt
for page in 850 852 866; do
  mkdir -p "book/font/cp$page"
  "$tool" font build --size 9 --height 10 --baseline 8 --codepage "$page" "$dejavu/DejaVuSans.ttf" \
    "book/font/cp$page/zelvan7.fnt"
  "$tool" font tighten "book/font/cp$page/zelvan7.fnt" "book/font/cp$page/zelvan7n.fnt"
done
"$tool" printer-face "$dejavu/DejaVuSansMono-Bold.ttf" src/vprinter/printer_face_outlines.cpp --licence Bitstream-Vera \
  --codepage 850 --codepage 852 --codepage 866
