#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the built site (build-web/site) on localhost and prints its address.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${BUILD_WEB_DIR:-build-web}/site
port=${PORT:-8080}
[ -f "$site/index.html" ] || { echo "no site in $site: run scripts/build-web.sh" >&2; exit 1; }
echo "Tintamo: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
