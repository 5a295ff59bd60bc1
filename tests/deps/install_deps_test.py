#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a program that the build, the tests or the scripts call comes from a Debian package that
scripts/install-deps does not install, nor pulls in, nor is on every Debian system anyway.

Such a program works on the machine where someone once installed it by hand and breaks the next clean
machine, far from the change that started to use it. This check runs on the machine where the program
was added, so the forgotten package fails there. It sees only programs installed on this machine.

Where program names are looked for: every word of the shell scripts and the Makefile, the quoted words
of the Python files, and in CMake files the names given to find_program() and the first word after
COMMAND. A word counts when it names a program on PATH.

Usage: install_deps_test.py PROJECT-ROOT. Exits 77 (skipped) on a system without dpkg.
"""

import os
import re
import shutil
import subprocess
import sys

SKIPPED = 77


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def listed_packages(script):
    """The words of the packages=( ... ) list, comments left out: the Linux build's packages and, after
    the --windows-only-- marker, those installed with --windows for the programs that only `make windows`
    and `make test-windows` call, and after --peers-only-- the other games the benchmark measures. (An older
    windows_packages=( ... ) list is read too.)"""
    words = []
    for name in ("packages", "windows_packages"):
        match = re.search(rf"^{name}=\($(.*?)^\)", script, re.S | re.M)
        if match:
            words += re.sub(r"#.*", "", match.group(1)).split()
    return sorted({word for word in words if re.fullmatch(r"[a-z0-9][a-z0-9.+-]+", word)})


def packages_present_anyway(listed):
    """What the listed packages bring with them, plus what every Debian system has."""
    depends = run("apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
                  "--no-breaks", "--no-replaces", "--no-enhances", *listed)
    closure = {line.split(":")[0] for line in depends.splitlines() if line and not line.startswith(" ")}
    for line in run("dpkg-query", "-W", "-f=${Package} ${Priority} ${Essential}\n").splitlines():
        name, priority, essential = (line.split() + ["", "", ""])[:3]
        if priority in ("required", "important") or essential == "yes":
            closure.add(name)
    return closure | set(listed)


def tracked_files(root, *patterns):
    out = run("git", "-C", root, "ls-files", "--", *patterns)
    return [os.path.join(root, name) for name in out.splitlines() if os.path.isfile(os.path.join(root, name))]


def read(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        return handle.read()


WORD = r"[A-Za-z][A-Za-z0-9_.+-]{1,40}"


def candidate_words(root):
    """Every word that might name a program, with the file it came from."""
    words = {}
    for path in tracked_files(root, "scripts/*", "Makefile", "*.sh"):
        for word in re.findall(rf"\b{WORD}\b", re.sub(r"#.*", "", read(path))):
            words.setdefault(word, path)
    for path in tracked_files(root, "*.py"):
        for word in re.findall(rf"[\"']({WORD})[\"']", read(path)):
            words.setdefault(word, path)
    for path in tracked_files(root, "CMakeLists.txt", "*.cmake"):
        text = re.sub(r"#.*", "", read(path))
        for names in re.findall(r"find_program\s*\(\s*\S+\s+(?:NAMES\s+)?([^)]*)\)", text):
            for word in re.findall(rf"\b{WORD}\b", names):
                words.setdefault(word, path)
        for word in re.findall(rf"\bCOMMAND\s+({WORD})\b", text):
            words.setdefault(word, path)
    return words


def owning_packages(paths):
    """The package that owns each path, asked in one dpkg query; a path owned by none is left out."""
    out = run("dpkg-query", "-S", *sorted(set(paths)))
    owners = {}
    for line in out.splitlines():
        packages, _, path = line.partition(": ")
        owners.setdefault(path.strip(), packages.split(",")[0].split(":")[0].strip())
    return owners


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    if not shutil.which("dpkg-query") or not shutil.which("apt-cache"):
        print("not a Debian system: nothing checked")
        return SKIPPED
    listed = listed_packages(read(os.path.join(root, "scripts", "install-deps")))
    if not listed:
        print("no packages=( ... ) list found in scripts/install-deps")
        return 1
    present = packages_present_anyway(listed)
    programs = {}
    for word, used_in in candidate_words(root).items():
        path = shutil.which(word)
        if path and os.path.isabs(path):
            programs[word] = (path, os.path.realpath(path), used_in)
    owners = owning_packages(path for (link, real, _) in programs.values() for path in (link, real))
    missing = []
    for word, (link, real, used_in) in sorted(programs.items()):
        package = owners.get(real) or owners.get(link)
        if package and package not in present:
            missing.append(f"'{word}' comes from package {package}, which scripts/install-deps does not install"
                           f" (used in {os.path.relpath(used_in, root)})")
    for line in missing:
        print(line)
    if not missing:
        print(f"every program called comes from one of the {len(listed)} packages install-deps installs")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
