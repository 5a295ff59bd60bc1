#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the installed program the two ways a desktop finds it, under a virtual X display:

- installed: `cmake --install` into a prefix whose program folder the player cannot write, with HOME,
  XDG_CONFIG_HOME and XDG_DATA_HOME in a temporary home. Closing writes tq.ini to the config folder
  and tq.sav to the data folder, each created for the player; a second start reads both back.
- portable: the installed program copied into a folder the player owns keeps both files beside it
  and leaves the XDG folders alone.

Run as root (as in CI containers), the program runs as the user nobody, for whom the installed
folders are read-only; run as anyone else, the program folder is made read-only instead.

Usage: installed_test.py CMAKE BUILD-FOLDER PROGRAM-FOLDER. Exits 77 (skipped) when Xvfb is not installed.
PROGRAM-FOLDER is where the program goes under the prefix (games or bin).
"""

import os
import shutil
import subprocess
import sys
import time

import program_test as e2e
from program_test import check, step

PLAYER_ID = 65534  # nobody, when the test runs as root


def as_player(path):
    """Hands `path` and everything below it to the player."""
    if os.geteuid() != 0:
        return
    for folder, names, files in os.walk(path):
        os.chown(folder, PLAYER_ID, PLAYER_ID)
        for name in names + files:
            os.chown(os.path.join(folder, name), PLAYER_ID, PLAYER_ID, follow_symlinks=False)


def launcher(work, name, program):
    """A folder holding a script "tarvel" that starts `program` as the player; Program() starts it."""
    folder = os.path.join(work, "launch-" + name)
    os.makedirs(folder)
    script = os.path.join(folder, "tarvel")
    user = (f"setpriv --reuid={PLAYER_ID} --regid={PLAYER_ID} --clear-groups -- "
            if os.geteuid() == 0 else "")
    with open(script, "w") as f:
        f.write(f"#!/bin/sh\nexec {user}'{program}'\n")
    os.chmod(script, 0o755)
    return folder


def listing(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else None


def installed_runs(display, work, prefix, home, player_env):
    program_folder = os.path.join(prefix, PROGRAM_FOLDER)
    if os.geteuid() != 0:
        os.chmod(program_folder, 0o555)
    start = launcher(work, "installed", os.path.join(program_folder, "tarvel"))
    config = os.path.join(home, "config", "tarvel")
    data = os.path.join(home, "data", "tarvel")

    step("installed: the first start opens at 640 x 480; enlarged, it closes and keeps its files for the player")
    program = e2e.Program(display, start, work, "installed", extra_env=player_env)
    try:
        program.wait_for_bounds((320, 272, 640, 480), "first start of the installed program")
        program.park_pointer()
        e2e.wait_for(lambda: e2e.shows_board(program), "the board after the splash", timeout=15, interval=0.3)
        program.click(e2e.ENLARGE)
        program.wait_for_bounds((240, 212, 800, 600), "enlarge")
        program.click(e2e.TOP_TEN)
        program.park_pointer()
        time.sleep(0.5)
        empty_table = display.screenshot()
        program.click(e2e.CLOSE)
        check(program.wait_to_end(5) == 0, "the installed program did not end cleanly")
    finally:
        program.kill()
    check(listing(program_folder) == ["tarvel"], f"the installed program's folder holds {listing(program_folder)}")
    check(listing(config) == ["tq.ini"], f"the config folder holds {listing(config)}")
    check(listing(data) == ["tq.sav"], f"the data folder holds {listing(data)}")
    for folder in (config, data):
        mode = os.stat(folder).st_mode & 0o777
        check(mode == 0o700, f"{folder} was made with mode {mode:o}, not 700")
    with open(os.path.join(config, "tq.ini")) as f:
        settings = f.read()
    check("WIDTH=800" in settings and "HEIGHT=600" in settings, f"the settings file holds {settings!r}")
    names, scores = e2e.read_save_file(os.path.join(data, "tq.sav"))
    check((names, scores) == ("", "|" * 180), f"the empty tables were saved as {names!r}, {scores!r}")

    step("installed: a second start reads the size and the tables back from the XDG folders")
    e2e.write_save_file(os.path.join(data, "tq.sav"), "Eve|Anonymous|", "Eve|4321|" + "||" * 89)
    as_player(data)
    program = e2e.Program(display, start, work, "installed-second", extra_env=player_env)
    try:
        e2e.second_run(display, program, empty_table)
    finally:
        program.kill()
    check(e2e.read_save_file(os.path.join(data, "tq.sav")) == ("Eve|Anonymous|", "Eve|4321|" + "||" * 89),
          "the tables read from the data folder were not saved back there")
    return config, data


def portable_run(display, work, prefix, config, data, player_env):
    step("portable: a copy in the player's own folder keeps its files beside it")
    portable = os.path.join(work, "portable")
    os.makedirs(portable)
    shutil.copy2(os.path.join(prefix, PROGRAM_FOLDER, "tarvel"), portable)
    as_player(portable)
    before = {path: e2e.read_bytes(path) for path in (os.path.join(config, "tq.ini"), os.path.join(data, "tq.sav"))}
    program = e2e.Program(display, launcher(work, "portable", os.path.join(portable, "tarvel")), work, "portable",
                          extra_env=player_env)
    try:
        program.wait_for_bounds((320, 272, 640, 480), "start of the portable copy")
        program.park_pointer()
        e2e.wait_for(lambda: e2e.shows_board(program), "the board after the splash", timeout=15, interval=0.3)
        program.click(e2e.CLOSE)
        check(program.wait_to_end(5) == 0, "the portable copy did not end cleanly")
    finally:
        program.kill()
    check(listing(portable) == ["tarvel", "tq.ini", "tq.sav"], f"the portable folder holds {listing(portable)}")
    check(e2e.read_save_file(os.path.join(portable, "tq.sav")) == ("", "|" * 180),
          "the portable copy saved other tables than its own empty ones")
    check(all(e2e.read_bytes(path) == bytes_ for path, bytes_ in before.items()),
          "the portable copy changed the files in the XDG folders")


# Where the program goes under the prefix, from the command line.
PROGRAM_FOLDER = "bin"


def checks(display, work, cmake, build):
    os.chmod(work, 0o755)  # the player passes through to the programs and the home folder
    prefix = os.path.join(work, "prefix")
    installed = subprocess.run([cmake, "--install", build, "--prefix", prefix], capture_output=True, text=True)
    check(installed.returncode == 0, f"cmake --install: {installed.stdout}{installed.stderr}")
    home = os.path.join(work, "home")
    os.makedirs(home)
    as_player(home)
    player_env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
                  "XDG_DATA_HOME": os.path.join(home, "data"),
                  "SDL_DISKAUDIOFILE": os.path.join(home, "audio.raw")}
    config, data = installed_runs(display, work, prefix, home, player_env)
    portable_run(display, work, prefix, config, data, player_env)
    print("the installed program keeps its files in the XDG folders, a portable copy beside itself")
    os.chmod(os.path.join(prefix, PROGRAM_FOLDER), 0o755)


def main():
    global PROGRAM_FOLDER
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    cmake, build, PROGRAM_FOLDER = sys.argv[1:]
    return e2e.run_on_display("tarvel-e2e-installed-", lambda display, work: checks(display, work, cmake, build))


if __name__ == "__main__":
    sys.exit(main())
