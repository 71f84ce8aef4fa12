#!/usr/bin/env bash
# The first analysis after start against later ones: ROUNDS fresh engines, each asked /read and
# /keyPhraseCn on a new 2,000-character text six times once /health says ready. Prints the
# median of the first calls and of the later ones, per path.
# usage: bench/engine/first_request.sh BUILD_DIR [ROUNDS]
set -euo pipefail
BUILD=${1:-build}
ROUNDS=${2:-5}
WORK=$(mktemp -d)
ENGINE_PID=""
trap 'if [ -n "$ENGINE_PID" ]; then kill "$ENGINE_PID" 2>/dev/null || true; fi; rm -rf "$WORK"' EXIT

/usr/bin/python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
en = ("Our marketing platform helps small teams lift conversion. Customers love the {} team, but "
      "shipping is slow! Clear copy makes every campaign easier to read. ")
zh = ["我们的营销平台帮助中小企业提升转化率。客户非常满意，但是物流有点慢！",
      "新品上市，限时优惠，欢迎选购。我们的团队提供专业的服务和支持。",
      "这个季度的销售额增长很快，市场部的文案起了很大作用。",
      "清晰的标题能吸引读者，简短的句子更容易阅读和理解。",
      "好的产品描述回答顾客的问题，而不是罗列参数。",
      "每封邮件只讲一件事，行动按钮要醒目。"]
for i, word in enumerate(["support", "service", "sales", "design", "product", "delivery"]):
    text = (en.format(word)) * 14
    json.dump({"content": text, "lang": 1, "targetContent": text}, open(f"{work}/read{i}.json", "w"))
    text = zh[i] * 60
    json.dump({"content": text, "lang": 0, "targetContent": text}, open(f"{work}/keyPhraseCn{i}.json", "w"))
PY

for round in $(seq "$ROUNDS"); do
  "$BUILD/engine/quorvane-engine" --nlp-port 0 --title-port 0 --rewrite-port 0 --quiet 2>"$WORK/engine.log" &
  ENGINE_PID=$!
  for _ in $(seq 100); do grep -q "NLP port" "$WORK/engine.log" && break; sleep 0.1; done
  PORT=$(grep -o "NLP port [0-9]*" "$WORK/engine.log" | grep -o "[0-9]*$")
  until curl -sf "http://127.0.0.1:$PORT/health" >/dev/null; do sleep 0.05; done
  for path in read keyPhraseCn; do
    for i in 0 1 2 3 4 5; do
      t=$(curl -s -o /dev/null -w '%{time_total}' -X POST -H 'Content-Type: application/json' \
        --data-binary @"$WORK/$path$i.json" "http://127.0.0.1:$PORT/$path")
      if [ "$i" -eq 0 ]; then echo "$path first $t"; else echo "$path later $t"; fi
    done
  done >>"$WORK/times"
  kill "$ENGINE_PID"; wait "$ENGINE_PID" 2>/dev/null || true; ENGINE_PID=""
done
/usr/bin/python3 - "$WORK/times" <<'PY'
import statistics, sys, collections
times = collections.defaultdict(list)
for line in open(sys.argv[1]):
    path, kind, t = line.split()
    times[(path, kind)].append(float(t) * 1000)
for path in ("read", "keyPhraseCn"):
    first = statistics.median(times[(path, "first")])
    later = statistics.median(times[(path, "later")])
    print(f"/{path}: first call {first:.1f} ms, later calls {later:.1f} ms (median), ratio {first / later:.2f}")
PY
