#!/usr/bin/env bash
# Load on the duplicate check's similarity path: 32 clients for N seconds (default 30) posting a
# 300 KB Bing-like result page (similarity_eval.py's page) and a paragraph to "/ocalSimiEn".
# usage: bench/engine/similarity_load.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
BUILD=${1:-build}
SECONDS_PER_RUN=${2:-30}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
ENGINE_PID=""
trap 'if [ -n "$ENGINE_PID" ]; then kill "$ENGINE_PID" 2>/dev/null || true; wait "$ENGINE_PID" 2>/dev/null || true; fi; rm -rf "$WORK"' EXIT

"$BUILD/engine/quorvane-engine" --nlp-port 0 --title-port 0 --rewrite-port 0 --quiet 2>"$WORK/engine.log" &
ENGINE_PID=$!
for _ in $(seq 100); do grep -q "rewrite port" "$WORK/engine.log" && break; sleep 0.1; done
URL="http://127.0.0.1:$(grep -o "rewrite port [0-9]*" "$WORK/engine.log" | grep -o "[0-9]*$")"

/usr/bin/python3 - "$WORK" "$HERE" "$HERE/../../node_modules" <<'PY'
import json, sys
work, here, node = sys.argv[1:4]
sys.argv = ["similarity_eval.py", "build", node]
sys.path.insert(0, here)
import similarity_eval as s
paragraphs = s.paragraphs("eng.html")
body = {"content": s.bing_page(paragraphs[:50]), "targetContent": paragraphs[7] + " " + paragraphs[21]}
open(work + "/page.json", "w").write(json.dumps(body, ensure_ascii=False))
PY

cat >"$WORK/post.lua" <<'LUA'
local f = io.open(os.getenv("BODY_FILE"), "rb")
wrk.method = "POST"
wrk.body = f:read("*a")
f:close()
wrk.headers["Content-Type"] = "application/json"
function response(status, headers, body)
  if status ~= 200 then io.stderr:write("status " .. status .. "\n") end
end
LUA

echo "== /ocalSimiEn, 300 KB pages, 32 connections, ${SECONDS_PER_RUN}s"
failed=0
BODY_FILE="$WORK/page.json" wrk -t2 -c32 -d"${SECONDS_PER_RUN}s" --timeout 10s --latency -s "$WORK/post.lua" \
  "$URL/ocalSimiEn" >"$WORK/wrk.out" 2>&1 || failed=1
grep -E "Latency|50%|99%|Requests/sec|requests in|Non-2xx|Socket errors|status" "$WORK/wrk.out" || true
if grep -qE "Non-2xx|Socket errors|^status" "$WORK/wrk.out"; then failed=1; fi
exit "$failed"
