#!/usr/bin/python3
"""Chinese sentiment accuracy on a labelled development set kept outside the repository (JSON
lines with "text" and "label" positive/negative; the project's is in ../shared/data). A text
counts as right when the larger of /sentimentCn's probabilities matches its label; texts scored
with equal probabilities are ties and count as wrong.

usage: python3 bench/engine/zh_sentiment_eval.py BUILD_DIR DEV_SET.jsonl"""
import json
import os
import subprocess
import sys
from collections import Counter


def main():
    build, dev = sys.argv[1], sys.argv[2]
    rows = [json.loads(line) for line in open(dev, encoding="utf-8") if line.strip()]
    probe = os.path.join(build, "bench", "engine", "engine_probe")
    out = subprocess.run([probe, "sentiment-cn"], input="\0".join(r["text"] for r in rows).encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout.decode().split("\n")
    outcome = Counter()
    for row, line in zip(rows, out):
        outcome[(row["label"], line.split()[0])] += 1
    right = outcome[("positive", "positive")] + outcome[("negative", "negative")]
    ties = outcome[("positive", "neutral")] + outcome[("negative", "neutral")]
    n = len(rows)
    print(f"accuracy {right}/{n} = {100.0 * right / n:.1f}%, ties {ties} = {100.0 * ties / n:.1f}%")
    for label in ("positive", "negative"):
        print(f"  {label}: " + ", ".join(f"{k[1]} {v}" for k, v in sorted(outcome.items()) if k[0] == label))


if __name__ == "__main__":
    main()
