#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Scores survive every way of quitting, and two copies of the game in one folder keep both their scores: the
real program "tarvel" on a virtual X display, played to the end of real games with xdotool.

- First run: a game played to its end, its score entered under a name, then the window closed through the
  window manager (wmctrl -c, as its close button or Alt+F4 would).
- Two copies started from the same folder, both before either has saved: the first enters a score and is
  ended by SIGTERM (as at logout or shutdown), the second enters its score after that and is closed through
  the window manager.
- The save file then holds all three scores, so the next start shows them.

Usage: quitting_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed. Reuses the helpers of
program_test.py beside it.
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
from program_test import Failure, check, step, wait_for  # noqa: E402

# Stage points of the end-of-game screens' buttons.
GAME_OVER_CLOSE = (247.5, 260)
TOP_CLOSE = (422.5, 322)
# The stage box the end-of-game screens appear in: it changes when GAME OVER, the name entry and the top
# ten come up.
MIDDLE_BOX = (150, 120, 350, 280)
# The cells of the 7 x 7 board: the centre of row r, column c.
def cell(row, column):
    return (50 + 45 * column, 50 + 45 * row)


class Copy(e2e.Program):
    """One running copy of the program; with several, its own window is the one of its process."""

    def _find_window(self):
        check(self.process.poll() is None, f"the program ended at start with status {self.process.returncode}")
        # --all: every condition must hold; without it xdotool takes a window that meets any one of them,
        # the other copy's among them.
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                "--name", "^Tarvel$"], env=self.display.env, capture_output=True,
                               text=True).stdout.split()
        if found:
            self.window = found[0]
            check(self.window_pid(self.window) == self.process.pid,
                  f"the window found for process {self.process.pid} belongs to {self.window_pid(self.window)}")
        return bool(found)

    def window_pid(self, window):
        """The process that owns `window`, as the window itself says (_NET_WM_PID)."""
        line = self.display.run("xprop", "-id", window, "_NET_WM_PID")
        return int(line.split("=")[-1]) if "=" in line else None

    def geometry(self):
        # SDL may replace the X window it first showed; the copy's window is then found again.
        try:
            return super().geometry()
        except Failure:
            wait_for(self._find_window, "the window of the copy")
            return super().geometry()

    def raise_window(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], env=self.display.env,
                       capture_output=True, timeout=10)
        time.sleep(0.2)


def middle(program):
    picture = program.display.screenshot()
    x0, y0, x1, y1 = program.screen_box(MIDDLE_BOX)
    return [picture.pixel(x, y) for y in range(y0, y1, 6) for x in range(x0, x1, 6)]


def wait_for_change(program, before, what):
    """Waits until the middle of the stage shows something else than `before`, and holds still."""
    shown = []

    def changed_and_settled():
        now = middle(program)
        if now != before and middle(program) == now:
            shown.append(now)
            return True
        return False

    wait_for(changed_and_settled, what, timeout=20, interval=0.3)
    return shown[0]


def play_to_the_end(program):
    """Plays moves read off the screen until no ball can move; the game-over screen then shows."""
    stalls = 0
    for _ in range(120):
        program.park_pointer()
        move = e2e.find_move(e2e.board_at_rest(program))
        if move is None:
            stalls += 1
            if stalls == 3:
                return
            continue
        stalls = 0
        (mover_row, mover_column), (target_row, target_column) = move
        program.click(cell(mover_row, mover_column))
        program.click(cell(target_row, target_column))
    raise Failure("the game did not end within 120 moves")


def enter_name(program, name):
    """From the game-over screen through name entry to the top-ten table; each step waits for the screen
    before it, so no click or letter goes to a screen that is not there yet."""
    program.park_pointer()
    shown = e2e.at_rest(lambda: middle(program), "GAME OVER at rest", interval=0.3)
    program.click(GAME_OVER_CLOSE)
    program.park_pointer()
    shown = wait_for_change(program, shown, f"{name}: the name entry")
    program.display.run("xdotool", "type", "--delay", "30", name)
    typed = wait_for_change(program, shown, f"{name}: the name typed")
    program.display.run("xdotool", "key", "Return")
    wait_for_change(program, typed, f"{name}: the top ten with the score")


def enter_score(program, name):
    """From the game-over screen through name entry to the top-ten table, then back to a new game."""
    enter_name(program, name)
    program.click(TOP_CLOSE)
    wait_for(lambda: e2e.shows_board(program), "a new game after the top-ten table", timeout=5, interval=0.3)


def start(display, folder, work, name):
    program = Copy(display, folder, work, name)
    program.park_pointer()
    wait_for(lambda: e2e.shows_board(program), f"{name}: the board after the splash", timeout=15, interval=0.3)
    return program


def table_zero_rows(folder):
    """The name memory and the first table's (REMOVER, novice) rows as (name, score), best first."""
    names, scores = e2e.read_save_file(os.path.join(folder, "tq.sav"))
    fields = scores.split("|")
    return names, [(fields[2 * rank], fields[2 * rank + 1]) for rank in range(10) if fields[2 * rank + 1]]


def table_zero(folder):
    """The name memory and the names in the first table, best first."""
    names, rows = table_zero_rows(folder)
    return names, [name for name, _ in rows]


def close_through_window_manager(program):
    program.display.run("wmctrl", "-i", "-c", program.window)
    check(program.wait_to_end(10) == 0, "the program did not end cleanly on the window manager's close")


def checks(display, work, program_file):
    folder = e2e.copy_program(work, program_file)
    step("a game to its end, its score entered, the window closed through the window manager")
    first = start(display, folder, work, "first")
    play_to_the_end(first)
    enter_score(first, "Ann")
    close_through_window_manager(first)
    names, table = table_zero(folder)
    check(table == ["Ann"], f"the first table holds {table} after the window manager's close")
    check(names == "Ann|", f"the name memory holds {names!r}")

    step("two copies from one folder: the first ended by SIGTERM, the second closed after it")
    second = start(display, folder, work, "second")
    third = start(display, folder, work, "third")
    check(second.window != third.window, f"both copies were given the window {second.window}")
    # Each copy's window is told from the other's by its owner: addressing the wrong one fails here.
    for copy, other in ((second, third), (third, second)):
        check(copy.window_pid(other.window) != copy.process.pid,
              f"the window of process {other.process.pid} reads as that of {copy.process.pid}")
    # Both have loaded the file with Ann alone; the second copy's window is beneath the third's.
    second.raise_window()
    play_to_the_end(second)
    enter_score(second, "Bea")
    second.process.send_signal(signal.SIGTERM)
    check(second.wait_to_end(10) == 0, "the program did not end cleanly on SIGTERM")
    names, table = table_zero(folder)
    check(sorted(table) == ["Ann", "Bea"], f"the first table holds {table} after SIGTERM")

    third.raise_window()
    play_to_the_end(third)
    enter_score(third, "Cy")
    close_through_window_manager(third)

    step("the save file holds every score entered, for the next start")
    names, table = table_zero(folder)
    check(sorted(table) == ["Ann", "Bea", "Cy"], f"the first table holds {table}: a score was lost")
    check(sorted(names.split("|")[:-1]) == ["Ann", "Bea", "Cy"], f"the name memory holds {names!r}")
    leftovers = sorted(name for name in os.listdir(folder) if name.endswith(".tmp"))
    check(not leftovers, f"temporary files were left behind: {leftovers}")
    print("all quitting checks passed")


def main():
    return e2e.run_program_checks(__doc__, "tarvel-e2e-quit-", checks)


if __name__ == "__main__":
    sys.exit(main())
