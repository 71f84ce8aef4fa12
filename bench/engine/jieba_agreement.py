#!/usr/bin/python3
"""Agreement and speed of the engine's jieba against Debian's python3-jieba, on the Debian
Reference in simplified and traditional Chinese (debian-reference-zh-cn / -zh-tw).

usage: /usr/bin/python3 bench/engine/jieba_agreement.py BUILD_DIR
Prints token agreement, keyword top-10 overlap and segmentation throughput of both."""
import gzip
import subprocess
import sys
import time

import jieba
import jieba.analyse

PROBE = sys.argv[1].rstrip("/") + "/bench/engine/engine_probe" if len(sys.argv) > 1 else "build/bench/engine/engine_probe"
CORPORA = ["/usr/share/debian-reference/debian-reference.zh-cn.txt.gz",
           "/usr/share/debian-reference/debian-reference.zh-tw.txt.gz"]


def spans(pieces):
    out, pos = set(), 0
    for p in pieces:
        if not p.isspace():
            out.add((pos, pos + len(p)))
        pos += len(p)
    return out


def probe(mode, text):
    r = subprocess.run([PROBE, mode], input=text.encode("utf-8"), stdout=subprocess.PIPE, check=True)
    return r.stdout.decode("utf-8")


def main():
    jieba.setLogLevel(60)
    jieba.initialize()
    lines = []
    for path in CORPORA:
        with gzip.open(path, "rt", encoding="utf-8") as f:
            lines += [l.rstrip("\n") for l in f]
    lines = [l.replace("\x1f", " ") for l in lines]
    text = "\n".join(lines)
    size = len(text.encode("utf-8"))

    t0 = time.perf_counter()
    ref = [list(jieba.cut(l)) for l in lines]
    py_seconds = time.perf_counter() - t0

    ours = probe("segment", text + "\n").split("\n")[: len(lines)]
    total = same = 0
    differing = []
    for line, r, o in zip(lines, ref, ours):
        rs, os_ = spans(r), spans(o.split("\x1f") if o else [])
        total += len(rs)
        same += len(rs & os_)
        if rs != os_ and len(differing) < 5:
            differing.append((line[:60], "/".join(r)[:120], o.replace("\x1f", "/")[:120]))
    seconds, _ = probe("time-segment", text).split()
    ours_seconds = float(seconds)

    # Keywords per chapter-sized document: blocks of 100 lines.
    docs = ["\n".join(lines[i:i + 100]) for i in range(0, len(lines), 100)]
    docs = [d for d in docs if len(d) >= 500]
    ours_kw = probe("keywords", "\0".join(docs)).split("\n")
    overlap = []
    for d, o in zip(docs, ours_kw):
        want = jieba.analyse.extract_tags(d, topK=10)
        got = o.split("\x1f") if o else []
        if want:
            overlap.append(len(set(want) & set(got)) / len(want))

    print(f"corpus: {size / 1024:.0f} KB of UTF-8, {len(lines)} lines, {total} tokens (jieba, whitespace excluded)")
    print(f"token agreement: {same}/{total} = {100.0 * same / total:.3f}%")
    for d in differing:
        print("  differs:", *d, sep="\n    ")
    print(f"keyword top-10 overlap: {100.0 * sum(overlap) / len(overlap):.2f}% over {len(overlap)} documents")
    print(f"segmentation: python3-jieba {size / py_seconds / 1e6:.2f} MB/s, engine {size / ours_seconds / 1e6:.2f} MB/s,"
          f" ratio {py_seconds / ours_seconds:.1f}x")


if __name__ == "__main__":
    main()
