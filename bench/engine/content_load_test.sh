#!/usr/bin/env bash
# Load on loopback against the content site: 32 concurrent keep-alive clients for 30 s (bounded
# by wrk's -d), each request picking the next of list, article page, picture and download paths.
# Any answer other than 200, or any socket error, is printed and fails the run.
# usage: bench/engine/content_load_test.sh BUILD_DIR [SECONDS]
set -euo pipefail
BUILD=${1:-build}
SECONDS_PER_RUN=${2:-30}
WORK=$(mktemp -d)
trap 'kill "$ENGINE_PID" 2>/dev/null || true; wait "$ENGINE_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

"$BUILD/engine/quorvane-engine" --nlp-port 0 --title-port 0 --rewrite-port 0 --content-port 0 --quiet 2>"$WORK/engine.log" &
ENGINE_PID=$!
for _ in $(seq 100); do grep -q "content port" "$WORK/engine.log" && break; sleep 0.1; done
PORT=$(grep -o "content port [0-9]*" "$WORK/engine.log" | grep -o "[0-9]*$")
BASE="http://127.0.0.1:$PORT"

# The paths the app uses, taken from the engine's own lists.
curl -sf "$BASE/my-api/marketingapi/maclist.php?category=93594&pageIndex=0" >"$WORK/en.json"
curl -sf "$BASE/my-api/marketingapi/maclist.php?category=93216&pageIndex=0" >"$WORK/templates.json"
/usr/bin/python3 - "$WORK" <<'PY' >"$WORK/paths.lua"
import json, sys, urllib.parse
work = sys.argv[1]
articles = json.load(open(f"{work}/en.json"))["app"]
templates = json.load(open(f"{work}/templates.json"))["app"]
path = lambda url: "/" + url.split("/", 3)[3]
paths = ["/my-api/marketingapi/maclist.php?category=93594&pageIndex=0",
         "/my-api/marketingapi/maclist.php?category=93216&pageIndex=1"]
paths += [path(a["postUrl"]) + "&app=mac&sp=pro&version=1.0&cp=zh" for a in articles[:4]]
paths += [path(t["imageUrl"]) for t in templates[:4]]
paths += ["/res/" + t["res"] for t in templates[:4] if "res" in t]
print("paths = {" + ", ".join(json.dumps(p) for p in paths) + "}")
PY
cat "$WORK/paths.lua" - >"$WORK/mix.lua" <<'LUA'
local counter = 0
local errors = 0
request = function()
  counter = counter + 1
  return wrk.format("GET", paths[(counter % #paths) + 1])
end
response = function(status, headers, body)
  if status ~= 200 then
    errors = errors + 1
    io.stderr:write("status " .. status .. "\n")
  end
end
LUA

echo "== list, article page, picture and download paths, 32 connections, ${SECONDS_PER_RUN}s"
failed=0
wrk -t2 -c32 -d"${SECONDS_PER_RUN}s" --timeout 10s --latency -s "$WORK/mix.lua" "$BASE/" >"$WORK/wrk.out" 2>&1 || failed=1
grep -E "Latency|50%|99%|Requests/sec|requests in|Transfer/sec|Non-2xx|Socket errors|status" "$WORK/wrk.out" || true
if grep -qE "Non-2xx|Socket errors|^status" "$WORK/wrk.out"; then failed=1; fi
kill -INT "$ENGINE_PID"
wait "$ENGINE_PID"
echo "engine stopped cleanly on SIGINT"
if [ "$failed" -ne 0 ]; then echo "load test: some requests failed" >&2; fi
exit "$failed"
