#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the demonstrations of the default book by driving the program
# itself: each book/demo/scripts/NAME.txt is run on a fresh copy of the
# built book with /RECORD, between F4 and F5, and the program's own
# recording demo/NAME.dem is copied into book/demo/. Each one is then played
# back in another fresh copy with /DEMO, and screenshots of the end of both
# runs are left in OUT (default build/demo-check) to compare.
#
# Usage: book/record-demos.sh [BUILD_DIR [OUT]] [NAME...]
#
# The scripts use the script host's commands and, besides:
#   picture N           turn to picture N of the list (0 is the first)
#   record / stop       F4 / F5
#   glide X Y           move the pointer there in steps a tick apart
#   fill X Y            glide there and click
#   colour C R          glide to palette cell C (0-7), row R (0-1) and click
#   pause T             wait so that the playback waits T ticks
#   label X1 Y1 X2 Y2 "TEXT" T
#                       F7, drag a box from X1 Y1 to X2 Y2, type TEXT
#                       ("\n" a new line), Esc, show it for T playback ticks,
#                       click to take it away
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
out=${2:-$build/demo-check}
shift $(( $# > 2 ? 2 : $# )) || true
program=$build/bin/tintamo
[ -x "$program" ] || { echo "record-demos: $program is missing; build first" >&2; exit 1; }
[ -d "$build/book" ] || { echo "record-demos: $build/book is missing; build first" >&2; exit 1; }
mkdir -p "$out"

# The built book, ready to run: no first-run mark (MCGA display), the given
# options, no demonstrations yet.
fresh_book() {
  local dir=$1 options=$2
  rm -rf "$dir"
  cp -r "$build/book" "$dir"
  rm -rf "$dir/CMakeFiles" "$dir/cmake_install.cmake" "$dir/demo"
  mkdir -p "$dir/demo"
  printf '\004\000' | dd of="$dir/parm.dat" bs=1 seek=0 count=2 conv=notrunc status=none
  printf "$options" > "$dir/options.txt"
}

# The title pages, then the drawing screen with the pointer in the middle.
start='wait 5
key Enter
wait 5
key Enter
wait 150
move 160 100
wait 2
'

expand() {
  awk -v px=160 -v py=100 '
    function abs(v) { return v < 0 ? -v : v }
    function glide(x, y,   n, i, d) {
      d = abs(x - px)
      if (abs(y - py) > d) d = abs(y - py)
      n = int(d / 8) + 1
      for (i = 1; i <= n; i++) printf "move %d %d\nwait 1\n", px + (x - px) * i / n, py + (y - py) * i / n
      px = x; py = y
    }
    function click(x, y) { glide(x, y); print "press\nwait 2\nrelease\nwait 6" }
    $1 == "picture" { for (i = 0; i < $2; i++) print "key .\nwait 30"; next }
    $1 == "record" { print "key F4\nwait 3"; next }
    $1 == "stop" { print "wait 6\nkey F5\nwait 3"; next }
    $1 == "glide" { glide($2, $3); next }
    $1 == "fill" { click($2, $3); next }
    $1 == "colour" { click(112 + 18 * $2, 175 + 13 * $3); next }
    $1 == "pause" { print "wait " 3 * $2; next }
    $1 == "label" {
      text = $0; sub(/^[^"]*"/, "", text); sub(/"[^"]*$/, "", text)
      show = $NF
      print "key F7\nwait 2"; glide($2, $3); print "press\nwait 1"; glide($4, $5); print "release\nwait 2"
      print "type \"" text "\"\nwait 2\nkey Esc\nwait " 3 * show
      print "press\nwait 1\nrelease\nwait 6"
      next
    }
    { print }
  ' "$1"
}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for s in "$here"/demo/scripts/*.txt; do names+=("$(basename "$s" .txt)"); done
fi

for name in "${names[@]}"; do
  script=$here/demo/scripts/$name.txt
  [ -f "$script" ] || { echo "record-demos: no script $script" >&2; exit 1; }
  work=$out/$name
  rm -rf "$work"; mkdir -p "$work"
  { printf '%s' "$start"; expand "$script"; printf 'wait 6\nscreenshot %s-live.png\n' "$name"; } > "$work/record.txt"
  fresh_book "$work/book" '/RECORD\r\n/END\r\n'
  "$program" --book "$work/book" --host script --script "$work/record.txt" --out "$work" >/dev/null
  [ -s "$work/book/demo/$name.dem" ] || { echo "record-demos: $name made no recording" >&2; exit 1; }
  cp "$work/book/demo/$name.dem" "$here/demo/$name.dem"
  cp "$work/$name-live.png" "$out/"

  # Played back in a fresh book: /DEMO plays it as soon as its picture is shown.
  picture=$(awk '$1 == "picture" { print $2 }' "$script")
  {
    printf 'wait 5\nkey Enter\nwait 5\nkey Enter\nwait 60\n'
    for ((i = 0; i < ${picture:-0}; i++)); do printf 'key .\nwait 30\n'; done
    printf 'key F6\nwait 3000\nscreenshot %s-played.png\n' "$name"
  } > "$work/play.txt"
  fresh_book "$work/play-book" '/DEMO\r\n/END\r\n'
  cp "$here/demo/$name.dem" "$work/play-book/demo/"
  "$program" --book "$work/play-book" --host script --script "$work/play.txt" --out "$work" >/dev/null
  cp "$work/$name-played.png" "$out/"
  echo "$name: $(( $(stat -c %s "$here/demo/$name.dem") / 2 )) words; $out/$name-live.png and $name-played.png"
done
