#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A score is kept however the program ends once its game is over: the real program "tarvel" on a virtual X
display, each run starting from a kept game one move from its end (a game file written here, in the form the
game writes), so that one move brings the game-over screen.

- Closed through the window manager while the game-over screen is up: the score is in "tq.sav" under the last
  name used, as if the player had gone through the name entry and confirmed.
- Ended by SIGTERM while the name entry is up with a name typed: the score is there under that name.
- Killed with SIGKILL right after a name was entered (as soon as the top-ten table shows): the entry is
  there, since the game saves it the moment it goes in.

Usage: scores_kept_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed. Reuses the helpers of
program_test.py beside it.
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
from program_test import check, step, wait_for  # noqa: E402
from quitting_test import GAME_OVER_CLOSE, cell, table_zero_rows  # noqa: E402

GAME_OVER_BOX = (140, 100, 360, 240)  # inside the game-over screen, over the board
NAME_ENTRY_BOX = (110, 160, 390, 182)  # the name entry's field, over the board
GAME_OVER_HEAD = (140, 88, 360, 112)  # the game-over screen's head, which the name entry leaves to the board
TOP_BOX = (35, 40, 455, 120)  # the top-ten screen's first rows, over the board and the panel


def fnv1a(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value ^= byte
        value = (value * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def write_last_move_game(folder):
    """A one-player REMOVER game on the 7 x 7 board with a red ball beside a green one: the red one jumping the
    green one is the last move, worth 10 and a bonus of 10."""
    board = ["0"] * 49
    board[3 * 7 + 1] = "1"
    board[3 * 7 + 2] = "2"
    lines = [("tarvel-game", "2"), ("variant", "1"), ("level", "1"), ("players", "1"), ("turn", "1"),
             ("score1", "0"), ("score2", "0"), ("chain", "10"), ("chain-cell", "-1"), ("board", "".join(board)),
             ("undo-taken", "0"), ("undo-put", "0"), ("undo-points", "0"), ("undo-chain-cell", "-1"),
             ("undo-chain", "10"), ("undone-taken", "#"), ("undone-put", "#"), ("new-ball-cell", "-1"),
             ("supply", "123456" * 33 + "12"), ("supply-cursor", "0"), ("random", "1 2 3 4"), ("record", "-")]
    body = "".join(f"{key} {value}\n" for key, value in lines)
    text = body + "check %016x\n" % fnv1a(body.encode())
    with open(os.path.join(folder, "tq.game"), "w") as f:
        f.write(text)


def covered(program, before, box, share=0.3, now=None):
    """Whether a screen has come up over `box` (stage pixels) since the picture `before`."""
    screen = program.screen_box(box)
    area = (screen[2] - screen[0]) * (screen[3] - screen[1])
    return e2e.differing_pixels(before, now or program.display.screenshot(), screen) > area * share


def play_last_move(display, folder, work, name):
    """Starts the program on the kept game, plays its last move and waits for the game-over screen."""
    write_last_move_game(folder)
    program = e2e.Program(display, folder, work, name)
    program.park_pointer()

    def last_move_on_board():
        grid = program.board(display.screenshot())
        return grid[3][1] == 1 and grid[3][2] == 2 and sum(1 for row in grid for c in row if c) == 2

    wait_for(last_move_on_board, f"{name}: the kept game on the board", timeout=30, interval=0.3)
    before = display.screenshot()
    program.click(cell(3, 1))
    program.click(cell(3, 3))
    program.park_pointer()
    wait_for(lambda: covered(program, before, GAME_OVER_BOX), f"{name}: the game-over screen", timeout=20,
             interval=0.3)
    program.board_picture = before
    return program


def open_name_entry(program, name):
    """Closes the game-over screen and waits for the name entry: the board again where the game-over screen's
    head stood, the name field over it."""
    program.click(GAME_OVER_CLOSE)
    program.park_pointer()
    board = program.board_picture

    def entry_shown():
        now = program.display.screenshot()
        return not covered(program, board, GAME_OVER_HEAD, 0.02, now) and covered(program, board, NAME_ENTRY_BOX,
                                                                                    0.3, now)

    wait_for(entry_shown, f"{name}: the name entry", timeout=20, interval=0.3)


def type_name(program, name):
    """Types a name over the one the field shows and waits until the field has changed."""
    before = program.display.screenshot()
    program.display.run("xdotool", "type", "--delay", "30", name)
    wait_for(lambda: covered(program, before, NAME_ENTRY_BOX, 0.005), f"{name} in the name field", timeout=10,
             interval=0.2)


def checks(display, work, program_file):
    folder = e2e.copy_program(work, program_file)
    e2e.write_save_file(os.path.join(folder, "tq.sav"), "Ann|", "||" * 90)

    step("closed through the window manager with the game-over screen up")
    first = play_last_move(display, folder, work, "game-over")
    display.run("wmctrl", "-i", "-c", first.window)
    check(first.wait_to_end(20) == 0, "the program did not end cleanly on the window manager's close")
    names, table = table_zero_rows(folder)
    check(table == [("Ann", "10")], f"the first table holds {table}: the score shown was not kept")
    check(names == "Ann|", f"the name memory holds {names!r}")
    check(not os.path.exists(os.path.join(folder, "tq.game")), "the finished game was kept as one in progress")

    step("ended by SIGTERM with the name entry up and a name typed")
    second = play_last_move(display, folder, work, "name-entry")
    open_name_entry(second, "name-entry")
    type_name(second, "Bea")
    second.process.send_signal(signal.SIGTERM)
    check(second.wait_to_end(20) == 0, "the program did not end cleanly on SIGTERM")
    names, table = table_zero_rows(folder)
    check(table == [("Bea", "10"), ("Ann", "10")], f"the first table holds {table}: the typed name was lost")
    check(names == "Bea|Ann|", f"the name memory holds {names!r}")

    step("killed right after a name was entered")
    third = play_last_move(display, folder, work, "killed")
    open_name_entry(third, "killed")
    type_name(third, "Cy")
    before = display.screenshot()
    display.run("xdotool", "key", "Return")
    wait_for(lambda: covered(third, before, TOP_BOX), "the top-ten table after the name", timeout=20, interval=0.2)
    third.process.send_signal(signal.SIGKILL)
    third.process.wait()
    names, table = table_zero_rows(folder)
    check(table == [("Cy", "10"), ("Bea", "10"), ("Ann", "10")], f"the first table holds {table} after SIGKILL")
    check(names == "Cy|Bea|Ann|", f"the name memory holds {names!r}")
    leftovers = sorted(name for name in os.listdir(folder) if name.endswith((".tmp", ".lock")))
    check(not leftovers, f"files were left behind: {leftovers}")
    print("all checks of scores kept passed")


def main():
    return e2e.run_program_checks(__doc__, "tarvel-e2e-scores-", checks)


if __name__ == "__main__":
    sys.exit(main())
