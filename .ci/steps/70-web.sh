#!/usr/bin/env bash
# The web build: the site built with Debian's emscripten, then the page
# tested in headless Chromium (puppeteer-core from the lock file) against the
# script host of the native build.
set -euo pipefail
WEB=1 scripts/install-deps.sh
scripts/build-web.sh
cd tests/web
npm ci --no-audit --no-fund
# One file at a time (node 18 has no --test-concurrency): the tests time
# their steps in real time and want the machine to themselves.
for t in *.test.mjs; do node --test "$t"; done
