#!/usr/bin/env bash
# The folders of src/ keep an order: no two folders include each other both
# ways, except the pairs below, which are the design (docs/architecture.md
# says why). A new two-way pair fails; scripts/include-graph.sh shows it.
set -euo pipefail
cd "$(dirname "$0")/../.."
allowed="platform <-> platform/internal"
pairs=$(scripts/include-graph.sh | sed -n '/both ways/,/^two-way pairs/p' | grep ' <-> ' || true)
unexpected=$(comm -23 <(echo "$pairs" | sed '/^$/d' | sort) <(echo "$allowed" | sort))
if [ -n "$unexpected" ]; then
  echo "folders that now include each other both ways:" >&2
  echo "$unexpected" >&2
  echo "see which files with: scripts/include-graph.sh --files A B" >&2
  exit 1
fi
echo "folder order: no new two-way includes ($(echo "$pairs" | sed '/^$/d' | wc -l) by design)"
