#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests the Windows build under Wine on a virtual X display: first the host's own tests built for Windows,
then the packaged game, played as a user would and as the Linux end-to-end test plays it: the rounded
window at 640 x 480, the board after the splash, a move by two clicks, enlarge, close. The Linux program
plays the same game alongside, and both must leave "tq.sav" and "tq.ini" with the same bytes (and a
"tq.game", the game in progress, whose random deal differs).

With --pictures FOLDER it also plays a whole game under Wine and photographs the board and the name entry
at two window sizes into FOLDER (docs/pictures).

Usage (the Makefile's `make test-windows`):
  windows_test.py --windows-build build-windows --game dist/tarvel-windows --linux-program build/host/tarvel \
                  --deps-prefix PREFIX [--pictures docs/pictures]
Exits 77 (skipped) when Xvfb or Wine is not installed.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402  the Linux test's display, pictures and board reading
from program_test import Failure, check, step, wait_for  # noqa: E402

WINE = "/usr/lib/wine/wine64"  # Debian's wine64 keeps its loader off the PATH
WINESERVER = "/usr/lib/wine/wineserver"
MINGW_RUNTIME = ["/usr/x86_64-w64-mingw32/lib", "/usr/lib/gcc/x86_64-w64-mingw32/12-posix"]

START = (320, 272, 640, 480)
GAME_OVER_CLOSE = (247.5, 260)  # stage point of the game over screen's close button
ENLARGED = (240, 212, 800, 600)


def windows_path(path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    """A Wine prefix of the build's own, kept between runs: setting one up takes a while."""

    def __init__(self, prefix_folder, display_env, library_folders):
        self.env = dict(display_env, WINEPREFIX=os.path.abspath(prefix_folder), WINEDEBUG="-all",
                        # No .NET or browser engine to offer to install: the game needs neither.
                        WINEDLLOVERRIDES="mscoree,mshtml=",
                        WINEPATH=";".join(windows_path(folder) for folder in library_folders))
        first = not os.path.isdir(prefix_folder)
        if first:
            print(f"-- setting up the Wine prefix {prefix_folder}", flush=True)
        subprocess.run([WINE, "wineboot", "--init"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=600, check=True)
        self.wait_idle()

    def wait_idle(self):
        subprocess.run([WINESERVER, "--wait"], env=self.env, timeout=600)

    def stop(self):
        subprocess.run([WINESERVER, "--kill"], env=self.env, timeout=60)


class WineProgram(e2e.Program):
    """The packaged game under Wine. SDL inside it is steered as on Linux: a disk file as the audio device."""

    def __init__(self, display, wine, folder, work, name):
        self.display = display
        self.folder = folder
        self.audio_file = os.path.join(work, name + ".raw")
        env = dict(wine.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=windows_path(self.audio_file))
        self.log_file = os.path.join(work, name + ".log")
        self.log = open(self.log_file, "wb")
        self.process = subprocess.Popen([WINE, os.path.join(folder, "tarvel.exe")], cwd=tempfile.gettempdir(),
                                        env=env, stdout=self.log, stderr=self.log, stdin=subprocess.DEVNULL,
                                        preexec_fn=e2e.die_with_this_test)
        self.window = None
        wait_for(self._find_window, "the window to open", timeout=90, interval=0.3)


def play(display, program, shots=None):
    """The same game on either system: start, board, one move, enlarge, close. `shots` names the pictures
    of the board to take at both sizes, or is None."""
    step("the window opens at 640 x 480, centred, cut to its rounded outline")
    program.wait_for_bounds(START, "start")
    program.park_pointer()

    def rounded():
        shot = display.screenshot()
        left, top, width, height = START
        right, bottom = left + width - 1, top + height - 1
        for corner in ((left, top), (right, top), (left, bottom), (right, bottom)):
            check(shot.pixel(*corner) == e2e.ROOT_COLOUR, f"corner pixel {corner} belongs to the window")
        for inside in ((left + 7, top + 7), (right - 7, bottom - 7), (left + width // 2, top), (left, top + 240)):
            check(shot.pixel(*inside) != e2e.ROOT_COLOUR, f"pixel {inside} was cut away from the window")
        return True

    wait_for(rounded, "the window to be drawn with its rounded outline", timeout=20)

    step("the splash gives way to the board")
    wait_for(lambda: e2e.shows_board(program), "the board after the splash", timeout=60, interval=0.5)
    time.sleep(0.5)
    if shots:
        shots.take(program, "board", 640)

    step("a ball jumps by two clicks: the score counts")
    before = display.screenshot()
    move = e2e.find_move(program.board(before))
    check(move is not None, "no legal move found on the board")
    (mover_row, mover_column), (target_row, target_column) = move
    program.click((50 + 45 * mover_column, 50 + 45 * mover_row))
    time.sleep(0.5)
    program.click((50 + 45 * target_column, 50 + 45 * target_row))
    program.park_pointer()
    digits = program.screen_box(e2e.SCORE_DIGITS)
    wait_for(lambda: e2e.differing_pixels(before, display.screenshot(), digits) > 20, "the score to change",
             timeout=20)

    step("enlarge gives 800 x 600")
    program.click(e2e.ENLARGE)
    program.wait_for_bounds(ENLARGED, "enlarge")
    program.park_pointer()
    time.sleep(1.0)
    if shots:
        shots.take(program, "board", 800)

    step("the close button ends the program")
    program.click(e2e.CLOSE)
    check(program.wait_to_end(30) == 0, "the program did not end cleanly")


class Pictures:
    """Crops the window out of screenshots into docs/pictures, named wine-WHAT-WIDTH.png."""

    def __init__(self, display, folder):
        self.display = display
        self.folder = folder

    def take(self, program, what, width):
        left, top, w, h = program.bounds()
        check(w == width, f"the window is {w} wide, not {width}")
        target = os.path.join(self.folder, f"wine-{what}-{width}.png")
        self.display.run("import", "-window", "root", "-crop", f"{w}x{h}+{left}+{top}", "+repage", target,
                         timeout=30)
        print(f"   picture {target}", flush=True)


def play_to_the_name_entry(display, program, shots):
    """Plays moves until none is left; the game over screen then gives way to the name entry."""
    step("a whole game under Wine, to the name entry")
    program.wait_for_bounds(START, "start")
    program.park_pointer()
    wait_for(lambda: e2e.shows_board(program), "the board after the splash", timeout=60, interval=0.5)
    time.sleep(0.5)
    for _ in range(60):
        grid = program.board(display.screenshot())
        move = e2e.find_move(grid)
        if move is None:
            break
        (mover_row, mover_column), (target_row, target_column) = move
        program.click((50 + 45 * mover_column, 50 + 45 * mover_row))
        time.sleep(0.4)
        program.click((50 + 45 * target_column, 50 + 45 * target_row))
        program.park_pointer()
        time.sleep(1.2)
    # The game over screen's close button gives way to the name entry, for a score that enters the empty
    # tables; a name half typed shows the lettering of the field.
    time.sleep(2.0)
    program.click(GAME_OVER_CLOSE)
    program.park_pointer()
    time.sleep(1.0)
    display.run("xdotool", "type", "--delay", "60", "Wine")
    time.sleep(1.0)
    shots.take(program, "name-entry", 640)
    program.click(e2e.ENLARGE)
    program.wait_for_bounds(ENLARGED, "enlarge")
    program.park_pointer()
    time.sleep(1.5)
    shots.take(program, "name-entry", 800)
    program.kill()


def run_host_tests(windows_build, wine):
    step("the host's file and settings tests, built for Windows, under Wine")
    result = subprocess.run(["ctest", "--output-on-failure", "--timeout", "300"], cwd=windows_build, env=wine.env)
    check(result.returncode == 0, "the host's tests failed under Wine")


def linux_game(display, linux_program, work):
    """The Linux program plays the same game, in a folder of its own."""
    folder = os.path.join(work, "linux-game")
    os.makedirs(folder)
    shutil.copy2(linux_program, os.path.join(folder, "tarvel"))
    program = e2e.Program(display, folder, work, "linux")
    try:
        play(display, program)
    finally:
        program.kill()
    return folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--linux-program", required=True)
    parser.add_argument("--deps-prefix", required=True)
    parser.add_argument("--pictures")
    args = parser.parse_args()
    if not shutil.which("Xvfb") or not os.access(WINE, os.X_OK):
        print("Xvfb or Wine is not installed (scripts/install-deps --windows): skipped")
        return e2e.SKIPPED

    signal_exit = lambda number, frame: sys.exit(f"stopped by signal {number}")  # noqa: E731
    import signal
    signal.signal(signal.SIGTERM, signal_exit)
    work = tempfile.mkdtemp(prefix="tarvel-wine-")
    display = e2e.Display(work)
    wine = None
    program = None
    try:
        display.start_window_manager()
        wine = Wine(os.path.join(args.windows_build, "wine"), display.env,
                    [os.path.join(args.deps_prefix, "bin")] + MINGW_RUNTIME)
        run_host_tests(args.windows_build, wine)

        # The game is copied whole, so it runs from a folder it has never seen, as after unpacking the zip.
        folder = os.path.join(work, "windows-game")
        shutil.copytree(args.game, folder)
        shipped = sorted(os.listdir(folder))
        program = WineProgram(display, wine, folder, work, "windows")
        play(display, program, Pictures(display, args.pictures) if args.pictures else None)
        program.kill()
        program = None
        wine.wait_idle()
        # fontconfig complains on stderr when it finds no configuration; the game sets its own up first.
        output = e2e.read_bytes(os.path.join(work, "windows.log")).decode(errors="replace").splitlines()
        # SDL's disk audio driver, which stands in for a sound card here, announces itself and its file.
        noise = [line for line in output
                 if line.strip() and not line.startswith(("CRITICAL: You are using the SDL disk i/o audio driver",
                                                          "CRITICAL:  Writing to file"))]
        check(noise == [], f"the Windows program printed: {noise[:10]!r}")

        step("tq.sav and tq.ini lie beside the program, with the bytes the Linux program writes")
        # The game in progress is kept too ("tq.game"); its deal is random, so only the other two compare.
        check(sorted(os.listdir(folder)) == sorted(shipped + ["tq.game", "tq.ini", "tq.sav"]),
              f"the game's folder holds {sorted(set(os.listdir(folder)) - set(shipped))} besides what it shipped with")
        linux_folder = linux_game(display, args.linux_program, work)
        for name in ("tq.sav", "tq.ini"):
            windows_bytes = e2e.read_bytes(os.path.join(folder, name))
            linux_bytes = e2e.read_bytes(os.path.join(linux_folder, name))
            check(windows_bytes == linux_bytes,
                  f"{name} differs: Windows wrote {windows_bytes[:80]!r}, Linux {linux_bytes[:80]!r}")

        if args.pictures:
            fresh = os.path.join(work, "pictures-game")
            shutil.copytree(args.game, fresh)
            program = WineProgram(display, wine, fresh, work, "pictures")
            play_to_the_name_entry(display, program, Pictures(display, args.pictures))
            program = None
        print("all Windows checks passed")
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        subprocess.run(["import", "-window", "root", os.path.join(work, "failure.png")], env=display.env,
                       timeout=30)
        print(f"the screen at the failure: {work}/failure.png; the programs' output: {work}/*.log")
        return 1
    finally:
        if program:
            program.kill()
        if wine:
            wine.stop()
        display.close()


if __name__ == "__main__":
    sys.exit(main())
