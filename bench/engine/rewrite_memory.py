"""Resident memory of quorvane-engine once the rewriter has answered: a fresh engine per run
(its rewriter data loaded in the background at start), one English and one Chinese /rewrite of a
few hundred words of Debian Reference, then VmRSS, RssAnon, RssFile and VmHWM of the process.
usage: python3 bench/engine/rewrite_memory.py BUILD_DIR [RUNS]"""
import gzip, http.client, json, os, re, statistics, subprocess, sys

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
KEYS = ("VmRSS", "RssAnon", "RssFile", "VmHWM")


def text(name, start, size):
    return gzip.open("/usr/share/debian-reference/" + name, "rt", encoding="utf-8").read()[start:start + size]


def post(port, path, body):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    c.request("POST", path, json.dumps(body, ensure_ascii=False).encode(), {"Content-Type": "application/json"})
    r = c.getresponse()
    data = json.loads(r.read())
    c.close()
    return r.status, data


def status(pid):
    out = {}
    for line in open(f"/proc/{pid}/status"):
        key = line.split(":")[0]
        if key in KEYS:
            out[key] = int(line.split()[1]) / 1024
    return out


english = text("debian-reference.en.txt.gz", 20000, 3000)
chinese = text("debian-reference.zh-cn.txt.gz", 20000, 1500)
rows = []
for run in range(RUNS):
    p = subprocess.Popen([os.path.join(BUILD, "engine", "quorvane-engine"), "--nlp-port", "0", "--title-port", "0",
                          "--rewrite-port", "0", "--content-port", "0", "--quiet"], stderr=subprocess.PIPE, text=True)
    try:
        m = None
        while not m:
            line = p.stderr.readline()
            if not line:
                sys.exit("engine did not report its ports")
            m = re.search(r"rewrite port (\d+)", line)
        port = int(m.group(1))
        for body in ({"text": english, "language": "en"}, {"text": chinese, "language": "zh_chs"}):
            code, answer = post(port, "/rewrite", body)
            if code != 200:
                sys.exit("rewrite failed: %d %s" % (code, str(answer)[:200]))
        rows.append(status(p.pid))
        print("run %d: " % (run + 1) + ", ".join("%s %.1f MB" % (k, rows[-1][k]) for k in KEYS), flush=True)
    finally:
        p.terminate()
        p.wait()
print("median: " + ", ".join("%s %.1f MB" % (k, statistics.median(r[k] for r in rows)) for k in KEYS))
