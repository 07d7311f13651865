#!/usr/bin/env bash
# Makes the Debian package tintamo_VERSION_amd64.deb from `cmake --install`
# of a Release build: dependencies computed from the binaries with
# dpkg-shlibdeps, plus the data packages the program reads at run time.
# Usage: scripts/package.sh [OUT_DIR]   (default: the current directory)
# BUILD_DIR chooses the build tree (default build-package).
set -euo pipefail
out_dir=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh
build_dir=$(realpath -m "${BUILD_DIR:-build-package}")

# Debian's hardening flags (stack protector, fortify, relro, bind-now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTAMO_BENCHMARKS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" --target tintamo tintamo-tool book desktop-files

version=$(sed -n 's/^project(tintamo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The staging tree stands where dpkg-shlibdeps expects a package's files.
stage=$work/src/debian/tintamo
DESTDIR=$stage cmake --install "$build_dir" --strip >/dev/null

# Debian's own files: the copyright, the changelog, compressed manual pages.
doc=$stage/usr/share/doc/tintamo
install -m 644 packaging/copyright "$doc/copyright"
gzip -9n <packaging/changelog >"$doc/changelog.gz"
gzip -9n "$stage"/usr/share/man/man1/*.1
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/usr/bin/*
# As Debian's own packages strip them: no comments or notes either.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage"/usr/bin/*

# Libraries as dpkg-shlibdeps finds them in the binaries (it knows the
# package's tree by its DEBIAN directory).
mkdir -p "$stage/DEBIAN"
printf 'Source: tintamo\n\nPackage: tintamo\nArchitecture: any\n' >"$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O -edebian/tintamo/usr/bin/tintamo -edebian/tintamo/usr/bin/tintamo-tool |
  sed -n 's/^shlibs:Depends=//p')

(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2) >"$stage/DEBIAN/md5sums"
{
  echo "Package: tintamo"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: Tintamo developers <maintainers@tintamo.example.org>"
  echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
  # xdg-open shows printouts; lp prints them with --printer lp.
  echo "Depends: $shlibs"
  echo "Recommends: xdg-utils"
  echo "Suggests: cups-client"
  echo "Section: education"
  echo "Priority: optional"
  echo "Homepage: https://tintamo.example.org/"
  sed -n '/^Description:/,$p' packaging/description
} >"$stage/DEBIAN/control"

deb=$out_dir/tintamo_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
