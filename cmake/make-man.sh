#!/usr/bin/env bash
# Makes a manual page from a program's own --help and --version with
# help2man, so that the page says what the program says. SECTIONS.h2m adds
# what --help does not tell (FILES, EXAMPLES). For tintamo-tool the help of
# each command is added as a section of its own.
# Usage: make-man.sh PROGRAM NAME-LINE OUT.1 SECTIONS.h2m [COMMAND...]
set -euo pipefail
# The page is the English one, whatever language the build runs in.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8
program=$1
name=$2
out=$3
sections=$4
shift 4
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
