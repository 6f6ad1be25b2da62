#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DBUBBLE_BUILD_TESTS=OFF -DBUBBLE_BUILD_BENCH=OFF
exec "$root/build/release/app/bubbleshooter" "$@"
