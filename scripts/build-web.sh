#!/usr/bin/env bash
# Builds the web site into BUILD_WEB_DIR (default build-web/site): the program
# as WebAssembly (Debian's emscripten), its page, the default book as
# preloaded data, the manifest, icons and service worker. The book comes from
# the native build (BUILD_DIR, default build/), which is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
web_dir=${BUILD_WEB_DIR:-build-web}
# The native build makes the book the site carries and the icon's PNGs.
if [ ! -f "$build_dir/build.ninja" ]; then
  scripts/build.sh >/dev/null
fi
cmake --build "$build_dir" --target book desktop-files -j"${JOBS:-$(nproc)}" >/dev/null
# emscripten's optimiser needs acorn, which Debian keeps under /usr/share/nodejs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$web_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTAMO_WERROR=ON \
  -DTINTAMO_NATIVE_BUILD="$PWD/$build_dir" >/dev/null
cmake --build "$web_dir" -j"${JOBS:-$(nproc)}"
echo "site: $web_dir/site (scripts/serve-web.sh serves it)"
