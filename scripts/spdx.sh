#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds the SPDX licence line to every source file that lacks one (C++, C,
# JavaScript, CSS, shell, CMake), in the comment form of its language, after
# a "#!" line where there is one. With --check it changes nothing, lists the
# files without the line and fails when there are any.
# Files whose licence is not the project's carry their own identifier.
#   scripts/spdx.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1

project_licence=GPL-3.0-or-later
# The outlines of DejaVu Sans Mono Bold, under the font's own licence.
declare -A own_licence=([src/vprinter/printer_face_outlines.cpp]=Bitstream-Vera)

comment_for() {
  case $1 in
    *.cpp | *.cc | *.c | *.h | *.js | *.mjs | *.js.in) echo '// %s' ;;
    *.css) echo '/* %s */' ;;
    *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | debian/rules) echo '# %s' ;;
    *) return 1 ;;
  esac
}

files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
  fi
}

missing=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  format=$(comment_for "$f") || continue
  head -n 5 "$f" | grep -q 'SPDX-License-Identifier:' && continue
  missing+=("$f")
  [ $check = 1 ] && continue
  # shellcheck disable=SC2059 # the format is the comment form
  line=$(printf "$format" "SPDX-License-Identifier: ${own_licence[$f]:-$project_licence}")
  if head -n 1 "$f" | grep -q '^#!'; then
    sed -i "1a $line" "$f"
  else
    sed -i "1i $line" "$f"
  fi
done < <(files)

if [ $check = 1 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'spdx: no SPDX-License-Identifier line in %s\n' "${missing[@]}" >&2
    echo "spdx: scripts/spdx.sh adds it" >&2
    exit 1
  fi
  echo "spdx: every source file names its licence"
else
  echo "spdx: added the licence line to ${#missing[@]} files"
fi
