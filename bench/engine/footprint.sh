#!/usr/bin/env bash
# Start-up and memory: time from launching quorvane-engine to its first answer (which waits for
# all data to load), and its peak resident memory after a full Analyze chain on 10,000 characters.
# usage: bench/engine/footprint.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
/usr/bin/python3 - "$WORK" <<'PY'
import gzip, json, sys
zh = gzip.open("/usr/share/debian-reference/debian-reference.zh-cn.txt.gz", "rt", encoding="utf-8").read()[20000:30000]
open(sys.argv[1] + "/zh.json", "w").write(json.dumps({"content": zh, "lang": 0}))
PY
for run in $(seq "$RUNS"); do
  start=$(date +%s%N)
  "$BUILD/engine/quorvane-engine" --nlp-port 0 --title-port 0 --quiet 2>"$WORK/log" &
  pid=$!
  for _ in $(seq 5000); do grep -q "NLP port" "$WORK/log" && break; sleep 0.002; done
  port=$(grep -o "NLP port [0-9]*" "$WORK/log" | grep -o "[0-9]*$")
  curl -s -X POST -H 'Content-Type: application/json' -d '{"content":"x"}' "http://127.0.0.1:$port/detectLang" >/dev/null
  ready=$(date +%s%N)
  # CPU spent getting ready (all threads), which the machine's other load does not inflate.
  ticks=$(awk '{print $14 + $15}' /proc/$pid/stat)
  for path in detectLang sentimentCn keyPhraseCn read summaryCn; do
    curl -s -X POST -H 'Content-Type: application/json' --data-binary @"$WORK/zh.json" "http://127.0.0.1:$port/$path" >/dev/null
  done
  hwm=$(grep VmHWM /proc/$pid/status | awk '{print $2}')
  anon=$(grep RssAnon /proc/$pid/status | awk '{print $2}')
  file=$(grep RssFile /proc/$pid/status | awk '{print $2}')
  kill -TERM "$pid"
  wait "$pid"
  echo "run $run: ready in $(( (ready - start) / 1000000 )) ms (CPU $(( ticks * 1000 / $(getconf CLK_TCK) )) ms), peak RSS $(( hwm / 1024 )) MB (now: anonymous $(( anon / 1024 )) MB, files $(( file / 1024 )) MB)"
done
