#!/usr/bin/env bash
# Business reports across failures and a kill, against the fake game server.
# Each headless start queues one start-game record. Usage (after a test build):
#   tools/fakegameserver/business-reports-demo.sh [build-dir]
# 1-20: the server fails (the 20th start posts a batch, which comes back);
# 21: the server stalls the batch and the game is killed (SIGKILL) meanwhile;
# 22-40: the server answers: every record arrives, the stalled batch twice.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/test}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/assets" "$work/assets"

"$build/tools/fakegameserver" --fail --url-file "$work/url" > "$work/server.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/url" ] && break; sleep 0.1; done
url="$(cat "$work/url")"
python3 - "$work/assets/App/HttpConfig.json" "$url" <<'PY'
import json, sys
path, url = sys.argv[1], sys.argv[2]
c = json.load(open(path))
for k in ("productionEnvironment", "testEnvironment", "developmentEnvironment"):
    c[k] = url
json.dump(c, open(path, "w"), indent=2)
PY

# A second apart, so that each start's record differs (its client time).
run() { sleep 1; "$build/app/bubbleshooter" --headless --frames "$1" --data-dir "$work/data" --assets "$work/assets" \
          > "$work/run.log" 2>&1; }
stored() {
  python3 - "$work/data/settings.sqlite" <<'PY'
import json, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select value from settings where key='WaitReportDatas'").fetchall()
print(len(json.loads(rows[0][0])) if rows else 0)
PY
}

for i in $(seq 1 20); do run 30; done
echo "after 20 starts with the server failing: $(stored) records stored"
kill -USR2 "$server"; sleep 1
"$build/app/bubbleshooter" --headless --frames 1000000 --data-dir "$work/data" --assets "$work/assets" \
    > "$work/run.log" 2>&1 &
game=$!
sleep 3
kill -9 "$game"; wait "$game" 2>/dev/null || true
echo "start 21 killed while its batch stalled: $(stored) records stored"
kill -USR1 "$server"; sleep 0.2
for i in $(seq 22 40); do run 30; done
echo "after 40 starts, the last 19 answered: $(stored) records stored"
kill -TERM "$server"; wait "$server" || true
cat "$work/server.log"
