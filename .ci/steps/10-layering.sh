#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SDL appears only in the window host, src/host/window.
set -euo pipefail
if grep -rlE '#include *[<"]SDL' src --include='*.cpp' --include='*.h' | grep -v '^src/host/window/'; then
  echo "SDL is used outside src/host/window" >&2
  exit 1
fi
