#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages in man/: groff formats each with every warning on and says nothing, man-db's man shows
each without a warning, and docs/ holds each one's text as man shows it at 80 columns (`make man-pages`
writes those texts again after a page changes).

Usage: man_pages_test.py PROJECT-ROOT
"""

import difflib
import os
import re
import subprocess
import sys

# One rendering everywhere: UTF-8 text at 80 columns, whatever the terminal or locale of the run.
ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
ENVIRONMENT.pop("MAN_KEEP_FORMATTING", None)


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, env=ENVIRONMENT, check=False)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    pages = sorted(name for name in os.listdir(os.path.join(root, "man")) if re.fullmatch(r".+\.[1-8]", name))
    failures = []
    if not pages:
        failures.append("man/ holds no manual page")
    for name in pages:
        page = os.path.join(root, "man", name)
        groff = run("groff", "-man", "-ww", "-z", page)
        if groff.returncode != 0 or groff.stderr:
            failures.append(f"{name}: groff -ww says {groff.stderr}")
        shown = run("man", "--warnings", "-l", page)
        if shown.returncode != 0 or shown.stderr:
            failures.append(f"{name}: man -l says {shown.stderr}")
        text_path = os.path.join(root, "docs", name + ".txt")
        kept = open(text_path, encoding="utf-8").read() if os.path.isfile(text_path) else ""
        if kept != shown.stdout:
            diff = "".join(difflib.unified_diff(kept.splitlines(True), shown.stdout.splitlines(True),
                                                f"docs/{name}.txt", f"man -l man/{name}"))
            failures.append(f"{name}: docs/{name}.txt is not the page as man shows it (make man-pages):\n{diff}")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"{', '.join(pages)}: formatted without warnings, and docs/ holds each as man shows it")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
