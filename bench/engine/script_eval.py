#!/usr/bin/python3
"""zh_chs / zh_cht on short sentences: the translations (20-60 characters, at least 80 % Han) in
the zh_TW and zh_CN message catalogs of the programs installed here (/usr/share/locale, read with
msgunfmt), none of which played a part in the engine's character tables. Each zh_TW message
should be answered zh_cht by /detectLang, each zh_CN message zh_chs.

usage: python3 bench/engine/script_eval.py BUILD_DIR"""
import glob
import os
import re
import subprocess
import sys

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"


def messages(locale):
    out = set()
    for mo in sorted(glob.glob(f"/usr/share/locale/{locale}/LC_MESSAGES/*.mo")):
        po = subprocess.run(["msgunfmt", mo], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode(
            "utf-8", "ignore")
        for m in re.finditer(r'msgstr(?:\[\d\])? "(.*)"', po):
            text = m.group(1).replace("\\n", " ").replace('\\"', '"').strip()
            han = sum(1 for c in text if "\u4e00" <= c <= "\u9fff")
            if 20 <= len(text) <= 60 and han >= 0.8 * len(text):
                out.add(text)
    return sorted(out)


def main():
    probe = os.path.join(BUILD, "bench", "engine", "engine_probe")
    total_right = total = 0
    for locale, expected in (("zh_TW", "zh_cht"), ("zh_CN", "zh_chs")):
        texts = messages(locale)
        out = subprocess.run([probe, "detect"], input="\0".join(texts).encode(), stdout=subprocess.PIPE,
                             check=True).stdout.decode().split()
        right = sum(1 for answer in out if answer == expected)
        total_right += right
        total += len(texts)
        print(f"{locale}: {right}/{len(texts)} = {100.0 * right / len(texts):.2f}% answered {expected}")
    print(f"all: {total_right}/{total} = {100.0 * total_right / total:.2f}%")


if __name__ == "__main__":
    main()
