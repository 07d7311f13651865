#!/usr/bin/env bash
# The Debian package: built with scripts/package.sh, its metadata and file
# list checked, lintian without errors, installed with apt, the installed
# program run once under the script host, and removed again.
set -euo pipefail
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
apt_get() { DEBIAN_FRONTEND=noninteractive $SUDO apt-get "$@"; }
dpkg-query -W -f='${Status}' lintian 2>/dev/null | grep -q 'install ok installed' ||
  apt_get install -y -qq --no-install-recommends lintian

work=$(mktemp -d)
trap 'apt_get remove -y -qq tintamo >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
deb=$(scripts/package.sh "$work" | tail -1)
version=$(sed -n 's/^project(tintamo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(basename "$deb")" = "tintamo_${version}_amd64.deb" ] || { echo "package named $deb" >&2; exit 1; }

fail() { echo "package: $*" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = tintamo ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "xdg-utils should be recommended"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libsdl2-2.0-0 libcairo2 libpng16-16 librsvg2-2 libfreetype6; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tintamo ./usr/bin/tintamo-tool ./usr/share/tintamo/book/kidsbook.txt \
  ./usr/share/tintamo/book/parm.dat ./usr/share/applications/org.tintamo.Tintamo.desktop \
  ./usr/share/icons/hicolor/scalable/apps/org.tintamo.Tintamo.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.tintamo.Tintamo.png \
  ./usr/share/metainfo/org.tintamo.Tintamo.metainfo.xml ./usr/share/man/man1/tintamo.1.gz \
  ./usr/share/man/man1/tintamo-tool.1.gz ./usr/share/doc/tintamo/copyright \
  ./usr/share/doc/tintamo/changelog.gz ./usr/share/doc/tintamo/README.md; do
  grep -qx "$path" <<<"$files" || fail "no $path in the package"
done
if grep -E 'CMakeFiles|cmake_install|/\.[^/]+$' <<<"$files"; then fail "build files in the package"; fi

lintian --fail-on error "$deb"

apt_get install -y -qq "$deb" >/dev/null
run=$(mktemp -d -p "$work")
cd "$run"
printf 'wait 30\nkey Enter\nwait 20\nkey Enter\nwait 60\nscreenshot first.png\nquit\n' >first.txt
HOME=$run/home tintamo --host script --script first.txt --out out
[ -s out/first.png ] || fail "the installed program made no screenshot"
[ -f home/.local/share/tintamo/book/kidsbook.txt ] || fail "no copy of the book in the user's data directory"
cd - >/dev/null
apt_get remove -y -qq tintamo >/dev/null
for gone in /usr/bin/tintamo /usr/share/tintamo /usr/share/applications/org.tintamo.Tintamo.desktop; do
  [ ! -e "$gone" ] || fail "$gone is left after removal"
done
echo "package: $(basename "$deb") built, checked, installed, run and removed"
