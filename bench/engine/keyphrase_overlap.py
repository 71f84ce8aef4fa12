#!/usr/bin/python3
"""Overlap of what the server's "/keyPhraseCn" answers with jieba.analyse.extract_tags (Debian's
python3-jieba), on the Debian Reference in simplified and traditional Chinese, in documents of
100 lines: the distinct words of the answer's entries (as written, "item") against
extract_tags(topK=20) on the same text. The path answers the occurrences of its top 20 keywords
in text order (at most 400 entries) and skips function words, numbers, adverbs and pronouns,
which extract_tags keeps; so the figure measures what the app receives, differences included.

usage: /usr/bin/python3 bench/engine/keyphrase_overlap.py BUILD_DIR"""
import gzip
import json
import re
import subprocess
import sys
import urllib.request

import jieba
import jieba.analyse

BUILD = sys.argv[1].rstrip("/") if len(sys.argv) > 1 else "build"
CORPORA = {"zh-cn": "/usr/share/debian-reference/debian-reference.zh-cn.txt.gz",
           "zh-tw": "/usr/share/debian-reference/debian-reference.zh-tw.txt.gz"}


def main():
    jieba.setLogLevel(60)
    jieba.initialize()
    engine = subprocess.Popen([BUILD + "/engine/quorvane-engine", "--nlp-port", "0", "--title-port", "0",
                               "--rewrite-port", "0", "--content-port", "0", "--quiet"],
                              stderr=subprocess.PIPE, text=True)
    try:
        port = None
        while port is None:
            found = re.search(r"NLP port (\d+)", engine.stderr.readline())
            port = int(found.group(1)) if found else None
        for name, path in CORPORA.items():
            with gzip.open(path, "rt", encoding="utf-8") as f:
                lines = [l.rstrip("\n") for l in f]
            docs = ["\n".join(lines[i:i + 100]) for i in range(0, len(lines), 100)]
            docs = [d for d in docs if len(d) >= 500]
            overlap = []
            for d in docs:
                body = json.dumps({"content": d}, ensure_ascii=False).encode()
                request = urllib.request.Request(f"http://127.0.0.1:{port}/keyPhraseCn", body,
                                                 {"Content-Type": "application/json"})
                with urllib.request.urlopen(request, timeout=60) as r:
                    answer = json.load(r)
                got = {entry["item"].lower() for entry in answer["data"]}
                want = [w.lower() for w in jieba.analyse.extract_tags(d, topK=20)]
                if want:
                    overlap.append(len(set(want) & got) / len(want))
            print(f"{name}: /keyPhraseCn words in extract_tags' top 20: "
                  f"{100.0 * sum(overlap) / len(overlap):.1f}% over {len(overlap)} documents")
    finally:
        engine.terminate()
        engine.wait()


if __name__ == "__main__":
    main()
