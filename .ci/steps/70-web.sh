#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build: the site built with Debian's emscripten, then the page
# tested in headless Chromium (puppeteer-core from the lock file) against the
# script host of the native build.
set -euo pipefail
WEB=1 scripts/install-deps.sh
scripts/build-web.sh
# The same sources give the same site, wherever it is built: a second build
# in another directory (about 30 s at four jobs) matches the first file for
# file, so a rebuild brings visitors no new service worker.
second=$(mktemp -d)
trap 'rm -rf "$second"' EXIT
BUILD_WEB_DIR="$second/build-web" scripts/build-web.sh >/dev/null
diff -r build-web/site "$second/build-web/site"
echo "web: a second build in $second gives the same site"
cd tests/web
npm ci --no-audit --no-fund
# One file at a time (node 18 has no --test-concurrency): the tests time
# their steps in real time and want the machine to themselves.
for t in *.test.mjs; do node --test "$t"; done
