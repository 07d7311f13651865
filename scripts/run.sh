#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the colouring book in a window
# on the user's own copy of the default book (made on first start).
# Arguments are passed to the program (for example --machine ega). Only the
# program, the tool and the book are built; scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
TARGETS="tintamo tintamo-tool book" scripts/build.sh
exec "${BUILD_DIR:-build}/bin/tintamo" "$@"
