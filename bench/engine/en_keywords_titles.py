#!/usr/bin/python3
"""How well the English keywords find what a text is about: the share of the content words of a
title that the text's top 10 keywords (as the served paths rank them) contain, with the English
idf table and without it (plain term frequency, the former ranking). Neither set of texts was
used to make the table or the extractor.

Texts: the English articles of the library (title and summary from the front matter, the body
as the text) and the README files of the Debian packages installed here (the package's short
description as the title).

usage: bench/engine/en_keywords_titles.py BUILD_DIR
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MIN_TEXT_WORDS = 150


def articles():
    for path in sorted(glob.glob(os.path.join(ROOT, "engine/library/articles/en/*.md"))):
        text = open(path, encoding="utf-8").read()
        head, body = text.split("\n---\n", 1)
        title = re.search(r"^title: (.*)$", head, re.M).group(1)
        summary = re.search(r"^summary: (.*)$", head, re.M).group(1)
        yield "library", title + ". " + summary, body


def readmes():
    for path in sorted(glob.glob("/usr/share/doc/*/README")):
        package = path.split("/")[4]
        try:
            status = subprocess.run(["dpkg-query", "-W", "-f=${Description}", package],
                                    capture_output=True, text=True, check=True).stdout
        except subprocess.CalledProcessError:
            continue
        title = status.split("\n")[0]
        text = open(path, encoding="utf-8", errors="replace").read()
        if len(re.findall(r"[A-Za-z]+", text)) >= MIN_TEXT_WORDS and title:
            yield "debian-readme", title, text


def probe(build, mode, records, data_dir=None):
    env = dict(os.environ)
    if data_dir:
        env["QUORVANE_ENGINE_DATA_DIR"] = data_dir
    out = subprocess.run([os.path.join(build, "bench/engine/engine_probe"), mode],
                         input="\0".join(r.replace("\0", " ") for r in records).encode(),
                         stdout=subprocess.PIPE, env=env, check=True).stdout.decode()
    return out.split("\n")[:len(records)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    rows = list(articles()) + list(readmes())
    titles = [t for _, t, _ in rows]
    bodies = [b for _, _, b in rows]
    # The title's content words, in the engine's look-up form, less the function words it skips.
    title_keys = [set(line.split("\x1f")) - {""} for line in probe(build, "served-keywords", titles)]
    with tempfile.TemporaryDirectory() as without:
        # The engine's own data without the English table: jieba's table alone, as before it.
        lexicon = os.path.join(ROOT, "engine/data/zh-sentiment-lexicon.tsv")
        os.symlink(lexicon, os.path.join(without, "zh-sentiment-lexicon.tsv"))
        before = probe(build, "served-keywords", bodies, without)
    after = probe(build, "served-keywords", bodies)
    for source in ("library", "debian-readme"):
        found = {"before": [0, 0], "after": [0, 0]}
        for (src, _, _), keys, b, a in zip(rows, title_keys, before, after):
            if src != source or not keys:
                continue
            for name, line in (("before", b), ("after", a)):
                top = set(line.split("\x1f"))
                found[name][0] += len(keys & top)
                found[name][1] += len(keys)
        texts = sum(1 for r in rows if r[0] == source)
        print(f"{source} ({texts} texts): title words in the top 10 keywords: "
              f"before {100 * found['before'][0] / max(1, found['before'][1]):.1f} %, "
              f"after {100 * found['after'][0] / max(1, found['after'][1]):.1f} % "
              f"of {found['after'][1]} title words")
    for (src, title, _), b, a in list(zip(rows, before, after))[:3]:
        print(f"  {title}\n    before: {', '.join(b.split(chr(31)))}\n    after:  {', '.join(a.split(chr(31)))}")


if __name__ == "__main__":
    main()
