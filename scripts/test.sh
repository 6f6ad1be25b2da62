#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# an optimised build with warnings as errors, then an address + undefined
# sanitizer build of the tests (skip it with BUBBLE_NO_SANITIZE=1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="${BUBBLE_JOBS:-$(nproc)}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$root/scripts/format-check.sh"
"$root/scripts/layers-check.sh"

"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_WERROR=ON
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 300

if [ "${BUBBLE_NO_SANITIZE:-0}" != "1" ]; then
  "$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_WERROR=ON \
      -DBUBBLE_SANITIZE=ON -DBUBBLE_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" --timeout 600
fi
echo "All tests passed."
