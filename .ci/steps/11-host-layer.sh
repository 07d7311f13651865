#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hosts' shared layer (keys, input, tones, clock) stays free of SDL,
# libpng and cairo, and uses nothing else of src/host, so that a host for
# another world (the browser) can build on it alone.
set -euo pipefail
layer="src/host/common/pc_keys src/host/common/pc_input src/host/common/tone_synth src/host/common/host_clock"
allowed='host/common/(pc_keys|pc_input|tone_synth|host_clock)\.h'
status=0
for stem in $layer; do
  for f in "$stem".h "$stem".cpp; do
    [ -f "$f" ] || continue
    if grep -nE '#include *[<"](SDL|png|cairo)' "$f"; then
      echo "$f: the shared host layer must not use SDL, libpng or cairo" >&2
      status=1
    fi
    if grep -nE '#include *"host/' "$f" | grep -vE "$allowed"; then
      echo "$f: the shared host layer may include only its own headers from src/host" >&2
      status=1
    fi
  done
done
exit $status
