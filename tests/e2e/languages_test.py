#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program "tarvel", with its compiled catalogues beside it (locale/), in the player's
language as the environment gives it: with LANG=de_DE.UTF-8, fr_FR.UTF-8 and ru_RU.UTF-8 the panel's
captions differ from the English ones, and with a language the game does not have (LANG=xx_YY.UTF-8) or
LANGUAGE naming English first, the panel is the English one pixel for pixel. The machine needs none of
these locales installed. A message box of the host (settings that cannot be read) comes up in Russian, and the
X server has the fonts SDL's box needs to draw its letters. Uses the display and program helpers of
program_test.py.

Usage: languages_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as base  # noqa: E402
from program_test import check, step, wait_for  # noqa: E402

# The panel's texts: the selectors' captions and the four pill buttons, in stage pixels.
PANEL_TEXTS = (380, 150, 500, 360)


# SDL's message box under X draws through an X font set made from this pattern (any family, 12 point). Xlib
# draws each Cyrillic letter of a UTF-8 text in the font set's ISO 8859-5 font: without one it draws the
# letter's ISO 8859-5 code in the Latin-1 font, and the box is unreadable (an ISO 10646 font does not help).
BOX_CYRILLIC_FONTS = "-*-*-medium-r-normal--*-120-*-*-*-*-iso8859-5"


def game_folder(work, program_file, name):
    """The program with its catalogues beside it, in a folder of its own."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    shutil.copy2(program_file, os.path.join(folder, "tarvel"))
    shutil.copytree(os.path.join(os.path.dirname(program_file), "locale"), os.path.join(folder, "locale"))
    return folder


def language_environment(environment):
    # Only what is given here speaks of the language.
    env = {key: "" for key in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(environment)
    return env


def panel_picture(display, work, program_file, name, environment):
    folder = game_folder(work, program_file, name)
    program = base.Program(display, folder, work, name, extra_env=language_environment(environment))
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
    russian_message_box(display, work, program_file)
    print("all language checks passed")


def russian_message_box(display, work, program_file):
    step("a message box of the host in Russian, with fonts on the X server that draw its letters")
    folder = game_folder(work, program_file, "ru-box")
    os.mkdir(os.path.join(folder, "tq.ini"))  # a folder where the settings file belongs: told at start
    russian = language_environment({"LANG": "ru_RU.UTF-8"})
    program = base.Program(display, folder, work, "ru-box", extra_env=russian, wait_for_window=False)
    try:
        wait_for(lambda: program.message_box() is not None, "the message box", timeout=30)
        check("нельзя прочитать" in program.output(), f"the message is not the Russian one: {program.output()!r}")
        fonts = subprocess.run(["xlsfonts", "-fn", BOX_CYRILLIC_FONTS], env=display.env, capture_output=True,
                               text=True, timeout=10).stdout
        check(fonts.strip() != "", "the X server has no ISO 8859-5 font for the message box's Cyrillic letters "
                                   "(Debian's xfonts-base has them: scripts/install-deps)")
        program.dismiss_message_box()
        wait_for(program._find_window, "the window to open after the box")
    finally:
        program.kill()


def main():
    return base.run_program_checks(__doc__, "tarvel-languages-", checks)


if __name__ == "__main__":
    sys.exit(main())
