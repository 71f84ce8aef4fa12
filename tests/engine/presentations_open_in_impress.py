#!/usr/bin/env python3
"""Every presentation of the library opens in LibreOffice Impress: each file under res/ is
converted to PDF by LibreOffice (a test tool here, never a run-time dependency) and the PDF must
have one page per slide of its template (a title slide plus the template's slide list).

usage: presentations_open_in_impress.py LIBRARY_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FALLBACK = ("20190317.ppt", "brand-deck")


def main():
    library = sys.argv[1]
    office = shutil.which("libreoffice") or shutil.which("soffice")
    if not office:
        print("libreoffice not found: scripts/install-deps installs libreoffice-impress")
        return 1
    expected = {}  # file name -> pages
    templates = os.path.join(library, "templates")
    for slug in sorted(os.listdir(templates)):
        with open(os.path.join(templates, slug, "template.json"), encoding="utf-8") as f:
            description = json.load(f)
        pages = 1 + len(description.get("slides", []))
        if description.get("res"):
            expected[description["res"]] = pages
        if slug == FALLBACK[1]:
            expected[FALLBACK[0]] = pages
    files = sorted(os.listdir(os.path.join(library, "res")))
    missing = sorted(set(expected) - set(files))
    with tempfile.TemporaryDirectory() as scratch:
        # A profile of its own, so a LibreOffice the user has open is neither used nor disturbed.
        command = [office, f"-env:UserInstallation=file://{scratch}/profile", "--headless", "--norestore",
                   "--convert-to", "pdf", "--outdir", os.path.join(scratch, "pdf")]
        command += [os.path.join(library, "res", name) for name in files]
        run = subprocess.run(command, capture_output=True, text=True, timeout=1200)
        passed, failed = 0, len(missing)
        for name in missing:
            print(f"FAIL {name}: listed by a template but not in res/")
        for name in files:
            pdf = os.path.join(scratch, "pdf", os.path.splitext(name)[0] + ".pdf")
            if not os.path.isfile(pdf):
                print(f"FAIL {name}: LibreOffice wrote no PDF\n{run.stdout}{run.stderr}")
                failed += 1
                continue
            with open(pdf, "rb") as f:
                data = f.read()
            pages = len(re.findall(rb"/Type\s*/Page(?![s\w])", data))
            want = expected.get(name)
            if not data.startswith(b"%PDF") or pages == 0 or (want is not None and pages != want):
                print(f"FAIL {name}: {pages} pages, expected {want}")
                failed += 1
            else:
                print(f"ok   {name}: {pages} pages")
                passed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
