#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program "tarvel", with its compiled catalogues beside it (locale/), in the player's
language as the environment gives it: with LANG=de_DE.UTF-8, fr_FR.UTF-8 and ru_RU.UTF-8 the panel's
captions differ from the English ones, and with a language the game does not have (LANG=xx_YY.UTF-8) or
LANGUAGE naming English first, the panel is the English one pixel for pixel. The machine needs none of
these locales installed. Uses the display and program helpers of program_test.py.

Usage: languages_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed.
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as base  # noqa: E402
from program_test import check, wait_for  # noqa: E402

# The panel's texts: the selectors' captions and the four pill buttons, in stage pixels.
PANEL_TEXTS = (380, 150, 500, 360)


def panel_picture(display, work, program_file, name, environment):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    shutil.copy2(program_file, os.path.join(folder, "tarvel"))
    shutil.copytree(os.path.join(os.path.dirname(program_file), "locale"), os.path.join(folder, "locale"))
    # Only what is given here speaks of the language.
    env = {key: "" for key in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(environment)
    program = base.Program(display, folder, work, name, extra_env=env)
    wait_for(lambda: base.shows_board(program), f"the board after the splash ({name})", timeout=30)
    program.park_pointer()
    time.sleep(0.5)
    shot = display.screenshot()
    box = program.screen_box(PANEL_TEXTS)
    pixels = [shot.pixel(x, y) for y in range(box[1], box[3]) for x in range(box[0], box[2])]
    program.kill()
    return pixels


def differing(a, b):
    return sum(1 for p, q in zip(a, b) if p != q)


def checks(display, work, program_file):
    english = panel_picture(display, work, program_file, "english", {"LANG": "C.UTF-8"})
    for name, environment in (("unknown", {"LANG": "xx_YY.UTF-8"}),
                              ("english-first", {"LANG": "de_DE.UTF-8", "LANGUAGE": "en_GB:de"})):
        shown = panel_picture(display, work, program_file, name, environment)
        check(differing(shown, english) == 0, f"{name}: the panel is not the English one")
    for language in ("de_DE", "fr_FR", "ru_RU"):
        shown = panel_picture(display, work, program_file, language, {"LANG": language + ".UTF-8"})
        changed = differing(shown, english)
        check(changed > len(english) // 50, f"{language}: only {changed} pixels of the panel differ from English")
    print("all language checks passed")


def main():
    return base.run_program_checks(__doc__, "tarvel-languages-", checks)


if __name__ == "__main__":
    sys.exit(main())
