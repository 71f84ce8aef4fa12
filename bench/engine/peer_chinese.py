#!/usr/bin/python3
"""Peer pipeline for Chinese copy on python3-jieba: segmentation, TF-IDF keywords and TextRank
keywords (jieba.analyse). Prints milliseconds per run on the text given.
usage: /usr/bin/python3 bench/engine/peer_chinese.py TEXT_FILE [RUNS]"""
import sys
import time

import jieba
import jieba.analyse

jieba.setLogLevel(60)
jieba.initialize()
text = open(sys.argv[1], encoding="utf-8").read()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20


def once():
    list(jieba.cut(text))
    jieba.analyse.extract_tags(text, topK=20)
    jieba.analyse.textrank(text, topK=20)


once()
t0 = time.perf_counter()
for _ in range(runs):
    once()
print(f"{(time.perf_counter() - t0) * 1000 / runs:.2f}")
