#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the include graph between the folders of src/, read from the
# #include lines in both forms and resolved as the compiler does: each edge
# "from -> to (N includes)", then the pairs of folders that include each
# other both ways, then their count.
#   scripts/include-graph.sh              the folder graph and the two-way pairs
#   scripts/include-graph.sh --files A B  which files of folder A include which headers of B
# A file's folder is its directory under src/, so src/platform/machine is a
# folder of its own, apart from src/platform. What may include what is in
# src/layers.txt, checked by scripts/layers.py check.
set -euo pipefail
here="$(dirname "$0")"
if [ "${1:-}" = "--files" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --files FROM TO" >&2; exit 2; }
  exec python3 "$here/layers.py" files "$2" "$3"
fi
exec python3 "$here/layers.py" graph
