#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The daily deal through the real window: the real program "tarvel" on a virtual X display, twice, each
from a folder of its own (so each draws its own seeds from the system). In both, D deals the day's deal:
the strip above the board then shows that it is the daily deal, both boards are the same, and the game
kept in "tq.game" after a move carries a record whose seed is the day's, computed here from the date as
the game documents it.

Usage: daily_deal_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed. Reuses the helpers
of program_test.py and quitting_test.py beside it.
"""

import datetime
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
import quitting_test as games  # noqa: E402
from program_test import check, step, wait_for  # noqa: E402

STRIP = (14, 1, 214, 13)  # the text field in the strip above the board where the daily deal shows its date
MASK = (1 << 64) - 1


def split_mix(x):
    z = (x + 0x9E3779B97F4A7C15) & MASK
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def daily_seed(date, variant, level):
    """The day's seed: SplitMix64 of (days since 1970-01-01 x 16 + variant x 4 + level) XOR "tarvel-d"."""
    days = (date - datetime.date(1970, 1, 1)).days
    return split_mix((days * 16 + variant * 4 + level) ^ 0x74617276656C2D64)


def checks(display, work, program_file):
    boards = []
    today = datetime.datetime.now(datetime.timezone.utc).date()
    for name in ("first", "second"):
        step(f"{name} copy: D deals the day's deal and the board says so")
        folder = e2e.copy_program(os.path.join(work, name), program_file)
        program = games.start(display, folder, work, name)
        strip = program.screen_box(STRIP)
        before = display.screenshot()
        program.display.run("xdotool", "key", "d")
        wait_for(lambda: e2e.differing_pixels(before, display.screenshot(), strip) > 30,
                 "the strip above the board to show the daily deal")
        program.park_pointer()
        wait_for(lambda: e2e.shows_board(program), "the daily deal's board", timeout=10, interval=0.3)
        board = e2e.board_at_rest(program)
        boards.append(board)

        step(f"{name} copy: the game kept after a move is the day's deal")
        move = e2e.find_move(board)
        check(move is not None, "the daily deal has no move")
        (mover_row, mover_column), (target_row, target_column) = move
        program.click(games.cell(mover_row, mover_column))
        program.click(games.cell(target_row, target_column))
        kept = os.path.join(folder, "tq.game")
        wait_for(lambda: os.path.exists(kept), "the game to be kept")
        with open(kept, errors="replace") as f:
            text = f.read()
        found = re.search(r"^record[ =:\t]+1\.(\d)(\d)(\d)\.([0-9A-Fa-f]{16})\.(\d{8})\.", text, re.MULTILINE)
        check(found is not None, f"the kept game holds no record: {text[:400]!r}")
        variant, level, players, seed, date = found.groups()
        check((variant, level, players) == ("1", "1", "1"), f"the record is of variant, level, players {found.groups()[:3]}")
        check(date == today.strftime("%Y%m%d"), f"the record says the daily deal of {date}, not of {today}")
        check(int(seed, 16) == daily_seed(today, 1, 1),
              f"the record's seed {seed} is not the day's {daily_seed(today, 1, 1):016x}")
        program.click(e2e.CLOSE)
        check(program.wait_to_end(10) == 0, "the program did not end cleanly")
        program.kill()

    step("both copies dealt the same board")
    check(boards[0] == boards[1], f"two copies dealt different daily deals: {boards}")
    print("all daily deal checks passed")


def main():
    return e2e.run_program_checks(__doc__, "tarvel-e2e-daily-", checks)


if __name__ == "__main__":
    sys.exit(main())
