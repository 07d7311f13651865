#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file follows the checked-in .clang-format.
set -euo pipefail
bad=$(git ls-files '*.cpp' '*.h' | while read -r f; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):" >&2
  echo "$bad" >&2
  exit 1
fi
echo "format: all files follow .clang-format"
