#!/usr/bin/python3
"""False alarms of the 的/地/得 check (readability flags of type "typo_pair") on edited text:
the Debian Reference in simplified and traditional Chinese (debian-reference-zh-cn / -zh-tw; the
traditional edition is largely a conversion of the simplified one) and the simplified Chinese
message catalogs of the installed programs (/usr/share/locale/zh_CN, so it varies with the
machine). Nearly every flag there is a false alarm, so the flags per 100 KB bound the
false-alarm rate; each flag is printed with its context to be read by hand.

usage: /usr/bin/python3 bench/engine/typo_precision.py BUILD_DIR"""
import gettext
import glob
import gzip
import re
import subprocess
import sys

PROBE = sys.argv[1].rstrip("/") + "/bench/engine/engine_probe" if len(sys.argv) > 1 else "build/bench/engine/engine_probe"
REFERENCE = ["/usr/share/debian-reference/debian-reference.zh-cn.txt.gz",
             "/usr/share/debian-reference/debian-reference.zh-tw.txt.gz"]
CATALOGS = "/usr/share/locale/zh_CN/LC_MESSAGES/*.mo"
WIDE = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")


def paragraphs(path):
    """The text is wrapped at about 70 columns, often inside a word: rejoin the lines of each
    paragraph, with no space where the break falls between two Chinese characters."""
    with gzip.open(path, "rt", encoding="utf-8") as f:
        text = f.read()
    out = []
    for block in re.split(r"\n\s*\n", text):
        lines = [l.strip() for l in block.split("\n") if l.strip()]
        if not lines:
            continue
        para = lines[0]
        for line in lines[1:]:
            para += ("" if WIDE.match(para[-1]) and WIDE.match(line[0]) else " ") + line
        out.append(para.replace("\0", " "))
    return out


def messages(pattern):
    """Every translated message of the catalogs, one record each."""
    out = []
    files = sorted(glob.glob(pattern))
    for path in files:
        with open(path, "rb") as f:
            try:
                catalog = gettext.GNUTranslations(f)._catalog
            except OSError:
                continue
        out += [v.replace("\0", " ") for k, v in catalog.items() if k and isinstance(v, str) and v.strip()]
    return out, len(files)


def main():
    total_bytes = total_flags = 0
    catalog_messages, catalog_files = messages(CATALOGS)
    corpora = [(p.rsplit("/", 1)[-1], paragraphs(p)) for p in REFERENCE]
    corpora.append((f"zh_CN message catalogs ({catalog_files} files)", catalog_messages))
    for name, paras in corpora:
        size = sum(len(p.encode("utf-8")) for p in paras)
        r = subprocess.run([PROBE, "flags"], input="\0".join(paras).encode("utf-8"),
                           stdout=subprocess.PIPE, check=True)
        flags = []
        for line in r.stdout.decode("utf-8").splitlines():
            record, kind, pos, fragment, suggestion = line.split("\t")
            if kind == "typo_pair":
                flags.append((int(record), int(pos), fragment, suggestion))
        print(f"{name}: {size / 1024:.0f} KB, {len(paras)} records, {len(flags)} typo_pair flags"
              f" = {100 * 1024 * len(flags) / size:.2f} per 100 KB")
        for record, pos, fragment, suggestion in flags:
            para = paras[record].encode("utf-8")
            before = para[max(0, pos - 45):pos].decode("utf-8", "ignore")
            after = para[pos + len(fragment.encode("utf-8")):][:45].decode("utf-8", "ignore")
            print(f"  {fragment} -> {suggestion}\n      …{before}[{fragment}]{after}…")
        total_bytes += size
        total_flags += len(flags)
    print(f"all: {total_bytes / 1024:.0f} KB, {total_flags} flags = {100 * 1024 * total_flags / total_bytes:.2f} per 100 KB")


if __name__ == "__main__":
    main()
