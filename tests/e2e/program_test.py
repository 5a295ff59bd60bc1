#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real program "tarvel" on a virtual X display, the way a user would, and checks what shows on
the screen, what reaches the audio output and the browser, and the files the program leaves behind.

The program is copied alone into an empty folder, so it runs on what it carries inside (movie, sounds)
plus the system's fonts. Only the SDL library inside it is steered from here, through its environment:
the display, and a disk file as the audio device. The program itself reads only the language variables
(LANG and its kin, languages_test.py) and the desktop's scale (GDK_SCALE, big_screen_test.py).

Usage: program_test.py PATH-TO-TARVEL. Exits 77 (skipped) when Xvfb is not installed.
"""

import array
import configparser
import ctypes
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import screen_grab

SKIPPED = 77

SCREEN_W, SCREEN_H = 1280, 1024
ROOT_COLOUR = (0x0A, 0x14, 0x1E)  # a colour the movie never draws, shown where the window is cut away
WINDOW_GREY = (0xF0, 0xF0, 0xF0)  # the window's own background in the column right of the player
STAGE_W, STAGE_H = 500.0, 375.0

# Stage points of the controls the test uses (round buttons by their centre, pills by their middle).
CLOSE = (483.75, 11.75)
MINIMISE = (463.75, 11.75)
ENLARGE = (443.75, 11.75)
SHRINK = (423.75, 11.75)
TOP_TEN = (398, 344)
GAMES = (462, 344)
QUIET_SPOT = (470, 100)  # bare panel right of BACK, below the counter: no hover look, no tooltip
BACK_EDGE = (420, 130)  # on BACK, near its lower edge
BOARD_BOX = (32, 32, 343, 343)  # the 7x7 board's sockets
SCORE_DIGITS = (370, 70, 495, 92)  # left, top, right, bottom of player 1's counter digits
FIRST_TABLE_ROW = (35, 58, 455, 74)  # the first rank of the top-ten screen


class Failure(Exception):
    pass


def die_with_this_test():
    """Run in each child before it starts: the child ends when this script ends, even when it is killed."""
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- the X display -------------------------------------------------------------------------------------------


class Display:
    def __init__(self, folder):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_this_test)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        self.env.pop("XAUTHORITY", None)
        self.window_manager = None
        self.folder = folder
        self.programs = []  # every program started on this display, ended with it
        self.screen = None  # the connection screenshots are read through, opened at the first
        self.run("xsetroot", "-solid", "#%02x%02x%02x" % ROOT_COLOUR)

    def run(self, *command, timeout=10):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)
        if result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def start_window_manager(self):
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                               preexec_fn=die_with_this_test)
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root"),
                 "openbox to take over the screen")

    def close(self):
        for program in self.programs:
            program.kill()
        if self.screen:
            self.screen.close()
        for process in (self.window_manager, self.server):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()

    # -- pictures --

    def screenshot(self):
        if self.screen is None:
            self.screen = screen_grab.Screen(self.env["DISPLAY"])
        return Picture(*self.screen.grab())

    # -- mouse --

    def move_to(self, x, y):
        self.run("xdotool", "mousemove", str(round(x)), str(round(y)))
        time.sleep(0.1)

    def click_at(self, x, y):
        self.move_to(x, y)
        self.run("xdotool", "mousedown", "1")
        time.sleep(0.08)
        self.run("xdotool", "mouseup", "1")
        time.sleep(0.15)


class Picture:
    """A screenshot: the screen's rows of blue, green, red and an unused byte, as the X server keeps them."""

    def __init__(self, width, height, stride, pixels):
        self.width, self.height, self.stride, self.pixels = width, height, stride, pixels

    def pixel(self, x, y):
        """The red, green and blue of one pixel."""
        offset = y * self.stride + x * 4
        blue, green, red = self.pixels[offset:offset + 3]
        return (red, green, blue)

    def mean(self, x, y, radius):
        total = [0, 0, 0]
        count = 0
        for yy in range(y - radius, y + radius + 1):
            for xx in range(x - radius, x + radius + 1):
                for i, channel in enumerate(self.pixel(xx, yy)):
                    total[i] += channel
                count += 1
        return tuple(channel / count for channel in total)


