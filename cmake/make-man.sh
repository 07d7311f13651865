#!/usr/bin/env bash
# Makes a manual page from a program's own --help and --version with
# help2man, so that the page says what the program says. SECTIONS.h2m adds
# what --help does not tell (FILES, EXAMPLES). For tintamo-tool the help of
# each command is added as a section of its own.
# Usage: make-man.sh PROGRAM NAME-LINE OUT.1 SECTIONS.h2m [COMMAND...]
# With MAN_LANGUAGE=LL (and LOCALE_DIR, the catalogues' directory) the page
# is the translated one: the name line and --help in that language, the
# headings from the catalogue; the English-only sections are left out.
set -euo pipefail
# The English page is made in English, whatever language the build runs in.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8
program=$1
name=$2
out=$3
sections=$4
shift 4
language=${MAN_LANGUAGE:-}
if [ -n "$language" ]; then
  tr() { TEXTDOMAINDIR=$LOCALE_DIR LANGUAGE=$language gettext -d tintamo "$1"; }
  # help2man runs the program by its name: a wrapper of that name runs it in
  # the language (a locale that need not be installed; the messages fall
  # back to C.UTF-8 with the language list).
  wrap=$(mktemp -d)
  trap 'rm -rf "$wrap"' EXIT
  printf '#!/bin/sh\nLC_ALL=%s LANGUAGE=%s exec "%s" "$@"\n' "$language" "$language" "$program" \
    >"$wrap/$(basename "$program")"
  chmod +x "$wrap/$(basename "$program")"
  # help2man would encode the texts given on its command line twice: they
  # are put in afterwards, the name as roff (hyphens as \-).
  help2man --locale=C.UTF-8 --no-info --no-discard-stderr --name=@NAME@ --manual=@MANUAL@ --output="$out.part" \
    "$wrap/$(basename "$program")"
  translated=$(tr "$name" | sed -e 's/[\/&]/\\&/g' -e 's/-/\\\\-/g')
  sed -e "s/@NAME@/$translated/" -e "s/@MANUAL@/$(tr "User Commands")/" -e "s/^\.SH NAME\$/.SH \"$(tr NAME)\"/" \
    -e "s/^\.SH DESCRIPTION\$/.SH \"$(tr DESCRIPTION)\"/" "$out.part" >"$out"
  rm -f "$out.part"
  exit 0
fi
include=$(mktemp)
trap 'rm -f "$include"' EXIT
extra=(--include="$sections")
# roff: backslashes escaped, a leading dot or quote kept as text.
roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }
if [ $# -gt 0 ]; then
  {
    echo "[COMMANDS]"
    for command in "$@"; do
      # "font build" is given as "font/build".
      words=(${command//\// })
      echo ".SS ${words[*]}"
      echo ".nf"
      "$program" "${words[@]}" --help 2>&1 | roff
      echo ".fi"
    done
  } >"$include"
  extra+=(--include="$include")
fi
help2man --no-info --no-discard-stderr --name="$name" "${extra[@]}" --output="$out" "$program"
