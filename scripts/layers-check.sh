#!/usr/bin/env bash
# Checks the layer rules of the source tree: engine/ includes nothing of game/
# or platform/, only engine/sdl/ includes SDL, and the folders of game/ include
# each other without a cycle (a shared type moves down to the folder both use).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

if grep -rnE '#include "(game|platform)/' engine; then
  echo "engine/ must not include game/ or platform/" >&2
  status=1
fi
if grep -rnE '#include [<"]SDL' engine game platform app tools --include='*.cpp' --include='*.h' | grep -v '^engine/sdl/'; then
  echo "only engine/sdl/ may include SDL" >&2
  status=1
fi

# One "from to" pair per include between two folders of game/ (files at the top count as "top").
edges="$(grep -rnoE '#include "game/[A-Za-z0-9_]+[/.]' game --include='*.cpp' --include='*.h' |
  awk -F: '{
    n = split($1, p, "/"); from = (n > 2) ? p[2] : "top"
    inc = $3; sub(/^#include "game\//, "", inc)
    to = (inc ~ /\.$/) ? "top" : substr(inc, 1, length(inc) - 1)
    if (from != to) print from, to
  }' | sort -u)"
loops="$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null || true)"
if [ -n "$loops" ]; then
  echo "include cycle between folders of game/:" >&2
  printf '%s\n' "$loops" | sed 's/^tsort: /  /' >&2
  status=1
fi
exit $status
