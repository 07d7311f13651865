#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every #include of src/, in either form, keeps to the layers of
# src/layers.txt: no folder includes a higher one or another folder's
# internal/, the emulated machine includes only itself, the program only the
# platform's public headers; and the guide shows the layers file as it is.
# The include roots come from the build's compile_commands.json when there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."
commands=${BUILD_DIR:-build}/compile_commands.json
if [ -f "$commands" ]; then
  exec python3 scripts/layers.py check --compile-commands "$commands"
fi
exec python3 scripts/layers.py check
