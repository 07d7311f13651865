#!/usr/bin/env bash
# vga.dat: the 256 colours of the MCGA mode, plain colours and their blends.
set -euo pipefail
"$TOOL" palette build "$OUT/vga.dat"
