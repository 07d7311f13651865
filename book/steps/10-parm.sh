#!/usr/bin/env bash
# The book's setup record, parm.dat (57 bytes, little-endian words): the
# first-run marker with display Automatic; printer profile 1 on entry 28,
# "Virtual printer (PDF), Epson 9-pin", on port LPT1:, so that Print makes a
# printout on a first start; picture only, January 2027, input Automatic,
# the banner "Happy Birthday!" padded with zeros to 37 bytes, large banner,
# colour 0.
set -euo pipefail
{
  printf '\200\000\001\000\034\000\000\000\000\000\001\000\353\007\000\000'
  printf 'Happy Birthday!'
  head -c 22 /dev/zero
  printf '\000\000\000\000'
} > "$OUT/parm.dat"
