#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program "tarvel" on a disk that is full: its folder is a small tmpfs of its own, filled to the last
byte once the game has started. A whole game is played on it: the player is told once that the game in
progress cannot be kept (not after every move); the close button still ends the program, after one message
saying what could not be saved, with a non-zero exit status and a line on standard error; a second run
ended by SIGTERM while a message box is up ends the same way; and the files that were there before are
byte for byte what they were.

Usage: full_disk_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed or a tmpfs cannot be
mounted here (that needs root). Uses the helpers of program_test.py and quitting_test.py.
"""

import errno
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
import quitting_test as games  # noqa: E402
from program_test import Failure, check, step, wait_for  # noqa: E402

SKIPPED = 77
MOVES = 40


def mount_tmpfs(folder, size):
    os.makedirs(folder)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", folder],
                             capture_output=True, text=True)
    return mounted.returncode == 0, mounted.stderr.strip()


def fill(folder):
    """Writes a file until the file system has no byte left."""
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        for block in (65536, 1):
            try:
                while True:
                    os.write(fd, b"\0" * block)
            except OSError as error:
                check(error.errno == errno.ENOSPC, f"filling the disk stopped with {error}")
    finally:
        os.close(fd)


def snapshot(folder):
    return {name: e2e.read_bytes(os.path.join(folder, name))
            for name in sorted(os.listdir(folder)) if name not in ("filler", "tarvel")}


def play_moves(program, moves, on_box):
    """Plays up to `moves` moves read off the screen, calling `on_box` whenever a message box shows."""
    played = 0
    stalls = 0
    while played < moves and stalls < 3:
        program.park_pointer()
        time.sleep(0.35)
        if program.message_box() is not None:
            on_box()
            continue
        move = e2e.find_move(e2e.board_at_rest(program))
        if move is None:
            stalls += 1
            continue
        stalls = 0
        (mover_row, mover_column), (target_row, target_column) = move
        program.click(games.cell(mover_row, mover_column))
        program.click(games.cell(target_row, target_column))
        played += 1
    return played


def start(display, folder, work, name):
    program = games.Copy(display, folder, work, name)
    program.park_pointer()
    wait_for(lambda: e2e.shows_board(program), f"{name}: the board after the splash", timeout=30, interval=0.3)
    return program


def checks(display, work, program_file):
    folder = os.path.join(work, "game")
    size = os.path.getsize(program_file) + 2 * 1024 * 1024
    mounted, reason = mount_tmpfs(folder, size)
    if not mounted:
        raise Skip(f"cannot mount a tmpfs here ({reason})")
    try:
        os.makedirs(os.path.join(work, "bin"), exist_ok=True)
        shutil.copy2(program_file, os.path.join(folder, "tarvel"))
        e2e.write_save_file(os.path.join(folder, "tq.sav"), "Eve|", "Eve|4321|" + "||" * 89)
        with open(os.path.join(folder, "tq.ini"), "w") as f:
            f.write("[SYSTEM]\nWIDTH=640\nHEIGHT=480\n")
        before = snapshot(folder)

        step(f"a game of up to {MOVES} moves on a full disk: one message, not one a move")
        program = start(display, folder, work, "full")
        fill(folder)
        boxes = []

        def dismiss():
            boxes.append(program.output())
            program.dismiss_message_box()

        played = play_moves(program, MOVES, dismiss)
        check(played >= 5, f"only {played} moves could be played")
        check(len(boxes) == 1, f"{len(boxes)} message boxes in a game of {played} moves")
        check("tq.game" in program.output(), "the message does not name the game file")

        step("the close button ends the program after one message that says what was not saved")
        # A new size to keep, which the full disk cannot take.
        program.click(e2e.ENLARGE)
        program.wait_for_bounds((240, 212, 800, 600), "enlarge")
        program.click(e2e.CLOSE)
        wait_for(lambda: program.message_box() is not None, "the closing message")
        program.dismiss_message_box()
        status = program.wait_to_end(10)
        check(status != 0, "the program reported success although nothing could be saved")
        last = program.output().strip().splitlines()[-1]
        check(last.startswith("tarvel: not saved:") and "tq.ini" in last,
              f"the last line on standard error is {last!r}")
        check(program.message_box() is None, "a message box outlived the program")
        program.kill()
        check(snapshot(folder) == before, f"the files changed on the full disk: {sorted(snapshot(folder))}")

        step("SIGTERM while a message box is up ends the program, with a non-zero status")
        program = start(display, folder, work, "terminated")
        play_moves(program, 1, lambda: None)
        wait_for(lambda: program.message_box() is not None, "a message box after a move")
        program.process.send_signal(signal.SIGTERM)
        status = program.wait_to_end(10)
        check(status != 0, "ended by SIGTERM with nothing saved, the program reported success")
        last = program.output().strip().splitlines()[-1]
        check(last.startswith("tarvel: not saved:"), f"the last line on standard error is {last!r}")
        wait_for(lambda: program.message_box() is None, "the message box to go with the program")
        program.kill()
        check(snapshot(folder) == before, f"the files changed on the full disk: {sorted(snapshot(folder))}")
        print("all full-disk checks passed")
    finally:
        subprocess.run(["umount", "-l", folder], capture_output=True)


class Skip(Exception):
    pass


def main():
    if os.geteuid() != 0:
        print("mounting a small tmpfs needs root: skipped")
        return SKIPPED
    try:
        return e2e.run_program_checks(__doc__, "tarvel-e2e-full-", checks)
    except Skip as skip:
        print(f"{skip}: skipped")
        return SKIPPED


if __name__ == "__main__":
    sys.exit(main())