def differing_pixels(before, after, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if before.pixel(x, y) != after.pixel(x, y))


# Every bound on a wait is stretched by this much. CI runs both builds' tests at once on a machine that may be
# busy, and the sanitizer build's program is several times slower: a bound only stops a program that hangs,
# so it is generous, and a test that passes waits no longer for it.
BUSY_MACHINE = 4


def wait_for(condition, what, timeout=10.0, interval=0.1):
    deadline = time.monotonic() + timeout * BUSY_MACHINE
    while True:
        try:
            if condition():
                return
        except Failure:
            pass
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def settled_screenshot(display, box, what, condition=lambda picture: True):
    """A screenshot that meets the condition, taken once the box has stopped changing (two shots in a row
    alike there): an animation that a slow machine still plays is waited out, not photographed halfway."""
    shots = [display.screenshot()]  # the last two

    def settled():
        shots[:] = [shots[-1], display.screenshot()]
        previous, latest = shots
        return condition(latest) and differing_pixels(previous, latest, box) == 0

    wait_for(settled, what)
    return shots[-1]


def at_rest(read, what, interval=0.1):
    """What `read` returns once two readings in a row agree: an animation is waited out, whatever the pace."""
    readings = [read()]

    def still():
        readings[:] = [readings[-1], read()]
        return readings[0] == readings[1]

    wait_for(still, what, interval=interval)
    return readings[1]


def board_at_rest(program):
    """The board's colours once the last move's balls have vanished and the rest stand still."""
    return at_rest(lambda: program.board(program.display.screenshot()), "the board at rest")


# ---- the frame every end-to-end script runs in ------------------------------------------------------------


def copy_program(work, program_file):
    """Copies the program alone into an empty folder "game" of `work`, as a player unpacks it, and makes the
    folder "bin" whose programs stand in for the desktop's (the browser) ahead of the system's."""
    folder = os.path.join(work, "game")
    os.makedirs(folder)
    os.makedirs(os.path.join(work, "bin"), exist_ok=True)
    shutil.copy2(program_file, os.path.join(folder, "tarvel"))
    return folder


def run_on_display(work_prefix, checks):
    """Runs `checks(display, work)` on a virtual display of its own, with a window manager as on a desktop
    (minimising and the window manager's close need one), in a fresh work folder. Returns 0 when every check
    passed (the work folder is then removed), 1 on a failure (the screen and the programs' output are kept
    in the work folder), 77 when Xvfb is not installed."""
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed: skipped")
        return SKIPPED
    # Stopped from outside (a timeout): leave through the clean-up below.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(f"stopped by signal {number}"))
    work = tempfile.mkdtemp(prefix=work_prefix)
    display = Display(work)
    try:
        display.start_window_manager()
        checks(display, work)
        shutil.rmtree(work, ignore_errors=True)
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        try:
            shot = subprocess.run(["import", "-window", "root", os.path.join(work, "failure.png")],
                                  env=display.env, timeout=20, capture_output=True)
            if shot.returncode == 0:
                print(f"the screen at the failure: {os.path.join(work, 'failure.png')}")
        except (OSError, subprocess.SubprocessError):
            pass
        print(f"the programs' output: {work}/*.log")
        return 1
    finally:
        display.close()


def run_program_checks(usage, work_prefix, checks):
    """The main of a script whose one argument is the program: `checks(display, work, program_file)` runs as
    `run_on_display` runs it; a wrong argument count prints `usage` and returns 2."""
    if len(sys.argv) != 2:
        print(usage)
        return 2
    program_file = os.path.abspath(sys.argv[1])
    return run_on_display(work_prefix, lambda display, work: checks(display, work, program_file))


# ---- the program ---------------------------------------------------------------------------------------------


