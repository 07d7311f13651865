#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The book's setup record, parm.dat (57 bytes, little-endian words): the
# first-run marker with display Automatic; the printer named below, on port
# LPT1:, so that Print makes a printout on a first start; picture only,
# January 2027, input Automatic, the banner "Happy Birthday!" padded with
# zeros to 37 bytes, large banner, colour 0.
# The record holds the printer as its line of printers.txt (counted from 0)
# and its profile letter's number; both are looked up here by the printer's
# name, so a line added above it keeps the default.
set -euo pipefail
default_printer="Virtual printer (PDF), Epson 9-pin"

# "LINE PROFILE" of the named printer, read as the setup program reads the
# list: the profile letter in either case, one separator, blanks before the
# name skipped, CR LF or LF line ends, "^" ends the list; only its first 109
# printers are kept.
found=$(awk -v name="$default_printer" '
  { sub(/\r$/, "") }
  /\^/ { $0 = substr($0, 1, index($0, "^") - 1); last = 1 }
  {
    text = substr($0, 3)
    sub(/^ +/, "", text)
    if (text == name && NR <= 109) { print NR - 1, index("ABCDEFGHIJKLMNOPQRSTUVWXYZ", toupper(substr($0, 1, 1))); exit }
  }
  last { exit }
' "$SRC/files/printers.txt")
if [ -z "$found" ]; then
  echo "10-parm.sh: no printer \"$default_printer\" among the first 109 of $SRC/files/printers.txt" >&2
  exit 1
fi
read -r line profile <<<"$found"
if [ "$profile" -lt 1 ] || [ "$profile" -gt 10 ]; then
  echo "10-parm.sh: \"$default_printer\" has no profile letter from A to J" >&2
  exit 1
fi

# A little-endian word as two printf escapes.
word() { printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8)); }
{
  # shellcheck disable=SC2059 # the format is the record's bytes as escapes
  printf "\200\000$(word "$profile")$(word "$line")\000\000\000\000\001\000\353\007\000\000"
  printf 'Happy Birthday!'
  head -c 22 /dev/zero
  printf '\000\000\000\000'
} >"$OUT/parm.dat"
