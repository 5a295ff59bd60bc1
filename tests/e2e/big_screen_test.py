#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program "tarvel" on a virtual 3840 x 2160 screen with GDK_SCALE=2, as on a 4K desktop at
200 %: the window opens at the doubled size step nearest the default, the size buttons reach 2048 x 1536, F11
fills the screen (the stage centred as large as fits, the stage's grey around it) and Escape leaves it, a
double click on the panel switches it too, and the choice is kept for the next start. Uses the display and
program helpers of program_test.py. With TARVEL_PICTURES set to a folder, the largest window and the full
screen are saved there as PNG files.

Usage: big_screen_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed.
"""

import configparser
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as base  # noqa: E402
from program_test import check, wait_for  # noqa: E402

base.SCREEN_W, base.SCREEN_H = 3840, 2160
STAGE_GREY = (0x99, 0x99, 0x99)
PANEL_SPOT = (420, 130)  # bare panel: the title area, no button


def save_picture(display, name, box=None, quarter=False):
    folder = os.environ.get("TARVEL_PICTURES")
    if not folder:
        return
    command = ["import", "-window", "root"]
    if box:
        left, top, width, height = box
        command += ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
    if quarter:
        command += ["-resize", "25%"]
    subprocess.run(command + [os.path.join(folder, name)], env=display.env, check=True, timeout=60)


def centred(width, height):
    return ((base.SCREEN_W - width) // 2, (base.SCREEN_H - height) // 2, width, height)


def full_screen_point(stage_x, stage_y):
    """The screen pixel of a stage point on the full screen: the stage 2880 x 2160, centred."""
    scale = base.SCREEN_H / base.STAGE_H
    left = (base.SCREEN_W - base.STAGE_W * scale) / 2
    return (left + stage_x * scale, stage_y * scale)


def settled(program):
    """The window's picture is the same in two screenshots a moment apart: the frames a change of size or
    of full screen starts are drawn, so the two presses of a double click are not split by a long frame."""
    x, y, w, h = program.bounds()
    first = program.display.screenshot()
    time.sleep(0.2)
    second = program.display.screenshot()
    return all(first.pixel(px, py) == second.pixel(px, py)
               for px in range(x + 5, x + w - 5, max(1, w // 40)) for py in range(y + 5, y + h - 5, max(1, h // 30)))


def double_click(display, x, y):
    display.move_to(x, y)
    display.run("xdotool", "click", "--repeat", "2", "--delay", "60", "1")
    time.sleep(0.3)


def shows_full_screen(program):
    if program.bounds() != (0, 0, base.SCREEN_W, base.SCREEN_H):
        return False
    shot = program.display.screenshot()
    # The stage's grey beside the stage on both sides, the board's tray inside it.
    return (shot.pixel(100, 1080) == STAGE_GREY and shot.pixel(base.SCREEN_W - 100, 1080) == STAGE_GREY
            and shot.pixel(100, 100) == STAGE_GREY)


def checks(display, work, program_file):
    folder = base.copy_program(work, program_file)
    program = base.Program(display, folder, work, "big", extra_env={"GDK_SCALE": "2"})
    program.wait_for_bounds(centred(1024, 768), "the doubled step nearest 640 x 480")
    wait_for(lambda: base.shows_board(program), "the board after the splash", timeout=30)
    for width, height in ((1280, 960), (1600, 1200), (2048, 1536)):
        # The window settles at its new place before the next click finds its button there.
        wait_for(lambda: settled(program), f"the window drawn at its size before {width} x {height}", timeout=60)
        program.click(base.ENLARGE)
        program.wait_for_bounds(centred(width, height), f"enlarged to {width} x {height}")
    program.park_pointer()
    time.sleep(0.5)
    save_picture(display, "big-screen-2048x1536.png", program.bounds())

    display.run("xdotool", "key", "F11")
    wait_for(lambda: shows_full_screen(program), "F11 to fill the screen")
    save_picture(display, "big-screen-full-3840x2160-quarter.png", quarter=True)
    display.run("xdotool", "key", "Escape")
    program.wait_for_bounds(centred(2048, 1536), "Escape to leave full screen")

    wait_for(lambda: settled(program), "the window drawn at its size again", timeout=60)
    double_click(display, *program.on_screen(*PANEL_SPOT))
    wait_for(lambda: shows_full_screen(program), "a double click on the panel to fill the screen")
    wait_for(lambda: settled(program), "the full screen drawn", timeout=60)
    double_click(display, *full_screen_point(*PANEL_SPOT))
    program.wait_for_bounds(centred(2048, 1536), "a second double click to leave full screen")

    display.run("xdotool", "key", "F11")
    wait_for(lambda: shows_full_screen(program), "F11 to fill the screen again")
    display.click_at(*full_screen_point(*base.CLOSE))
    check(program.wait_to_end(20) == 0, "the program did not end well")
    program.kill()
    settings = configparser.ConfigParser()
    settings.read(os.path.join(folder, "tq.ini"))
    check(settings["SYSTEM"]["WIDTH"] == "2048" and settings["OPTIONS"]["FULLSCREEN"] == "1",
          f"tq.ini holds {dict(settings['SYSTEM'])} {dict(settings['OPTIONS'])}")

    program = base.Program(display, folder, work, "again", extra_env={"GDK_SCALE": "2"})
    wait_for(lambda: shows_full_screen(program), "the next start to open full screen", timeout=20)
    program.kill()
    print("all big-screen checks passed")


def main():
    return base.run_program_checks(__doc__, "tarvel-big-screen-", checks)


if __name__ == "__main__":
    sys.exit(main())
