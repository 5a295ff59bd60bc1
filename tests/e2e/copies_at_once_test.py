#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two and three copies of the real program "tarvel" in one folder, each with a score entered, ended by SIGTERM
at the same instant (as at logout, when the session ends every program at once): every score is in the save
file afterwards, round after round.

Each copy starts from a game kept one move before its end, so that a score is entered within seconds: the game
is made by the headless driver (the same movie, played with the moves program_test.py finds on the screen),
and its text is what the program itself keeps in "tq.game". Every copy loads it, makes the last move, closes
GAME OVER and enters its own name; once all of them show the top ten, all get SIGTERM together.

Usage: copies_at_once_test.py PATH-TO-TARVEL PATH-TO-TARVEL-DRIVER [ROUNDS]. Exits 77 (skipped) when Xvfb is
not installed. Reuses the helpers of program_test.py and quitting_test.py beside it.
"""

import json
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
import quitting_test as quitting  # noqa: E402
from program_test import check, step, wait_for  # noqa: E402

# Rounds for each number of copies: each round starts every copy afresh (a few seconds each), so a handful
# keeps the test within minutes; the host's tests repeat the same race many more times without a display.
DEFAULT_ROUNDS = 4
NAMES = ["Ann", "Bea", "Cy"]


class Driver:
    """The headless driver, one command a line, each query answered with one line of JSON."""

    def __init__(self, program, seed):
        self.process = subprocess.Popen([program, "--seed", str(seed)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, preexec_fn=e2e.die_with_this_test)

    def do(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def ask(self, line):
        self.do(line)
        answer = self.process.stdout.readline()
        check(answer, f"the driver gave no answer to {line!r}")
        return json.loads(answer)

    def grid(self):
        cells = self.ask("board")["cells"]
        return [[cells[7 * row + column]["col"] for column in range(7)] for row in range(7)]

    def close(self):
        self.do("quit")
        self.process.stdin.close()
        self.process.wait(timeout=30)


def game_one_move_from_its_end(driver_program):
    """The kept-game text of a game one move before its end, the board it shows and that last move."""
    driver = Driver(driver_program, seed=7)
    try:
        driver.do("tick 160")  # past the splash, the tables loaded
        driver.do("call _root LStart")
        driver.do("tick 50")
        before = None
        for _ in range(60):
            grid = driver.grid()
            move = e2e.find_move(grid)
            if move is None:
                check(before is not None, "the driver's game had no move")
                check(driver.ask("state")["overlay"] == "GO", "the driver's game did not end")
                return before
            text = driver.ask("get _root.vGame")["value"]
            before = (text, grid, move)
            for row, column in move:
                driver.do(f"click {50 + 45 * column} {50 + 45 * row}")
            driver.do("tick 60")  # the balls taken vanish and the board settles
        raise e2e.Failure("the driver's game did not end within 60 moves")
    finally:
        driver.close()


def shows_kept_game(program, grid, name):
    program.raise_window()
    program.park_pointer()
    wait_for(lambda: program.board(program.display.screenshot()) == grid, f"{name}: the kept game on the board",
             timeout=20, interval=0.3)


def enter_a_score(program, grid, move, name):
    """Makes the last move of the kept game and enters `name` for it; the top ten shows after."""
    shows_kept_game(program, grid, name)
    shown = quitting.middle(program)
    for cell in move:
        program.click(quitting.cell(*cell))
    program.park_pointer()
    shown = quitting.wait_for_change(program, shown, f"{name}: GAME OVER after the last move")
    program.click(quitting.GAME_OVER_CLOSE)
    program.park_pointer()
    shown = quitting.wait_for_change(program, shown, f"{name}: the name entry")
    program.display.run("xdotool", "type", "--delay", "30", name)
    typed = quitting.wait_for_change(program, shown, f"{name}: the name typed")
    program.display.run("xdotool", "key", "Return")
    quitting.wait_for_change(program, typed, f"{name}: the top ten with the score")


def one_round(display, folder, work, kept_game, copies, label):
    for file in ("tq.sav", "tq.game", "tq.ini"):
        if os.path.exists(os.path.join(folder, file)):
            os.remove(os.path.join(folder, file))
    text, grid, move = kept_game
    with open(os.path.join(folder, "tq.game"), "w") as f:
        f.write(text)
    programs = [quitting.Copy(display, folder, work, f"{label}-{n}") for n in range(copies)]
    # Every copy goes on with the kept game before the first one ends it: a copy that a slow machine still
    # keeps on its splash would otherwise find the game over and deal afresh.
    for program, name in zip(programs, NAMES):
        shows_kept_game(program, grid, name)
    for program, name in zip(programs, NAMES):
        enter_a_score(program, grid, move, name)
    # Every copy has its score in its tables and none has saved yet (unless it saves on entry): end them all
    # at once.
    for program in programs:
        os.kill(program.process.pid, signal.SIGTERM)
    for program in programs:
        check(program.wait_to_end(20) == 0, f"{label}: a copy did not end cleanly on SIGTERM")
        display.programs.remove(program)
        program.log.close()
    names, table = quitting.table_zero(folder)
    check(sorted(table) == sorted(NAMES[:copies]), f"{label}: the first table holds {table}: a score was lost")
    check(sorted(names.split("|")[:-1]) == sorted(NAMES[:copies]), f"{label}: the name memory holds {names!r}")
    left = sorted(name for name in os.listdir(folder) if name.endswith((".tmp", ".lock")))
    check(not left, f"{label}: files left behind: {left}")


def checks(display, work, program_file, driver_program, rounds):
    step("a game one move from its end, from the headless driver")
    kept_game = game_one_move_from_its_end(driver_program)
    folder = e2e.copy_program(work, program_file)
    for copies in (2, 3):
        step(f"{copies} copies, each with a score entered, ended by SIGTERM at once, {rounds} times")
        for round_number in range(rounds):
            one_round(display, folder, work, kept_game, copies, f"{copies}copies-round{round_number}")
    print("all checks of copies ended at once passed")


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    program_file = os.path.abspath(sys.argv[1])
    driver_program = os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else DEFAULT_ROUNDS
    return e2e.run_on_display("tarvel-e2e-copies-", lambda display, work: checks(display, work, program_file,
                                                                                  driver_program, rounds))


if __name__ == "__main__":
    sys.exit(main())
