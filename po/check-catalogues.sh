#!/usr/bin/env bash
# Fails when po/tintamo.pot is not the sources' template, or when a
# language of po/LINGUAS leaves a text untranslated or fuzzy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash po/update-template.sh --check
status=0
while read -r lang; do
  case $lang in '#'* | '') continue ;; esac
  stats=$(msgfmt --check --statistics -o /dev/null "po/$lang.po" 2>&1)
  if grep -Eq 'untranslated|fuzzy' <<<"$stats" || ! grep -q 'translated message' <<<"$stats"; then
    echo "po/$lang.po: $stats" >&2
    status=1
  fi
  # Every text of the template is in the language's file.
  if msgcmp "po/$lang.po" po/tintamo.pot 2>/dev/null; then :; else
    echo "po/$lang.po lacks texts of po/tintamo.pot (run po/update-template.sh)" >&2
    status=1
  fi
done <po/LINGUAS
exit $status
