#!/usr/bin/env bash
# The Debian package: built twice by scripts/package.sh in two different
# folders and compared byte for byte, its metadata and file list checked,
# lintian clean on it and on the source package, then installed with its dependencies into a throwaway root
# made by mmdebstrap from this machine's Debian sources (the machine's own
# dpkg database is never touched), run there headless with no display, from
# a book directory and on the user's copy, and removed again.
set -euo pipefail
cd "$(dirname "$0")/../.."
PACKAGE=1 scripts/install-deps.sh
fail() {
  echo "package: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/one" "$work/two"

# Two builds in folders of different names and depths.
start=$SECONDS
deb=$(SOURCE=1 BUILD_DIR=$work/build-one scripts/package.sh "$work/one" | tail -1)
again=$(BUILD_DIR=$work/elsewhere/deeper/build-two scripts/package.sh "$work/two" | tail -1)
echo "package: two builds in $((SECONDS - start)) s"
cmp "$deb" "$again" || fail "two builds of the same sources differ ($deb, $again)"
rm -rf "$work/build-one" "$work/elsewhere"

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "$(basename "$deb")" = "tintamo_${version}_amd64.deb" ] || fail "package named $deb"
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
  ./usr/share/doc/tintamo/changelog.gz ./usr/share/doc/tintamo/README.md \
  ./usr/share/locale/de/LC_MESSAGES/tintamo.mo ./usr/share/locale/ru/LC_MESSAGES/tintamo.mo; do
  grep -qx "$path" <<<"$files" || fail "no $path in the package"
done
if grep -E 'CMakeFiles|cmake_install|/\.[^/]+$' <<<"$files"; then fail "build files in the package"; fi

lintian --fail-on error,warning "$deb" "$work/one/tintamo_$version.dsc"

# The throwaway root: Debian's essential packages, apt, and the package with
# what it depends on, from the Debian archive this machine uses.
suite=$(sed -n "s/^VERSION_CODENAME=//p" /etc/os-release)
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || sources=/etc/apt/sources.list
chmod 755 "$work" "$work/one"
chmod 644 "$deb"
cat >"$work/inside.sh" <<'EOF'
set -eu
fail() { echo "package (installed): $*" >&2; exit 1; }
[ "$(tintamo --version)" = "tintamo $1" ] || fail "tintamo --version"
# No display here: the script host needs none.
unset DISPLAY WAYLAND_DISPLAY
printf 'wait 30\nkey Enter\nwait 20\nkey Enter\nwait 60\nscreenshot first.png\nquit\n' >/tmp/first.txt
# From a book directory: that book is coloured, no copy is made.
cp -r /usr/share/tintamo/book /tmp/mybook
(cd /tmp/mybook && HOME=/tmp/home tintamo --host script --script /tmp/first.txt --out /tmp/out-book)
[ -s /tmp/out-book/first.png ] || fail "no screenshot from the book directory"
[ ! -e /tmp/home/.local/share/tintamo ] || fail "a copy of the book was made although the current directory is a book"
# Anywhere else: the user's own copy, made from the installed book.
mkdir /tmp/elsewhere
(cd /tmp/elsewhere && HOME=/tmp/home tintamo --host script --script /tmp/first.txt --out /tmp/out-copy)
[ -s /tmp/out-copy/first.png ] || fail "no screenshot on the user's copy"
[ -f /tmp/home/.local/share/tintamo/book/kidsbook.txt ] || fail "no copy of the book in the user's data directory"
# Inside the installed book: it is never written, the user's copy is coloured.
before=$(cd /usr/share/tintamo/book && find . -type f -exec md5sum {} + | sort -k2)
rm -rf /tmp/home
(cd /usr/share/tintamo/book && HOME=/tmp/home tintamo --host script --script /tmp/first.txt --out /tmp/out-inst)
[ -f /tmp/home/.local/share/tintamo/book/kidsbook.txt ] || fail "started in the installed book, no user's copy was made"
after=$(cd /usr/share/tintamo/book && find . -type f -exec md5sum {} + | sort -k2)
[ "$before" = "$after" ] || fail "the installed book was written"
# The window with no display: one line and status 2, at once.
status=0
timeout 20 tintamo >/tmp/nodisplay.out 2>&1 || status=$?
[ "$status" = 2 ] || fail "the window host without a display ended with status $status"
[ "$(wc -l </tmp/nodisplay.out)" -ge 1 ] || fail "the window host without a display said nothing"
tintamo-tool picture render /usr/share/tintamo/book/pictures/CAT.4pa /tmp/cat.png
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tintamo >/dev/null
for gone in /usr/bin/tintamo /usr/share/tintamo /usr/share/applications/org.tintamo.Tintamo.desktop; do
  [ ! -e "$gone" ] || fail "$gone is left after removal"
done
EOF
start=$SECONDS
mmdebstrap --quiet --mode=auto --variant=apt --include="$deb" \
  --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount \
  --customize-hook="copy-in $work/inside.sh /tmp" \
  --customize-hook="chroot \"\$1\" sh /tmp/inside.sh $version" \
  "$suite" "$work/root" "$sources"
echo "package: throwaway root made, installed, run and removed in $((SECONDS - start)) s"
echo "package: $(basename "$deb") built twice alike, checked, installed, run and removed"
