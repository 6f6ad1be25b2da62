#!/usr/bin/env bash
# Window frame cost: starts the game in a window on an X display, waits for the
# home scene, then samples for a while the CPU of the game and of the display
# server and the game's resident memory, and prints one line of figures.
#
# Usage: tools/measure_window.sh [--display :N] [--seconds S] [--game PATH] [--renderer NAME]
#                                [--input FILE] [--settle S]
#   --display   the X display to use; when no server answers there, an Xvfb
#               (720 x 1280) is started on it for the run (default :97)
#   --seconds   how long to sample (default 30)
#   --game      the game executable (default build/release, else build/test)
#   --renderer  passed on as BUBBLE_RENDERER (opengl, opengles2, software...)
#   --input     scripted input the game plays (its --input), to reach a screen
#               first; tools/still_level.json answers the privacy question and
#               plays level 1's guided shot, leaving the level at rest
#   --settle    seconds to wait after the home scene before sampling (default 2)
# Needs: Xvfb (Debian package xvfb) when no display runs, xdpyinfo (x11-utils)
# to see whether one does. Not part of the test run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
display=":97"
seconds=30
game=""
renderer="${BUBBLE_RENDERER:-}"
input=""
settle=2
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --renderer) renderer="$2"; shift 2 ;;
    --input) input="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$game" ]; then
  for g in "$root/build/release/app/bubbleshooter" "$root/build/test/app/bubbleshooter"; do
    if [ -x "$g" ]; then game="$g"; break; fi
  done
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "no game executable: build it first (scripts/build.sh build/release) or pass --game" >&2
  exit 1
fi
missing=()
command -v xdpyinfo >/dev/null 2>&1 || missing+=("x11-utils (xdpyinfo)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]}; install with apt-get install x11-utils xvfb" >&2
  exit 1
fi

work="$(mktemp -d /tmp/bubble-measure.XXXXXX)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if ! DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "no X server on $display and Xvfb is missing: apt-get install xvfb" >&2
    exit 1
  fi
  Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
# The display server's process: ours, else the one whose command line names the display.
server_pid="$xvfb_pid"
if [ -z "$server_pid" ]; then
  for p in /proc/[0-9]*; do
    cmd="$(tr '\0' ' ' <"$p/cmdline" 2>/dev/null || true)"
    case "$cmd" in
      *X*" $display "*|*X*" $display") server_pid="${p#/proc/}"; break ;;
    esac
  done
fi

DISPLAY="$display" SDL_AUDIODRIVER=dummy BUBBLE_RENDERER="$renderer" \
  "$game" --data-dir "$work/data" ${input:+--input "$input"} >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 300); do
  grep -q 'scene "HomeScene" is active' "$work/game.log" && break
  if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "the game stopped before the home scene:" >&2
    tail -20 "$work/game.log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q 'scene "HomeScene" is active' "$work/game.log"; then
  echo "the home scene did not show within 30 s" >&2
  exit 1
fi
sleep "$settle"  # let the arrival (and any scripted input) settle

# CPU time: the scheduler's own count in nanoseconds, summed over the threads
# (/proc/.../schedstat); the tick counts of /proc/.../stat are also shown, as
# top and ps see them (coarse: a tick is charged to whoever runs when it comes).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz="$(getconf CLK_TCK)"
# Per thread too ("name ns" lines by thread id), to tell the frame loop from SDL's audio thread.
thread_ns() {
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(tr ' ' '_' <"$t/comm" 2>/dev/null) $(awk '{print $1}' "$t/schedstat" 2>/dev/null)"
  done
}
thread_ns "$game_pid" >"$work/threads0"
g0="$(cpu_ns "$game_pid")"
gt0="$(ticks "$game_pid")"
s0=0
[ -n "$server_pid" ] && s0="$(cpu_ns "$server_pid")"
t0="$(date +%s.%N)"
peak=0
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)"
  [ "$rss" -gt "$peak" ] && peak="$rss"
  sleep 1
done
g1="$(cpu_ns "$game_pid")"
thread_ns "$game_pid" >"$work/threads1"
gt1="$(ticks "$game_pid")"
s1=0
[ -n "$server_pid" ] && s1="$(cpu_ns "$server_pid")"
t1="$(date +%s.%N)"
secs_now="$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')"
threads="$(awk -v secs="$secs_now" 'NR == FNR { start[$1] = $3; next }
  ($1 in start) && $3 > start[$1] { printf "%s%s %.2f %%", sep, $2, 100 * ($3 - start[$1]) / 1e9 / secs; sep = ", " }' \
  "$work/threads0" "$work/threads1")"
used="$(grep -o 'Render: using the [^ ]* renderer' "$work/game.log" | head -1 | awk '{print $4}')"
awk -v g="$((g1 - g0))" -v gt="$((gt1 - gt0))" -v s="$((s1 - s0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    -v rss="$peak" -v r="${used:-unknown}" -v srv="${server_pid:-none}" -v threads="${threads:-none}" \
  'BEGIN { secs = t1 - t0;
           server = srv == "none" ? "not found" : sprintf("%.2f %%", 100 * s / 1e9 / secs);
           printf "window %.1f s, renderer %s: game %.2f %% of a core (ticks: %.2f %%; threads: %s), display server %s, game resident %.1f MiB\n",
                  secs, r, 100 * g / 1e9 / secs, 100 * gt / hz / secs, threads, server, rss / 1024 }'
