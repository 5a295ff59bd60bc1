#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a rules or flow test program links a drawing library (cairo, pango, fontconfig).

Those programs play the movie on the flow's bare library of clips, so that the rules can be tested without
fonts; a link to the presentation, even an indirect one through the movie, would bring the fonts back and
make them fail on a machine without the game's faces.

Usage: links_no_drawing_test.py PROGRAM...
"""

import re
import subprocess
import sys

DRAWING = re.compile(r"lib(cairo|pango|fontconfig)[^ ]*")


def main(programs):
    failed = False
    for program in programs:
        listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
        names = sorted({match.group(0) for match in DRAWING.finditer(listing)})
        if names:
            print(f"{program} links {', '.join(names)}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
