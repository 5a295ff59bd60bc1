#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs Tarvel into an empty prefix the way a packager does (cmake --install BUILD --prefix DIR) and
checks the tree: the program, stripped; its manual page; its catalogues of translations; the desktop entry; the icon at every size; the
AppStream metainfo; the licence, the copyright file and the changelog; nothing else. The entry and the
metainfo must pass desktop-file-validate, appstream-util validate-relax and appstreamcli validate. Then it
makes the Debian package with CPack and checks that it holds the same files under /usr, with the program
stripped and the right Depends, and that lintian finds nothing wrong with it. The program's --version, the
metainfo's newest release, the changelog and the package all name the project's version.

Usage: install_test.py CMAKE CPACK BUILD-FOLDER PROGRAM-FOLDER VERSION
  PROGRAM-FOLDER  where the program goes under the prefix (games or bin)
  VERSION         the version in CMake's project()
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import gzip
import tempfile
import zlib

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
METAINFO = "share/metainfo/example.tarvel.tarvel.metainfo.xml"
COPYRIGHT = "share/doc/tarvel/copyright"
CHANGELOG = "share/doc/tarvel/changelog.gz"
MAN_PAGE = "share/man/man6/tarvel.6.gz"
# Set from the command line: the program's folder under the prefix, and the project's version.
PROGRAM = ""
VERSION = ""


# The languages the game ships a catalogue for, one a line, as the build reads them.
LINGUAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", "LINGUAS")


