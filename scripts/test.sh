#!/usr/bin/env bash
# Installs what is missing, checks the format and the layers, builds everything
# and runs every test: the release build players get (warnings as errors), an
# optimised build of the tests with warnings as errors, then an address +
# undefined sanitizer build of the tests on shared libraries, so that its dozen
# programs do not each hold the whole game (skip it with BUBBLE_NO_SANITIZE=1).
# BUBBLE_JOBS caps the parallel compile and test jobs (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="${BUBBLE_JOBS:-$(nproc)}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$root/scripts/format-check.sh"
"$root/scripts/layers-check.sh"

# What scripts/play.sh builds, with warnings as errors: -O3 warns where -O2 does not.
"$root/scripts/build.sh" "$root/build/release-check" -DCMAKE_BUILD_TYPE=Release -DBUBBLE_WERROR=ON \
    -DBUBBLE_BUILD_TESTS=OFF -DBUBBLE_BUILD_BENCH=OFF

"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_WERROR=ON
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" --timeout 300

if [ "${BUBBLE_NO_SANITIZE:-0}" != "1" ]; then
  "$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_WERROR=ON \
      -DBUBBLE_SANITIZE=ON -DBUBBLE_SHARED_LIBS=ON -DBUBBLE_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" --timeout 600
fi
echo "All tests passed."
