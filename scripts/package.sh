#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package tintamo_VERSION_ARCH.deb with dpkg-buildpackage
# from the source package in debian/ (debhelper, dh's CMake support).
# The sources are copied into a folder of their own and built there, so
# that nothing is written beside this tree; the package is the same
# whatever that folder is (SOURCE_DATE_EPOCH from debian/changelog, build
# paths mapped away by Debian's flags).
# Usage: scripts/package.sh [OUT_DIR]   (default: the current directory)
# BUILD_DIR chooses the folder of the copy (default: a temporary one,
# removed afterwards); JOBS the number of parallel jobs. SOURCE=1 also
# leaves the source package (tintamo_VERSION.dsc and .tar.xz) in OUT_DIR.
set -euo pipefail
out_dir=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."
PACKAGE=1 scripts/install-deps.sh

if [ -n "${BUILD_DIR:-}" ]; then
  work=$(realpath -m "$BUILD_DIR")
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
src=$work/tintamo-$version
mkdir -p "$src"
# The files of the tree as git knows them (committed or not, but never
# build trees or ignored files); without git, the tree less its builds.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done | tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi

if [ "${SOURCE:-0}" = 1 ]; then
  (cd "$work" && dpkg-source -b "tintamo-$version" >/dev/null)
  cp "$work/tintamo_$version.dsc" "$work/tintamo_$version.tar.xz" "$out_dir/"
fi
(cd "$src" && dpkg-buildpackage -b --no-sign -j"${JOBS:-auto}" >"$work/build.log" 2>&1) || {
  tail -40 "$work/build.log" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
deb=tintamo_${version}_$arch.deb
cp "$work/$deb" "$out_dir/$deb"
echo "$out_dir/$deb"
