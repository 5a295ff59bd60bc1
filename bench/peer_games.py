# SPDX-License-Identifier: GPL-3.0-or-later
"""Other games of the kind, which bench/program_cpu.py measures beside the program: Five or More with one
ball bouncing and SGT Pegs playing moves. Each runs on a virtual display of its own, so that the X server's
time beside it is its own. They come from Debian's five-or-more and sgt-puzzles, which
`scripts/install-deps --peers` installs; a game that is not installed is left out, and the benchmark says so.

The games are found on the screen by their colours: Five or More's balls are the bright blobs on its
blue-grey board, Pegs' pegs blue discs on a grey board, its holes grey dots. Both start with their default
settings (a home folder of their own, settings kept in memory)."""
import os
import shutil
import subprocess
import time

import program_test as e2e  # the display and its pictures

FIVE_OR_MORE = ("five-or-more", "five-or-more")  # (program, Debian package)
PEGS = ("sgt-pegs", "sgt-puzzles")


def installed(game):
    """The game's program file, or None."""
    return shutil.which(game[0], path=os.environ.get("PATH", "") + ":/usr/games")


def missing_note(game, name):
    return (f"{name} is not installed (Debian package {game[1]}; scripts/install-deps --peers installs it):"
            " its figures are left out")


class Peer:
    """One game on a display of its own."""

    def __init__(self, game, work):
        self.folder = os.path.join(work, game[0])
        home = os.path.join(self.folder, "home")
        os.makedirs(home)
        self.display = e2e.Display(self.folder)
        self.display.start_window_manager()
        env = dict(self.display.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), GSETTINGS_BACKEND="memory",
                   NO_AT_BRIDGE="1")
        self.process = subprocess.Popen([installed(game)], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=e2e.die_with_this_test)
        e2e.wait_for(self._window, f"the window of {game[0]}", timeout=30)
        self.park_pointer()

    def _window(self):
        e2e.check(self.process.poll() is None, "the game ended at start")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               env=self.display.env, capture_output=True, text=True).stdout.split()
        if found:
            self.window = found[0]
        return bool(found)

    @property
    def pid(self):
        return self.process.pid

    def park_pointer(self):
        self.display.move_to(0, 0)  # the root window's corner, outside the game

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.display.close()


def bright(colour):
    return max(colour) - min(colour) > 110


def start_bouncing(peer):
    """Clicks a ball of Five or More's board, which makes it bounce until another click. True when a ball
    was found."""
    picture = peer.display.screenshot()
    board = (117, 144, 174)  # the board's cells
    xs, ys = [], []
    for y in range(0, picture.height, 4):
        for x in range(0, picture.width, 4):
            if picture.pixel(x, y) == board:
                xs.append(x)
                ys.append(y)
    if not xs:
        return False
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    found = [(x, y) for y in range(top, bottom, 2) for x in range(left, right, 2) if bright(picture.pixel(x, y))]
    if not found:
        return False
    x0, y0 = found[0]
    blob = [(x, y) for x, y in found if abs(x - x0) < 40 and abs(y - y0) < 40]
    peer.display.click_at(sum(x for x, _ in blob) / len(blob), sum(y for _, y in blob) / len(blob))
    peer.park_pointer()
    return True


class PegsBoard:
    """Where Pegs' cells are on the screen, read from the starting board (every row and column of the cross
    has pegs), and what each holds."""

    def __init__(self, peer):
        self.peer = peer
        picture = peer.display.screenshot()
        columns, rows = set(), set()
        for y in range(0, picture.height, 2):
            for x in range(0, picture.width, 2):
                if self._peg(picture.pixel(x, y)):
                    columns.add(x)
                    rows.add(y)
        self.xs, self.ys = self._centres(columns), self._centres(rows)
        e2e.check(len(self.xs) >= 3 and len(self.ys) >= 3, "no pegs board on the screen")
        # A cell of the board shows a peg or a hole; the corners of the cross show the board's ground.
        ground = picture.pixel(self.xs[0], self.ys[0])
        self.cells = {(r, c) for r, y in enumerate(self.ys) for c, x in enumerate(self.xs)
                      if self._peg(picture.pixel(x, y)) or picture.pixel(x, y) != ground}

    @staticmethod
    def _peg(colour):
        return colour[2] > 150 and colour[0] < 100 and colour[1] < 100

    @staticmethod
    def _centres(positions):
        """The middles of runs of positions as wide as a peg (gaps of at most 2 pixels): the window's icon
        in its title bar has blue in it too, in narrower runs."""
        runs, run = [], []
        for p in sorted(positions):
            if run and p - run[-1] > 2:
                runs.append(run)
                run = []
            run.append(p)
        runs.append(run)
        return [round((r[0] + r[-1]) / 2) for r in runs if r and r[-1] - r[0] >= 10]

    def pegs(self):
        picture = self.peer.display.screenshot()
        return {cell for cell in self.cells if self._peg(picture.pixel(self.xs[cell[1]], self.ys[cell[0]]))}

    def find_move(self):
        pegs = self.pegs()
        for r, c in sorted(pegs):
            for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                over, to = (r + dr, c + dc), (r + 2 * dr, c + 2 * dc)
                if over in pegs and to in self.cells and to not in pegs:
                    return (r, c), to
        return None

    def play(self, move):
        """Drags the peg over its neighbour into the hole, as a player does with the mouse."""
        (r0, c0), (r1, c1) = move
        d = self.peer.display
        d.move_to(self.xs[c0], self.ys[r0])
        d.run("xdotool", "mousedown", "1")
        d.move_to((self.xs[c0] + self.xs[c1]) / 2, (self.ys[r0] + self.ys[r1]) / 2)
        d.move_to(self.xs[c1], self.ys[r1])
        d.run("xdotool", "mouseup", "1")
        self.peer.park_pointer()

    def new_game(self):
        self.peer.display.run("xdotool", "windowactivate", "--sync", self.peer.window)
        self.peer.display.run("xdotool", "key", "n")
        e2e.wait_for(lambda: len(self.pegs()) == len(self.cells) - 1, "a new game of Pegs", timeout=10)
        self.peer.park_pointer()
        time.sleep(0.3)
