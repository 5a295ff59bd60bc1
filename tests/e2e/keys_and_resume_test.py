#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program "tarvel" with the keyboard on a virtual X display and restarts it: a key lets the
splash give way, the arrows bring the cursor ring to a ball and Enter makes the move, M and C switch the move
rings and the colour symbols on; after closing and starting again the board shows the game where it stood and
the options are still on. Uses the display, program and picture helpers of program_test.py.

Usage: keys_and_resume_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed.
"""

import configparser
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as base  # noqa: E402
from program_test import check, wait_for  # noqa: E402


def cell_point(row, column):
    return (50 + 45 * column, 50 + 45 * row)


def key(display, *names):
    # One key at a time, and no screenshot while they are on their way: a screen grab that comes between
    # the keys of a quick run can cost one of them.
    for name in names:
        display.run("xdotool", "key", name)
        time.sleep(0.25)
    time.sleep(0.4)


def steer(display, start, goal):
    """Arrow keys from the cursor's cell to the goal cell."""
    (row, column), (goal_row, goal_column) = start, goal
    keys = (["Down"] * max(0, goal_row - row) + ["Up"] * max(0, row - goal_row)
            + ["Right"] * max(0, goal_column - column) + ["Left"] * max(0, column - goal_column))
    if keys:
        key(display, *keys)


def ring_around(program, before, after, row, column):
    """Whether a ring of changed pixels surrounds the cell: the cursor drawn over the socket's edge."""
    x, y = program.on_screen(*cell_point(row, column))
    scale = (program.bounds()[2] - 1) / base.STAGE_W
    changed = 0
    for angle_step in range(16):
        angle = angle_step * math.pi / 8
        for radius in (18.5, 19.5, 20.5):
            px = round(x + radius * scale * math.cos(angle))
            py = round(y + radius * scale * math.sin(angle))
            if before.pixel(px, py) != after.pixel(px, py):
                changed += 1
                break
    return changed >= 14


def board_pixels_differ(program, first, second):
    return base.differing_pixels(first, second, program.screen_box(base.BOARD_BOX))


def hide_cursor(program):
    """The mouse over the board takes over from the keyboard: the ring hides. Then out of the way."""
    program.display.move_to(*program.on_screen(*cell_point(6, 6)))
    program.display.move_to(*program.on_screen(*cell_point(6, 5)))
    program.park_pointer()
    time.sleep(0.3)


def board_settled(program, what, condition=lambda picture: True):
    return base.settled_screenshot(program.display, program.screen_box(base.BOARD_BOX), what, condition)


def read_options(folder):
    settings = configparser.ConfigParser()
    settings.read(os.path.join(folder, "tq.ini"))
    return (settings.get("OPTIONS", "SHOWMOVES", fallback=None), settings.get("OPTIONS", "SYMBOLS", fallback=None))


def first_run(display, program, folder):
    base.step("a key lets the splash give way at once")
    program.wait_for_bounds((320, 272, 640, 480), "start")
    program.park_pointer()
    time.sleep(0.5)
    check(not base.shows_board(program), "the board shows before the splash was skipped")
    key(display, "space")
    wait_for(lambda: base.shows_board(program), "the board after the key", timeout=10, interval=0.2)

    base.step("the first key shows the cursor ring in the middle; arrows and Enter make a move")
    dealt = board_settled(program, "the dealt board at rest")
    grid = program.board(dealt)
    move = base.find_move(grid)
    check(move is not None, "no legal move found on the board")
    (mover_row, mover_column), (target_row, target_column) = move
    key(display, "Up")
    wait_for(lambda: ring_around(program, dealt, display.screenshot(), 3, 3), "the cursor ring on the middle cell")
    steer(display, (3, 3), (mover_row, mover_column))
    wait_for(lambda: ring_around(program, dealt, display.screenshot(), mover_row, mover_column),
             f"the cursor ring on the ball to move at {mover_row}, {mover_column}")
    key(display, "Return")
    time.sleep(0.3)
    steer(display, (mover_row, mover_column), (target_row, target_column))
    key(display, "Return")
    digits = program.screen_box(base.SCORE_DIGITS)
    wait_for(lambda: base.differing_pixels(dealt, display.screenshot(), digits) > 20, "the score to change")
    hide_cursor(program)

    def shows_the_move(picture):
        after = program.board(picture)
        return after[mover_row][mover_column] == 0 and after[target_row][target_column] == grid[mover_row][mover_column]

    moved = board_settled(program, f"the ball from {mover_row}, {mover_column} at rest on {target_row}, {target_column}",
                          shows_the_move)
    grid_after = program.board(moved)
    check(os.path.isfile(os.path.join(folder, "tq.game")), "the game in progress was not kept after the move")

    base.step("M and C switch the move rings and the colour symbols on")
    key(display, "m", "c")
    hide_cursor(program)
    wait_for(lambda: read_options(folder) == ("1", "1"), "both options kept as on in tq.ini")
    marked = board_settled(program, "the board with move rings and colour symbols",
                           lambda picture: board_pixels_differ(program, moved, picture) > 200)

    program.click(base.CLOSE)
    check(program.wait_to_end(15) == 0, "the program did not end cleanly")
    return moved, marked, grid_after


def second_run(display, program, folder, moved, marked):
    base.step("the next start goes on with the game, options on, after the splash")
    program.wait_for_bounds((320, 272, 640, 480), "second start")
    program.park_pointer()
    key(display, "Return")
    hide_cursor(program)
    wait_for(lambda: board_pixels_differ(program, marked, display.screenshot()) == 0,
             "the board as it was before the close", interval=0.3)

    base.step("the options switch off again and the board looks as it did before they were on")
    key(display, "m", "c")
    hide_cursor(program)
    wait_for(lambda: read_options(folder) == ("0", "0"), "both options kept as off in tq.ini")
    return board_settled(program, "the board without rings and symbols, as after the move",
                         lambda picture: board_pixels_differ(program, moved, picture) == 0)


def checks(display, work, program_file):
    folder = base.copy_program(work, program_file)
    program = base.Program(display, folder, work, "keys")
    moved, marked, grid = first_run(display, program, folder)
    program.kill()
    saved = base.read_bytes(os.path.join(folder, "tq.sav"))

    program = base.Program(display, folder, work, "resumed")
    plain = second_run(display, program, folder, moved, marked)
    check(program.board(plain) == grid, f"the resumed board is {program.board(plain)}, not {grid}")
    program.click(base.CLOSE)
    check(program.wait_to_end(15) == 0, "the second run did not end cleanly")
    program.kill()
    check(base.read_bytes(os.path.join(folder, "tq.sav")) == saved, "the save file changed")
    check(read_options(folder) == ("0", "0"), f"the options were kept as {read_options(folder)}")
    print("all keyboard and resume checks passed")


def main():
    return base.run_program_checks(__doc__, "tarvel-e2e-keys-", checks)


if __name__ == "__main__":
    sys.exit(main())
