#!/usr/bin/env bash
# SDL appears only under src/host.
set -euo pipefail
if grep -rlE '#include *[<"]SDL' src --include='*.cpp' --include='*.h' | grep -v '^src/host/'; then
  echo "SDL is used outside src/host" >&2
  exit 1
fi
