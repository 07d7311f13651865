#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libjpeg-dev libcairo2-dev libfreetype-dev librsvg2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xdotool
  clang-format
  # The lint step of CI (.ci/steps/21-tidy.sh).
  clang-tidy
  # Installing: the icon's PNG sizes (rsvg-convert), manual pages from --help
  help2man librsvg2-bin
)
# Fuzzing (.ci/steps/40-fuzz.sh, scripts/fuzz.sh): clang with libFuzzer and
# the sanitizer runtimes; installed when FUZZ=1.
if [ "${FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The web build and its browser tests (.ci/steps/70-web.sh, scripts/build-web.sh):
# Debian's emscripten and chromium, and node with npm for puppeteer-core;
# installed when WEB=1. A node already on the PATH (with its npm) is kept.
if [ "${WEB:-0}" = 1 ]; then
  packages+=(emscripten chromium)
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
