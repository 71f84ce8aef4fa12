#!/usr/bin/env bash
# Start-up and memory: time from launching quorvane-engine to its first answer (which waits for
# all data to load), and its peak resident memory after a full Analyze chain on 10,000 characters.
# The client is one Python process started before the engine, so the time is the engine's own:
# the former shell loop (a grep and a sleep per poll, then a curl process) added about 70 ms of
# process starts; --shell-client measures that way again.
# The engine loads the rewriter's data in the background after its own; ENGINE_ARGS=--lazy-rewriter
# leaves it out, as the engine did before that load existed.
# usage: [ENGINE_ARGS=...] bench/engine/footprint.sh BUILD_DIR [RUNS] [--shell-client]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-5}
MODE=${3:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
/usr/bin/python3 - "$WORK" <<'PY'
import gzip, json, sys
zh = gzip.open("/usr/share/debian-reference/debian-reference.zh-cn.txt.gz", "rt", encoding="utf-8").read()[20000:30000]
open(sys.argv[1] + "/zh.json", "w").write(json.dumps({"content": zh, "lang": 0}))
PY

# The resident memory line of a running engine, after the chain.
memory() {
  local pid=$1 hwm anon file
  hwm=$(grep VmHWM /proc/"$pid"/status | awk '{print $2}')
  anon=$(grep RssAnon /proc/"$pid"/status | awk '{print $2}')
  file=$(grep RssFile /proc/"$pid"/status | awk '{print $2}')
  echo "peak RSS $(( hwm / 1024 )) MB (now: anonymous $(( anon / 1024 )) MB, files $(( file / 1024 )) MB)"
}

if [ "$MODE" != "--shell-client" ]; then
  exec /usr/bin/python3 - "$BUILD/engine/quorvane-engine" "$RUNS" "$WORK/zh.json" <<'PY'
import http.client, os, re, signal, subprocess, sys, time

engine, runs, body_path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
body = open(body_path, "rb").read()
ticks = os.sysconf("SC_CLK_TCK")

def post(conn, path, data):
    conn.request("POST", "/" + path, data, {"Content-Type": "application/json"})
    return conn.getresponse().read()

def status(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0

for run in range(1, runs + 1):
    start = time.monotonic()
    p = subprocess.Popen([engine, "--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0", "--quiet"] + os.environ.get("ENGINE_ARGS", "").split(), stderr=subprocess.PIPE, text=True)
    port = content_port = None
    deadline = start + 10
    while port is None and time.monotonic() < deadline:
        line = p.stderr.readline()
        m = re.search(r"NLP port (\d+).*content port (\d+)", line)
        if m:
            port, content_port = int(m.group(1)), int(m.group(2))
    if port is None:
        sys.exit("engine did not report its port")
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    post(conn, "detectLang", b'{"content":"x"}')
    ready = time.monotonic()
    # CPU spent getting ready (all threads), which the machine's other load does not inflate.
    stat = open(f"/proc/{p.pid}/stat").read().rsplit(")", 1)[1].split()
    cpu_ms = (int(stat[11]) + int(stat[12])) * 1000 // ticks
    for path in ["detectLang", "sentimentCn", "keyPhraseCn", "read", "summaryCn"]:
        post(conn, path, body)
    conn.close()
    # The bundled library loaded and its search index built (a search waits for it), pages served.
    site = http.client.HTTPConnection("127.0.0.1", content_port, timeout=60)
    for path in ["/search?q=headline", "/s?wd=%E6%A0%87%E9%A2%98",
                 "/my-api/marketingapi/maclist.php?category=93594&pageIndex=0",
                 "/article?lang=en&slug=headlines", "/res/20190317.ppt"]:
        site.request("GET", path)
        site.getresponse().read()
    site.close()
    hwm, anon, file = (status(p.pid, k) for k in ("VmHWM", "RssAnon", "RssFile"))
    p.send_signal(signal.SIGTERM)
    p.wait()
    print(f"run {run}: ready in {int((ready - start) * 1000)} ms (CPU {cpu_ms} ms), peak RSS {hwm // 1024} MB "
          f"(now: anonymous {anon // 1024} MB, files {file // 1024} MB)", flush=True)
PY
fi

for run in $(seq "$RUNS"); do
  start=$(date +%s%N)
  "$BUILD/engine/quorvane-engine" --nlp-port 0 --title-port 0 --rewrite-port 0 --content-port 0 --quiet ${ENGINE_ARGS:-} 2>"$WORK/log" &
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
  mem=$(memory "$pid")
  kill -TERM "$pid"
  wait "$pid"
  echo "run $run: ready in $(( (ready - start) / 1000000 )) ms (CPU $(( ticks * 1000 / $(getconf CLK_TCK) )) ms), $mem"
done
