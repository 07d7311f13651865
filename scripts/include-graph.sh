#!/usr/bin/env bash
# Prints the include graph between the folders of src/, read from the
# #include "..." lines: each edge "from -> to (N includes)", then the pairs of
# folders that include each other both ways, then their count.
#   scripts/include-graph.sh            the folder graph and the two-way pairs
#   scripts/include-graph.sh --files A B  which files of folder A include which headers of B
# A file's folder is its directory under src/, so src/platform/machine is a
# folder of its own, apart from src/platform.
set -euo pipefail
cd "$(dirname "$0")/../src"

# "file folder included-folder included-path" for every project include in src/.
edges() {
  grep -rE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's|^\./||; s|:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*$| \1|' |
    awk '{
      from = $1; sub(/\/[^\/]*$/, "", from)
      to = $2
      if (to !~ /\//) { to = from } else { sub(/\/[^\/]*$/, "", to) }
      print $1, from, to, $2
    }'
}

if [ "${1:-}" = "--files" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --files FROM TO" >&2; exit 2; }
  edges | awk -v a="$2" -v b="$3" '$2 == a && $3 == b { print $1 ": " $4 }' | sort
  exit 0
fi

echo "# folder -> folder (number of #include lines)"
edges | awk '$2 != $3 { print $2, $3 }' | sort | uniq -c | awk '{ printf "%-18s -> %-18s (%d)\n", $2, $3, $1 }'
echo
echo "# folders that include each other both ways"
edges | awk '$2 != $3 { print $2, $3 }' | sort -u |
  awk '{ seen[$1 " " $2] = 1 } END {
    for (e in seen) { split(e, p, " "); if (p[1] < p[2] && ((p[2] " " p[1]) in seen)) print p[1] " <-> " p[2] }
  }' | sort >/tmp/include-graph.$$
cat /tmp/include-graph.$$
echo "two-way pairs: $(wc -l </tmp/include-graph.$$)"
rm -f /tmp/include-graph.$$