class Program:
    def __init__(self, display, folder, work, name, extra_env=None, wait_for_window=True):
        self.display = display
        self.folder = folder
        self.audio_file = os.path.join(work, name + ".raw")
        env = dict(display.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio_file,
                   PATH=os.pathsep.join([os.path.join(work, "bin"), os.environ.get("PATH", "/usr/bin:/bin")]))
        env.update(extra_env or {})
        self.log_file = os.path.join(work, name + ".log")
        self.log = open(self.log_file, "wb")
        self.process = subprocess.Popen([os.path.join(folder, "tarvel")], cwd=tempfile.gettempdir(), env=env,
                                        stdout=self.log, stderr=self.log, stdin=subprocess.DEVNULL,
                                        preexec_fn=die_with_this_test)
        self.window = None
        display.programs.append(self)
        if wait_for_window:
            wait_for(self._find_window, "the window to open")

    def output(self):
        with open(self.log_file, errors="replace") as f:
            return f.read()

    def message_box(self):
        """The id of a window called Tarvel other than the main window, once one shows."""
        tree = self.display.run("xwininfo", "-root", "-tree")
        for line in tree.splitlines():
            fields = line.split()
            if '"Tarvel":' in fields and fields[0] != hex(int(self.window or "0")):
                if "IsViewable" in self.display.run("xwininfo", "-id", fields[0]):
                    return fields[0]
        return None

    def dismiss_message_box(self):
        box = self.message_box()
        check(box is not None, "no message box to dismiss")

        def closed():
            # Asked about by its id: the main window, also called Tarvel, may open the moment the box goes.
            shown = subprocess.run(["xwininfo", "-id", box], env=self.display.env, capture_output=True, text=True)
            return "IsViewable" not in shown.stdout

        subprocess.run(["xdotool", "windowactivate", box], env=self.display.env, capture_output=True, timeout=10)
        time.sleep(0.2)
        self.display.run("xdotool", "key", "Return")
        try:
            wait_for(closed, "the message box to close", timeout=5)
        except Failure:
            # The box can be mapped before it takes the focus, and a Return typed then goes nowhere.
            subprocess.run(["xdotool", "key", "--window", box, "Return"], env=self.display.env,
                           capture_output=True, timeout=10)
            wait_for(closed, "the message box to close", timeout=10)

    def _find_window(self):
        check(self.process.poll() is None, f"the program ended at start with status {self.process.returncode}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarvel$"], env=self.display.env,
                               capture_output=True, text=True).stdout.split()
        if found:
            self.window = found[0]
        return bool(found)

    def geometry(self):
        info = self.display.run("xwininfo", "-id", self.window)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return {"left": int(fields["Absolute upper-left X"]), "top": int(fields["Absolute upper-left Y"]),
                "width": int(fields["Width"]), "height": int(fields["Height"]), "state": fields["Map State"]}

    def bounds(self):
        g = self.geometry()
        return (g["left"], g["top"], g["width"], g["height"])

    def wait_for_bounds(self, bounds, what):
        wait_for(lambda: self.bounds() == bounds, f"{what}: the window at {bounds}, it is at {self.bounds()}")

    def on_screen(self, stage_x, stage_y, bounds=None):
        """The screen pixel that shows a stage point: the player fills the window less its last column,
        the stage scaled to fit whole and centred in it. `bounds` saves asking the X server again for a
        window that has not moved."""
        left, top, width, height = bounds or self.bounds()
        view_w, view_h = width - 1, height
        scale = min(view_w / STAGE_W, view_h / STAGE_H)
        return (left + (view_w - STAGE_W * scale) / 2 + stage_x * scale,
                top + (view_h - STAGE_H * scale) / 2 + stage_y * scale)

    def screen_box(self, box):
        bounds = self.bounds()
        x0, y0 = self.on_screen(box[0], box[1], bounds)
        x1, y1 = self.on_screen(box[2], box[3], bounds)
        return (round(x0), round(y0), round(x1), round(y1))

    def click(self, stage_point):
        self.display.click_at(*self.on_screen(*stage_point))

    def park_pointer(self):
        self.display.move_to(*self.on_screen(*QUIET_SPOT))

    def board(self, picture):
        """The 7 x 7 board as colour numbers (0 for an empty cell), or None where a cell shows neither a
        ball nor an empty socket."""
        bounds = self.bounds()
        grid = []
        for row in range(7):
            cells = []
            for column in range(7):
                x, y = self.on_screen(50 + 45 * column + 4, 50 + 45 * row + 4, bounds)
                cells.append(ball_colour(picture.mean(round(x), round(y), 2)))
            grid.append(cells)
        return grid

    def wait_to_end(self, timeout):
        try:
            return self.process.wait(timeout=timeout * BUSY_MACHINE)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


