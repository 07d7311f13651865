#!/usr/bin/env bash
# The layers' include rules, read from the code:
# - the emulated machine (src/platform/machine) includes only its own headers;
# - the program's folders include only the platform's public headers (those
#   directly in src/platform), never its machine, hosting or internal
#   headers, and nothing of the hosts (src/host).
set -euo pipefail
cd "$(dirname "$0")/../.."
program="shell resources picture graphics colouring screen input demo print setup sound"
failed=0

sources() { find "$@" -name '*.cpp' -o -name '*.h'; }

machine=$(sources src/platform/machine | xargs grep -nE '^\s*#\s*include\s*"' |
  grep -vE '#\s*include\s*"platform/machine/[^"/]+"' || true)
if [ -n "$machine" ]; then
  echo "src/platform/machine includes headers from outside itself:" >&2
  echo "$machine" >&2
  failed=1
fi

dirs=()
for d in $program; do dirs+=("src/$d"); done
layered=$(sources "${dirs[@]}" | xargs grep -nE '^\s*#\s*include\s*"(platform|host)/' |
  grep -vE '#\s*include\s*"platform/[^"/]+"' || true)
if [ -n "$layered" ]; then
  echo "the program includes platform headers that are not public, or host headers:" >&2
  echo "$layered" >&2
  failed=1
fi

[ "$failed" -eq 0 ] && echo "include rules: machine and program headers keep to their layers"
exit "$failed"
