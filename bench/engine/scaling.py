#!/usr/bin/python3
"""Time of /read, /keyPhraseCn and /detectLang against the size of the text (10 KB, 100 KB, 1 MB,
10 MB), English and Chinese, over loopback on a quorvane-engine started here; and the engine's
peak resident memory (VmHWM) at the end. Texts: the Debian Reference in simplified Chinese
(debian-reference-zh-cn) and the README files of the installed Debian packages in English, cut
or repeated to size (the Chinese one is about 60 % Han characters). Linear growth shows as a
steady time per MB.

usage: python3 bench/engine/scaling.py BUILD_DIR"""
import glob
import gzip
import json
import os
import re
import subprocess
import sys
import time
import urllib.request

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
SIZES = [10_000, 100_000, 1_000_000, 10_000_000]
PATHS = ["/detectLang", "/keyPhraseCn", "/read"]


def english_source():
    parts = []
    for path in sorted(glob.glob("/usr/share/doc/*/README")):
        try:
            parts.append(open(path, encoding="utf-8").read())
        except (UnicodeDecodeError, OSError):
            pass
    return "\n\n".join(parts)


def chinese_source():
    return gzip.open("/usr/share/debian-reference/debian-reference.zh-cn.txt.gz", "rt", encoding="utf-8").read()


def sized(text, size):
    data = text.encode("utf-8")
    while len(data) < size:
        data += b"\n\n" + data
    return data[:size].decode("utf-8", "ignore")


def post(port, path, text):
    body = json.dumps({"content": text}, ensure_ascii=False).encode("utf-8")
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body,
                                 headers={"Content-Type": "application/json"})
    start = time.perf_counter()
    with urllib.request.urlopen(req, timeout=600) as res:
        res.read()
        status = res.status
    return status, time.perf_counter() - start


def main():
    engine = subprocess.Popen([os.path.join(BUILD, "engine", "quorvane-engine"), "--nlp-port", "0", "--title-port",
                               "0", "--rewrite-port", "0", "--quiet", "--request-timeout", "0"],
                              stderr=subprocess.PIPE, text=True)
    try:
        port = None
        while port is None:
            line = engine.stderr.readline()
            if not line:
                sys.exit("engine did not start")
            m = re.search(r"NLP port (\d+)", line)
            port = int(m.group(1)) if m else None
        post(port, "/read", "warm up")
        print(f"{'text':9} {'size':>6} " + " ".join(f"{p:>22}" for p in PATHS))
        for name, source in (("English", english_source()), ("Chinese", chinese_source())):
            for size in SIZES:
                text = sized(source, size)
                cells = []
                for path in PATHS:
                    status, seconds = post(port, path, text)
                    cells.append(f"{seconds * 1000:9.0f} ms {seconds * 1000 / (size / 1e6):6.0f} ms/MB"
                                 if status == 200 else f"status {status}")
                print(f"{name:9} {size / 1e6:5.2f}M " + " ".join(f"{c:>22}" for c in cells), flush=True)
        status = open(f"/proc/{engine.pid}/status").read()
        print("peak resident memory:", re.search(r"VmHWM:\s*(\d+ kB)", status).group(1))
    finally:
        engine.terminate()
        engine.wait(timeout=30)


if __name__ == "__main__":
    main()