def ball_colour(rgb):
    """1 red, 2 green, 3 blue, 4 yellow, 5 magenta, 6 cyan, 0 a grey empty socket, None anything else."""
    high = max(rgb)
    if high - min(rgb) < 40:
        return 0 if 110 < high < 200 else None
    strong = tuple(channel > high * 0.55 for channel in rgb)
    return {(True, False, False): 1, (False, True, False): 2, (False, False, True): 3,
            (True, True, False): 4, (True, False, True): 5, (False, True, True): 6}.get(strong)


def find_move(grid):
    """A ball that can jump over a run of balls of one other colour onto the empty cell behind it."""
    for row in range(7):
        for column in range(7):
            if grid[row][column] != 0:
                continue
            for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                r, c = row + dr, column + dc
                run_colour = grid[r][c] if 0 <= r < 7 and 0 <= c < 7 else 0
                if not run_colour:
                    continue
                while 0 <= r < 7 and 0 <= c < 7 and grid[r][c] == run_colour:
                    r, c = r + dr, c + dc
                if 0 <= r < 7 and 0 <= c < 7 and grid[r][c] not in (0, None, run_colour):
                    return (r, c), (row, column)
    return None


def shows_board(program):
    grid = program.board(program.display.screenshot())
    empty = [(r, c) for r in range(7) for c in range(7) if grid[r][c] == 0]
    balls = sum(1 for r in range(7) for c in range(7) if grid[r][c])
    return empty == [(3, 3)] and balls == 48


def audio_level(path, start):
    """The loudest 16-bit sample written to the audio file after byte `start`."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read()
    samples = array.array("h")
    samples.frombytes(data[:len(data) // 2 * 2])
    return max((abs(s) for s in samples), default=0)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_save_file(path):
    """The two texts of a save file, taken apart with zlib alone, as the file's layout documents it."""
    with open(path, "rb") as f:
        stream = f.read()
    check(stream[:2] == b"\x78\x9c", f"the save file starts with {stream[:2].hex()}, not 789c")
    raw = zlib.decompress(stream)
    (names_units,) = struct.unpack_from("<i", raw, 0)
    names = raw[4:4 + 2 * names_units].decode("utf-16-le")
    (scores_units,) = struct.unpack_from("<i", raw, 4 + 2 * names_units)
    scores = raw[8 + 2 * names_units:8 + 2 * names_units + 2 * scores_units].decode("utf-16-le")
    check(len(raw) == 8 + 2 * (names_units + scores_units),
          f"the save file holds {len(raw)} bytes, not 8 + 2 x ({names_units} + {scores_units})")
    return names, scores


