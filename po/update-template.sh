#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes po/tintamo.pot from the files in po/POTFILES and merges it into
# each po/LL.po. With --check, changes nothing and fails when the checked-in
# template lacks a text of the sources or holds one they no longer have.
set -euo pipefail
cd "$(dirname "$0")/.."
pot=$(mktemp)
trap 'rm -f "$pot" "$pot".*' EXIT
mapfile -t files < <(grep -v '^#' po/POTFILES)
code=() other=()
for f in "${files[@]}"; do
  case $f in
    *.cpp) code+=("$f") ;;
    *) other+=("$f") ;;
  esac
done
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrFormat:1 --keyword=TrCount:1,2 --keyword=N_ --keyword=Msg --keyword=MsgFormat --keyword=M_ --keyword=MC_:1c,2 \
  --flag=TrFormat:1:c-format --flag=TrCount:1:c-format --flag=TrCount:2:c-format --add-comments=TRANSLATORS: --package-name=tintamo \
  --msgid-bugs-address="the Tintamo translators" --no-wrap -o "$pot.code" "${code[@]}"
sed -i 's/charset=CHARSET/charset=UTF-8/' "$pot.code"
for f in "${other[@]}"; do
  case $f in
    *.desktop.in) xgettext --language=Desktop --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords --no-wrap -o "$pot.part" "$f" ;;
    *.metainfo.xml.in) xgettext --its=/usr/share/gettext/its/metainfo.its --no-wrap -o "$pot.part" "$f" ;;
    # One text a line, marked as such.
    *.js) xgettext --from-code=UTF-8 --language=JavaScript --keyword=tr --no-wrap -o "$pot.part" "$f" ;;
    # The page's elements marked data-tr.
    *.html) xgettext --from-code=UTF-8 --language=C --keyword=N_ --no-wrap -o "$pot.part" <(python3 po/page-texts.py extract "$f")
            sed -i "s|/dev/fd/[0-9]*|$f|g" "$pot.part" ;;
    *.txt) xgettext --language=C --keyword=N_ --no-wrap -o "$pot.part" <(sed -e 's/"/\\"/g' -e 's/.*/N_("&")/' "$f")
           sed -i "s|#: /dev/fd/[0-9]*|#: $f|" "$pot.part" ;;
  esac
  sed -i 's/charset=CHARSET/charset=UTF-8/' "$pot.part"
  msgcat --use-first --no-wrap -o "$pot.code" "$pot.code" "$pot.part"
done
# The creation date would change the file at every run.
sed -e '/^"POT-Creation-Date:/d' -e 's/charset=CHARSET/charset=UTF-8/' "$pot.code" >"$pot"
if [ "${1:-}" = --check ]; then
  diff -u <(grep -v '^#:' po/tintamo.pot) <(grep -v '^#:' "$pot") >&2 ||
    { echo "po/tintamo.pot is not the sources' template: run po/update-template.sh" >&2; exit 1; }
  exit 0
fi
cp "$pot" po/tintamo.pot
while read -r lang; do
  case $lang in '#'* | '') continue ;; esac
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --no-wrap "po/$lang.po" po/tintamo.pot
    msgattrib --no-obsolete --no-wrap -o "po/$lang.po" "po/$lang.po"
  else
    msginit --no-translator --no-wrap --locale="$lang" -i po/tintamo.pot -o "po/$lang.po"
  fi
done <po/LINGUAS
