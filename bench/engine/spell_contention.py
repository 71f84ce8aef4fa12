#!/usr/bin/python3
"""Latency of a small English /read (10 words, nothing misspelt) while another client sends texts
full of new misspellings (40 invented words each, never seen before, so every one costs Hunspell
suggestions), over loopback on a quorvane-engine started here. Prints the small call's p50, p99
and worst time; bounded: 30 noisy texts, and the small calls stop when they are done.

usage: python3 bench/engine/spell_contention.py BUILD_DIR"""
import json
import os
import random
import re
import subprocess
import sys
import threading
import time
import urllib.request

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"


def post(port, text):
    body = json.dumps({"content": text, "lang": 1}).encode()
    req = urllib.request.Request(f"http://127.0.0.1:{port}/read", data=body, headers={"Content-Type": "application/json"})
    start = time.perf_counter()
    with urllib.request.urlopen(req, timeout=120) as res:
        res.read()
    return time.perf_counter() - start


def main():
    engine = subprocess.Popen([os.path.join(BUILD, "engine", "quorvane-engine"), "--nlp-port", "0", "--title-port",
                               "0", "--rewrite-port", "0", "--quiet"], stderr=subprocess.PIPE, text=True)
    try:
        port = None
        while port is None:
            line = engine.stderr.readline()
            if not line:
                sys.exit("engine did not start")
            m = re.search(r"NLP port (\d+)", line)
            port = int(m.group(1)) if m else None
        small = "Our new planner keeps every campaign on one clear page."
        for _ in range(20):
            post(port, small)
        rng = random.Random(7)
        done = threading.Event()

        def noisy():
            for _ in range(30):
                words = ["".join(rng.choice("bcdfghklmnprstvz") + rng.choice("aeiou") for _ in range(4))
                         for _ in range(40)]
                post(port, "We " + " ".join(words) + " today.")
            done.set()

        threading.Thread(target=noisy).start()
        times = []
        while not done.is_set():
            times.append(post(port, small) * 1000)
        times.sort()
        n = len(times)
        print(f"small /read during the noisy texts: {n} calls, p50 {times[n // 2]:.1f} ms, "
              f"p99 {times[min(n - 1, int(n * 0.99))]:.1f} ms, worst {times[-1]:.1f} ms")
    finally:
        engine.terminate()
        engine.wait(timeout=30)


if __name__ == "__main__":
    main()