def write_save_file(path, names, scores):
    raw = b""
    for text in (names, scores):
        units = text.encode("utf-16-le")
        raw += struct.pack("<i", len(units) // 2) + units
    with open(path, "wb") as f:
        f.write(zlib.compress(raw, 6))


# ---- the scenario --------------------------------------------------------------------------------------------


def step(name):
    print(f"-- {name}", flush=True)


def first_run(display, program, opened_urls):
    audio_file = program.audio_file
    step("the window opens at 640 x 480, centred, cut to its rounded outline")
    program.wait_for_bounds((320, 272, 640, 480), "start")
    program.park_pointer()

    def opened_looks_right():
        shot = display.screenshot()
        for corner in ((320, 272), (959, 272), (320, 751), (959, 751)):
            check(shot.pixel(*corner) == ROOT_COLOUR, f"corner pixel {corner} belongs to the window")
        for inside in ((327, 279), (952, 744), (640, 272), (320, 512)):
            check(shot.pixel(*inside) != ROOT_COLOUR, f"pixel {inside} was cut away from the window")
        check(shot.pixel(959, 500) == WINDOW_GREY, "the window's last column is not its own background")
        check(shot.pixel(958, 500) != WINDOW_GREY, "the player does not reach the window's last column but one")
        return True

    wait_for(opened_looks_right, "the window to be drawn", timeout=2)
    opened_looks_right()

    step("the splash gives way to the board")
    check(not shows_board(program), "the board shows before the splash has played")
    wait_for(lambda: shows_board(program), "the board after the splash", timeout=15, interval=0.3)

    step("a ball jumps: the score counts and the move sound plays")
    # The board is dealt beneath the splash; the movable balls are marked once it is at rest.
    before = settled_screenshot(display, program.screen_box(BOARD_BOX), "the dealt board at rest")
    move = find_move(program.board(before))
    check(move is not None, "no legal move found on the board")
    (mover_row, mover_column), (target_row, target_column) = move
    # The audio output is open only while a sound plays: until the first sound there is no file at all.
    check(not os.path.exists(audio_file), "the audio output was open before the first sound")
    program.click((50 + 45 * mover_column, 50 + 45 * mover_row))
    time.sleep(0.3)
    program.click((50 + 45 * target_column, 50 + 45 * target_row))
    program.park_pointer()
    digits = program.screen_box(SCORE_DIGITS)
    wait_for(lambda: differing_pixels(before, display.screenshot(), digits) > 20, "the score to change")
    wait_for(lambda: os.path.exists(audio_file) and audio_level(audio_file, 0) > 1000,
             "the move sound in the audio output", timeout=5)
    # Once the sound has been heard out, the output closes and the file stops growing.
    def audio_closed():
        size = os.path.getsize(audio_file)
        time.sleep(0.5)
        return os.path.getsize(audio_file) == size
    wait_for(audio_closed, "the audio output to close after the move sound", timeout=10)

    step("enlarge gives 800 x 600, shrink goes back to 640 x 480")
    program.click(ENLARGE)
    program.wait_for_bounds((240, 212, 800, 600), "enlarge")
    # The window shows its new size at once and the movie at it from the next frame on.
    def enlarged_looks_right():
        shot = display.screenshot()
        check(shot.pixel(240, 212) == ROOT_COLOUR and shot.pixel(1039, 811) == ROOT_COLOUR,
              "the enlarged window kept square corners")
        check(shot.pixel(1039, 500) == WINDOW_GREY and shot.pixel(1038, 500) != WINDOW_GREY,
              "the enlarged player is not one pixel narrower than the window")
        return True

    wait_for(enlarged_looks_right, "the enlarged window to be drawn", timeout=2)
    enlarged_looks_right()
    program.click(SHRINK)
    program.wait_for_bounds((320, 272, 640, 480), "shrink")

    step("pressing on the movie and moving drags the window")
    # Pressed on BACK's lower edge: a press on a button drags too, and the release, still over BACK since it
    # moved with the window, takes the move back, so the board is the dealt one again for the steps below.
    program.display.move_to(*program.on_screen(*BACK_EDGE))
    display.run("xdotool", "mousedown", "1")
    for _ in range(4):
        display.run("xdotool", "mousemove_relative", "--", "10", "-5")
        time.sleep(0.1)
    # The window follows while the button is held; the release comes once it has arrived, so that a program
    # slowed by a busy machine still handles the moves with the button down.
    program.wait_for_bounds((360, 252, 640, 480), "drag")
    display.run("xdotool", "mouseup", "1")
    display.run("xdotool", "mousemove_relative", "--", "25", "25")
    time.sleep(0.3)
    check(program.bounds() == (360, 252, 640, 480), "the window kept following the pointer after the release")

    step("minimise iconifies the window; restoring brings it back at its place and size")
    program.click(MINIMISE)
    wait_for(lambda: program.geometry()["state"] == "IsUnMapped", "the window to be iconified")
    check("Iconic" in display.run("xprop", "-id", program.window, "WM_STATE"), "the window is not iconic")
    # Asks the window manager to bring the window back, as a click on its taskbar button does.
    subprocess.run(["xdotool", "windowactivate", program.window], env=display.env, capture_output=True, timeout=10)
    wait_for(lambda: program.geometry()["state"] == "IsViewable", "the window to come back")
    program.wait_for_bounds((360, 252, 640, 480), "restore")
    program.park_pointer()
    wait_for(lambda: shows_board(program), "the board to be drawn again after restoring")

    step("GAMES with no site set says where to set one and opens nothing")
    program.click(GAMES)
    wait_for(lambda: program.message_box() is not None, "a message box")
    told = program.output()
    check("GAMES=" in told and "[WEB]" in told and os.path.join(program.folder, "tq.ini") in told,
          f"the message does not say where to set the games page: {told!r}")
    program.dismiss_message_box()
    check(not os.path.exists(opened_urls), "GAMES ran the browser with no site set")
    program.park_pointer()

    step("the top-ten screen shows the empty table")
    program.click(ENLARGE)
    program.wait_for_bounds((240, 212, 800, 600), "enlarge before closing")
    empty_table = top_ten(program)

    step("the close button ends the program and leaves the save file and the settings")
    program.click(CLOSE)
    check(program.wait_to_end(15) == 0, "the program did not end cleanly")
    return empty_table


def top_ten(program):
    """TOP 10 clicked: its picture once the table has replaced the board where its first rank stands."""
    row = program.screen_box(FIRST_TABLE_ROW)
    board = program.display.screenshot()
    program.click(TOP_TEN)
    program.park_pointer()
    return settled_screenshot(program.display, row, "the top-ten screen",
                              lambda picture: differing_pixels(board, picture, row) > 50)


def check_files(folder):
    names, scores = read_save_file(os.path.join(folder, "tq.sav"))
    check(names == "", f"the name memory was saved as {names!r}; a run without names saves none")
    check(scores == "|" * 180, f"the empty tables were saved as {scores!r}")
    settings = configparser.ConfigParser()
    settings.read(os.path.join(folder, "tq.ini"))
    check(settings.get("SYSTEM", "WIDTH", fallback=None) == "800"
          and settings.get("SYSTEM", "HEIGHT", fallback=None) == "600",
          "the settings file does not hold the size 800 x 600")
    # The game left in progress is kept too; keys_and_resume_test.py plays it on. This run starts afresh.
    check(sorted(os.listdir(folder)) == ["tarvel", "tq.game", "tq.ini", "tq.sav"],
          f"the program's folder holds {sorted(os.listdir(folder))}")
    os.remove(os.path.join(folder, "tq.game"))


def second_run(display, program, empty_table):
    step("a second start opens at the saved size and shows the saved table")
    program.wait_for_bounds((240, 212, 800, 600), "second start")
    program.park_pointer()
    wait_for(lambda: shows_board(program), "the board after the splash", timeout=15, interval=0.3)
    table = top_ten(program)
    row = program.screen_box(FIRST_TABLE_ROW)
    check(differing_pixels(empty_table, table, row) > 50, "the top-ten screen does not show the saved entry")
    program.click(CLOSE)
    check(program.wait_to_end(15) == 0, "the second run did not end cleanly")


def ended_from_outside_run(display, folder, work):
    step("a size no size button gives opens at the nearest that does; SIGTERM saves like the close button")
    with open(os.path.join(folder, "tq.ini"), "w") as f:
        f.write("[SYSTEM]\nWIDTH=40000\nHEIGHT=300\n")
    saved = read_save_file(os.path.join(folder, "tq.sav"))
    program = Program(display, folder, work, "terminated")
    try:
        program.wait_for_bounds((128, 128, 1024, 768), "a start at 40000 x 300")
        program.park_pointer()
        wait_for(lambda: shows_board(program), "the board after the splash", timeout=15, interval=0.3)
        program.process.terminate()
        check(program.wait_to_end(5) == 0, "the program did not end cleanly when told to")
    finally:
        program.kill()
    check(read_save_file(os.path.join(folder, "tq.sav")) == saved, "the saved names and scores changed")
    settings = configparser.ConfigParser()
    settings.read(os.path.join(folder, "tq.ini"))
    check(settings.get("SYSTEM", "WIDTH", fallback=None) == "1024"
          and settings.get("SYSTEM", "HEIGHT", fallback=None) == "768",
          "ended by SIGTERM, the program did not write the size it opened at")


def unreadable_settings_run(display, folder, work):
    step("settings that cannot be read are reported at start, left alone and not written at close")
    saved = read_bytes(os.path.join(folder, "tq.sav"))
    os.remove(os.path.join(folder, "tq.ini"))
    os.mkdir(os.path.join(folder, "tq.ini"))  # a folder where the settings file belongs
    program = Program(display, folder, work, "unreadable", wait_for_window=False)
    try:
        wait_for(lambda: program.message_box() is not None, "a message box")
        check(os.path.join(folder, "tq.ini") in program.output(), "the message does not name the settings file")
        program.dismiss_message_box()
        wait_for(program._find_window, "the window to open")
        program.wait_for_bounds((320, 272, 640, 480), "start without readable settings")
        # While the splash still plays: the saved tables have not been loaded yet.
        program.click(CLOSE)
        check(program.wait_to_end(5) == 0, "the program did not end on the close button")
    finally:
        program.kill()
    check(read_bytes(os.path.join(folder, "tq.sav")) == saved,
          "closing before the saved tables were loaded replaced the save file")
    check(os.path.isdir(os.path.join(folder, "tq.ini")), "the unreadable settings were written over")
    os.rmdir(os.path.join(folder, "tq.ini"))


def missing_fonts_run(display, folder, work):
    step("without its fonts the program says which are missing and ends")
    config = os.path.join(work, "no-fonts.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
    before = sorted(os.listdir(folder))
    program = Program(display, folder, work, "no-fonts", extra_env={"FONTCONFIG_FILE": config},
                      wait_for_window=False)
    try:
        wait_for(lambda: program.message_box() is not None, "a message box")
        check("font" in program.output().lower(), f"the message does not speak of fonts: {program.output()!r}")
        program.dismiss_message_box()
        check(program.wait_to_end(5) != 0, "the program reported success without its fonts")
    finally:
        program.kill()
    check(sorted(os.listdir(folder)) == before, "the program changed its folder without its fonts")


def checks(display, work, program_file):
    folder = copy_program(work, program_file)
    opened_urls = os.path.join(work, "opened-urls")
    stand_in = os.path.join(work, "bin", "xdg-open")
    with open(stand_in, "w") as f:
        f.write(f"#!/bin/sh\n# Stands in for the browser: records how it was asked.\n"
                f"printf '%s\\n' \"$#\" \"$@\" > '{opened_urls}'\n")
    os.chmod(stand_in, 0o755)

    program = Program(display, folder, work, "first")
    empty_table = first_run(display, program, opened_urls)
    program.kill()
    check_files(folder)

    write_save_file(os.path.join(folder, "tq.sav"), "Eve|Anonymous|", "Eve|4321|" + "||" * 89)
    # No audio device at all this time: the game plays in silence, with no error.
    program = Program(display, folder, work, "second", extra_env={"SDL_AUDIODRIVER": "no-such-device"})
    second_run(display, program, empty_table)
    program.kill()
    names, scores = read_save_file(os.path.join(folder, "tq.sav"))
    check(names == "Eve|Anonymous|" and scores == "Eve|4321|" + "||" * 89,
          f"the loaded tables were saved back as {names!r}, {scores!r}")

    ended_from_outside_run(display, folder, work)
    unreadable_settings_run(display, folder, work)
    missing_fonts_run(display, folder, work)
    print("all end-to-end checks passed")


def main():
    return run_program_checks(__doc__, "tarvel-e2e-", checks)


if __name__ == "__main__":
    sys.exit(main())
