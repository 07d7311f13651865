#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vga.dat: the 256 colours of the MCGA mode, plain colours and their blends;
# a swatch of it and a sheet of the icons and pointers beside the book.
set -euo pipefail
previews=${PREVIEWS:-$(dirname "$OUT")/previews}
"$TOOL" palette build "$OUT/vga.dat"
mkdir -p "$previews"
"$TOOL" palette show "$OUT/vga.dat" "$previews/vga.png"
"$TOOL" icon show "$previews/icons.png"
