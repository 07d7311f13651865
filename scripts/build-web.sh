#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web site into BUILD_WEB_DIR (default build-web/site): the program
# as WebAssembly (Debian's emscripten), its page, the default book as
# preloaded data, the manifest, icons and service worker. The book and the
# icon's PNGs come from the native build (BUILD_DIR, default build/): only
# they are built there, with the book tool they need.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
web_dir=${BUILD_WEB_DIR:-build-web}
icons="desktop/icons/256x256/org.tintamo.Tintamo.png desktop/icons/512x512/org.tintamo.Tintamo.png"
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
# shellcheck disable=SC2086 # the icons are a list of words
cmake --build "$build_dir" --target book $icons -j"${JOBS:-$(nproc)}" >/dev/null
# emscripten's optimiser needs acorn, which Debian keeps under /usr/share/nodejs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$web_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTAMO_WERROR=ON \
  -DTINTAMO_NATIVE_BUILD="$(cd "$build_dir" && pwd)" >/dev/null
cmake --build "$web_dir" -j"${JOBS:-$(nproc)}"
echo "site: $web_dir/site (scripts/serve-web.sh serves it)"
