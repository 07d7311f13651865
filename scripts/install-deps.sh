#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need: as
# root with apt-get, otherwise through sudo; without sudo it names the
# packages to install and fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev libjpeg-dev libcairo2-dev libfreetype-dev librsvg2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xdotool
  # The colour printout's check turns its PDF into pictures (pdftoppm).
  poppler-utils
  clang-format
  # The include-layer check (scripts/layers.py) and its test.
  python3
  # The lint step of CI (.ci/steps/21-tidy.sh).
  clang-tidy
  # Installing: the icon's PNG sizes (rsvg-convert), manual pages from --help
  help2man librsvg2-bin
  # The message catalogues (po/): xgettext, msgfmt, msgmerge; the desktop
  # entry and metadata translated with msgfmt --desktop and --xml; the tool
  # reads catalogues for the program's own texts with gettext's PO library.
  gettext libgettextpo-dev
  # The installed desktop entry's and metadata's validators (tests/install).
  desktop-file-utils appstream
)
# The Debian package (scripts/package.sh) and its CI step: debhelper, lintian,
# and mmdebstrap for the throwaway root it is installed in; when PACKAGE=1.
if [ "${PACKAGE:-0}" = 1 ]; then
  packages+=(debhelper lintian mmdebstrap)
fi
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
[ ${#missing[@]} -gt 0 ] || exit 0
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: please install these Debian packages as root (apt-get install ${missing[*]}), then run this again" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
