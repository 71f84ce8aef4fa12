#!/usr/bin/python3
"""Peak memory of the engine for large requests: one 9 MB Chinese /keyPhraseCn (Debian Reference
zh-cn, repeated), then /keyPhraseCn, /read and /summaryCn with the same text sent at once. Prints
each answer's status and seconds and the engine's peak resident memory (VmHWM) after each step.
usage: python3 bench/engine/request_memory.py BUILD_DIR"""
import gzip, json, re, subprocess, sys, threading, time, urllib.request

build = sys.argv[1] if len(sys.argv) > 1 else "build"
engine = subprocess.Popen([build + "/engine/quorvane-engine", "--nlp-port", "0", "--title-port", "0",
                           "--rewrite-port", "0", "--content-port", "0", "--quiet", "--request-timeout", "300000"],
                          stderr=subprocess.PIPE, text=True)
port = None
while port is None:
    found = re.search(r"NLP port (\d+)", engine.stderr.readline())
    port = int(found.group(1)) if found else None


def peak_mb():
    status = open(f"/proc/{engine.pid}/status").read()
    return int(re.search(r"VmHWM:\s+(\d+)", status).group(1)) // 1024


def post(path, text, answers):
    body = json.dumps({"content": text}, ensure_ascii=False).encode()
    started = time.time()
    try:
        with urllib.request.urlopen(urllib.request.Request(f"http://127.0.0.1:{port}{path}", body,
                                                           {"Content-Type": "application/json"}), timeout=600) as r:
            r.read()
            answers.append((path, r.status, round(time.time() - started, 1)))
    except Exception as e:  # an HTTP error is a figure too
        answers.append((path, str(e), round(time.time() - started, 1)))


try:
    post("/keyPhraseCn", "你好", [])
    print(f"loaded: peak {peak_mb()} MB")
    zh = gzip.open("/usr/share/debian-reference/debian-reference.zh-cn.txt.gz", "rt", encoding="utf-8").read()
    text = (zh * 40)[:int(9e6 / 1.4)]
    print(f"text: {len(text.encode()) / 1e6:.1f} MB")
    answers = []
    post("/keyPhraseCn", text, answers)
    print(f"one request: {answers}, peak {peak_mb()} MB")
    answers = []
    threads = [threading.Thread(target=post, args=(p, text, answers)) for p in ("/keyPhraseCn", "/read", "/summaryCn")]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"three at once: {answers}, peak {peak_mb()} MB")
finally:
    engine.terminate()
    engine.wait()
