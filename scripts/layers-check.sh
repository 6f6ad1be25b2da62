#!/usr/bin/env bash
# Checks the layer rules of the source tree:
# - engine/ includes nothing of game/ or platform/, and only engine/sdl/ includes SDL;
# - game/framework/ is the bottom of game/: it includes no other folder of it;
# - no other folder of game/ includes the registration list at the top of game/;
# - the folders of game/ include each other without a new cycle (a shared type
#   moves down to the folder both use). The cycles that stand today are listed
#   below, each by the include that closes it; remove a line once it is broken.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

standing_cycles=(
  "board balls"      # the board state holds balls, the balls ask the board
  "data startup"     # the player data hub calls the game server and the controller
  "data tutorial"    # the hub's guide progress opens the guide overlay
  "board data"       # the board controller reads the player's records and previews
  "board startup"    # the board controller asks the controller and the launch
)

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

if bad="$(printf '%s\n' "$edges" | grep -E '^framework ')"; then
  echo "game/framework/ is the bottom of game/ and includes no other folder of it:" >&2
  printf '  %s\n' "$bad" >&2
  status=1
fi
if bad="$(printf '%s\n' "$edges" | grep -E ' top$' | grep -vE '^top ')"; then
  echo "only the top of game/ includes its registration list:" >&2
  printf '  %s\n' "$bad" >&2
  status=1
fi

checked="$(printf '%s\n' "$edges" | grep -vxF -f <(printf '%s\n' "${standing_cycles[@]}") || true)"
loops="$(printf '%s\n' "$checked" | tsort 2>&1 >/dev/null || true)"
if [ -n "$loops" ]; then
  echo "include cycle between folders of game/:" >&2
  printf '%s\n' "$loops" | sed 's/^tsort: /  /' >&2
  status=1
fi
exit $status