def shipped_languages():
    with open(LINGUAS, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def expected_files():
    return sorted(
        [PROGRAM, "share/applications/tarvel.desktop", METAINFO, "share/icons/hicolor/scalable/apps/tarvel.svg",
         COPYRIGHT, "share/doc/tarvel/COPYING", CHANGELOG, MAN_PAGE]
        + [f"share/icons/hicolor/{n}x{n}/apps/tarvel.png" for n in ICON_SIZES]
        + [f"share/locale/{language}/LC_MESSAGES/tarvel.mo" for language in shipped_languages()])
# Libraries the program links, which dpkg-shlibdeps must have found, and the fonts it draws with.
EXPECTED_DEPENDS = ("libsdl2-2.0-0", "libcairo2", "libpango-1.0-0", "zlib1g",
                    "fonts-dosis", "fonts-liberation2", "fonts-comfortaa")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(found)


def png_pixels(path):
    """Width, height and rows of RGBA bytes of an 8-bit RGBA PNG, as cairo writes them."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    position, idat, header = 8, b"", None
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), f"{path}: not 8-bit RGBA without interlacing"
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def is_stripped(program):
    sections = run("readelf", "-S", "-W", program).stdout
    return ".symtab" not in sections and ".debug_info" not in sections


def desktop_entry(path):
    entry = {}
    with open(path) as f:
        for line in f:
            key, equals, value = line.strip().partition("=")
            if equals:
                entry[key] = value
    return entry


def check_tree(root, what):
    """The installed tree under `root` (a prefix, or usr/ of the unpacked package)."""
    check(files_under(root) == expected_files(), f"{what}: the tree holds {files_under(root)}")
    program = os.path.join(root, PROGRAM)
    if check(os.path.isfile(program), f"{what}: no program"):
        check(os.access(program, os.X_OK), f"{what}: the program is not executable")
        check(is_stripped(program), f"{what}: the program carries symbols or debugging information")
        version = run(program, "--version", timeout=20)
        check(version.returncode == 0 and version.stdout == f"tarvel {VERSION}\n",
              f"{what}: tarvel --version answered {version.returncode} {version.stdout!r} {version.stderr!r}")

    desktop = os.path.join(root, "share/applications/tarvel.desktop")
    if check(os.path.isfile(desktop), f"{what}: no desktop entry"):
        result = run("desktop-file-validate", desktop)
        check(result.returncode == 0 and not result.stdout.strip(),
              f"{what}: desktop-file-validate says {result.stdout}{result.stderr}")
        entry = desktop_entry(desktop)
        check("Game" in entry.get("Categories", "").split(";") and
              "BoardGame" in entry.get("Categories", "").split(";"),
              f"{what}: the entry's categories are {entry.get('Categories')}")
        # The menu starts the program by name, so it must be the program in the prefix's bin folder.
        check(entry.get("Exec", "").split()[:1] == ["tarvel"], f"{what}: the entry runs {entry.get('Exec')}")
        check(entry.get("Icon") == "tarvel", f"{what}: the entry's icon is {entry.get('Icon')}")

    metainfo = os.path.join(root, METAINFO)
    if check(os.path.isfile(metainfo), f"{what}: no metainfo"):
        result = run("appstream-util", "validate-relax", "--nonet", metainfo)
        check(result.returncode == 0, f"{what}: appstream-util says {result.stdout}{result.stderr}")
        with open(metainfo) as f:
            text = f.read()
        check("<launchable type=\"desktop-id\">tarvel.desktop</launchable>" in text,
              f"{what}: the metainfo does not launch tarvel.desktop")
        check(re.search(r"<screenshot[^>]*>.*?<image>[^<]+\.png</image>", text, re.S),
              f"{what}: the metainfo has no screenshot")
        check(re.search(r"<description>\s*<p>", text), f"{what}: the metainfo has no description")
        result = run("appstreamcli", "validate", "--no-net", "--pedantic", metainfo)
        check(result.returncode == 0 and "W:" not in result.stdout and "E:" not in result.stdout,
              f"{what}: appstreamcli says {result.stdout}{result.stderr}")
        releases = re.findall(r'<release version="([^"]+)" date="[0-9-]+">\s*<description>\s*<ul>\s*<li>', text)
        check(releases[:1] == [VERSION], f"{what}: the metainfo's releases are {releases}, not {VERSION} first")
        check("<project_license>GPL-3.0-or-later</project_license>" in text,
              f"{what}: the metainfo's project licence is not GPL-3.0-or-later")

    changelog = os.path.join(root, CHANGELOG)
    if check(os.path.isfile(changelog), f"{what}: no changelog"):
        with gzip.open(changelog, "rt") as f:
            first = f.readline()
        check(first.startswith(f"tarvel ({VERSION}) "), f"{what}: the changelog starts {first!r}")

    page = os.path.join(root, MAN_PAGE)
    if check(os.path.isfile(page), f"{what}: no manual page"):
        result = run("man", "--warnings", "-l", page, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        check(result.returncode == 0 and not result.stderr and "tarvel - board game" in result.stdout,
              f"{what}: man -l on the page says {result.stderr}, shows {result.stdout[:200]!r}")

    copyright = os.path.join(root, COPYRIGHT)
    if check(os.path.isfile(copyright), f"{what}: no copyright file"):
        with open(copyright) as f:
            text = f.read()
        # Debian's machine-readable form: every licence a Files paragraph names has its text in the file.
        check(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
              f"{what}: the copyright file is not in the machine-readable format")
        named = set(re.findall(r"^Files:.*\n(?:[A-Z ].*\n)*?License: (\S+)", text, re.M))
        given = set(re.findall(r"^License: (\S+)\n ", text, re.M))
        check(named == {"GPL-3+", "OFL-1.1"} and named <= given,
              f"{what}: the copyright file names the licences {named} and gives the texts of {given}")

    for n in ICON_SIZES:
        icon = os.path.join(root, f"share/icons/hicolor/{n}x{n}/apps/tarvel.png")
        if not os.path.isfile(icon):
            continue
        width, height, rows = png_pixels(icon)
        if not check((width, height) == (n, n), f"{what}: the {n} px icon is {width} x {height}"):
            continue
        # The ball: opaque and red at the upper left of the middle, beneath its highlight; the corner
        # diagonally opposite the shadow is left transparent.
        r, g, b, a = rows[n * 2 // 5][n * 2 // 5 * 4:n * 2 // 5 * 4 + 4]
        check(a == 255 and r > 150 and g < 140 and b < 140, f"{what}: the {n} px icon's ball is {(r, g, b, a)}")
        check(rows[0][3] == 0, f"{what}: the {n} px icon's corner is not transparent")
    svg = os.path.join(root, "share/icons/hicolor/scalable/apps/tarvel.svg")
    if os.path.isfile(svg):
        with open(svg) as f:
            check("<svg" in f.read(), f"{what}: the scalable icon is not an SVG")


def check_package(cpack, build, work):
    output = os.path.join(work, "package")
    result = run(cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", output,
                 timeout=300)
    if not check(result.returncode == 0, f"cpack failed: {result.stdout}{result.stderr}"):
        return
    packages = [name for name in os.listdir(output) if re.fullmatch(r"tarvel_[^_]+_[a-z0-9]+\.deb", name)]
    if not check(len(packages) == 1, f"cpack made {os.listdir(output)}, not one tarvel_*.deb"):
        return
    deb = os.path.join(output, packages[0])

    listing = run("dpkg-deb", "-c", deb).stdout
    listed = sorted(line.split()[-1] for line in listing.splitlines() if not line.startswith("d"))
    check(listed == ["./usr/" + name for name in expected_files()], f"dpkg-deb -c lists {listed}")
    mode = next((line.split()[0] for line in listing.splitlines() if line.endswith("./usr/" + PROGRAM)), "")
    check(mode == "-rwxr-xr-x", f"the packaged program's mode is {mode!r}")

    fields = {name: run("dpkg-deb", "-f", deb, name).stdout.strip()
              for name in ("Package", "Section", "Depends", "Architecture", "Version")}
    check(fields["Version"] == VERSION, f"the package's version is {fields['Version']!r}, not {VERSION}")
    check(fields["Package"] == "tarvel", f"the package is called {fields['Package']!r}")
    check(fields["Section"] == "games", f"the package's section is {fields['Section']!r}")
    depends = [part.split()[0] for part in re.split(r"[,|]", fields["Depends"]) if part.strip()]
    for needed in EXPECTED_DEPENDS:
        check(needed in depends, f"the package does not depend on {needed}: {fields['Depends']}")

    # Debian's own checks of a package: any error or warning fails, with lintian's explanation.
    if shutil.which("lintian"):
        result = run("lintian", "--info", "--fail-on", "error,warning", deb, timeout=300)
        tags = [line for line in result.stdout.splitlines() if re.match(r"[EW]: ", line)]
        check(result.returncode == 0 and not tags, f"lintian says {result.stdout}{result.stderr}")
    else:
        check(False, "lintian is not installed (scripts/install-deps installs it)")

    unpacked = os.path.join(work, "unpacked")
    run("dpkg-deb", "-x", deb, unpacked)
    check_tree(os.path.join(unpacked, "usr"), "the package")


def main():
    global PROGRAM, VERSION
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    cmake, cpack, build, program_folder, VERSION = sys.argv[1:]
    PROGRAM = f"{program_folder}/tarvel"
    work = tempfile.mkdtemp(prefix="tarvel-install-")
    try:
        prefix = os.path.join(work, "prefix")
        result = run(cmake, "--install", build, "--prefix", prefix, timeout=120)
        if check(result.returncode == 0, f"cmake --install failed: {result.stdout}{result.stderr}"):
            check_tree(prefix, "the installed tree")
        check_package(cpack, build, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"the installed tree and the package hold the program {VERSION}, its page, entry, icons, metainfo"
              " and licence")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
