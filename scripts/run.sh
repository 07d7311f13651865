#!/usr/bin/env bash
# Installs what is missing, builds, and starts the colouring book in a window
# on the user's own copy of the default book (made on first start).
# Arguments are passed to the program (for example --machine ega).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/tintamo "$@"
