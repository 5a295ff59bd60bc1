#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests the Windows build under Wine on a virtual X display: first the host's own tests built for Windows,
then the packaged game, played as a user would and as the Linux end-to-end test plays it: the rounded
window at 640 x 480, the board after the splash, a move by two clicks, enlarge, close. The Linux program
plays the same game alongside, and both must leave "tq.sav" and "tq.ini" with the same bytes (and a
"tq.game", the game in progress, whose random deal differs).

Then the game in another language (--language, German unless told): asked for through the environment as on
Linux, and as the user's language of Windows, with no variable for the game to read. Both panels must differ
from the English one, and be the same; the message box a game shows at start (settings that cannot be read)
must be in that language too.

With --pictures FOLDER it also plays a whole game under Wine and photographs the board and the name entry
at two window sizes into FOLDER (docs/pictures), and the board in the other language (wine-LANGUAGE-board.png).

Usage (the Makefile's `make test-windows`):
  windows_test.py --windows-build build-windows --game dist/tarvel-windows --linux-program build/host/tarvel \
                  --deps-prefix PREFIX [--language de] [--pictures docs/pictures]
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
PANEL_TEXTS = (380, 150, 500, 360)  # the selectors' captions and the four pill buttons, in stage pixels
# Per language: the locale Wine is started in, and the start of the message about settings that cannot be read
# (from po/, as the game prints it).
LANGUAGES = {
    "de": ("de_DE", "Die Einstellungen in"),
    "fr": ("fr_FR", "Les réglages de"),
    "ru": ("ru_RU", "Настройки из"),
}
LANGUAGE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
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
    """The packaged game under Wine. SDL inside it is steered as on Linux: a disk file as the audio device.
    `extra_env` is added to Wine's environment (None takes a variable out); the variables named in `hidden`
    reach Wine itself but not the game (cmd takes them out of the Windows environment before it starts the
    game)."""

    def __init__(self, display, wine, folder, work, name, extra_env=None, hidden=(), wait_for_window=True):
        self.display = display
        self.folder = folder
        self.audio_file = os.path.join(work, name + ".raw")
        env = dict(wine.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=windows_path(self.audio_file))
        for key, value in (extra_env or {}).items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        self.log_file = os.path.join(work, name + ".log")
        self.log = open(self.log_file, "wb")
        command = [WINE, os.path.join(folder, "tarvel.exe")]
        if hidden:
            unset = "".join(f"set {name}=&& " for name in hidden)
            command = [WINE, "cmd", "/c", unset + windows_path(os.path.join(folder, "tarvel.exe"))]
        self.process = subprocess.Popen(command, cwd=tempfile.gettempdir(), env=env, stdout=self.log,
                                        stderr=self.log, stdin=subprocess.DEVNULL, preexec_fn=e2e.die_with_this_test)
        self.window = None
        display.programs.append(self)
        if wait_for_window:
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

    def take(self, program, what, width, name=None):
        left, top, w, h = program.bounds()
        check(w == width, f"the window is {w} wide, not {width}")
        target = os.path.join(self.folder, name or f"wine-{what}-{width}.png")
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


def unix_locale(windows_build, locale):
    """A folder for LOCPATH holding the Unix locale LOCALE.UTF-8, made once from the `locales` package's
    sources: the machine need not have it generated."""
    folder = os.path.abspath(os.path.join(windows_build, "unix-locales"))
    name = locale + ".UTF-8"
    if not os.path.isdir(os.path.join(folder, name)):
        os.makedirs(folder, exist_ok=True)
        # Made under another name first: a run stopped half way leaves nothing that looks made.
        part = os.path.join(folder, name + ".part")
        shutil.rmtree(part, ignore_errors=True)
        made = subprocess.run(["localedef", "-i", locale, "-f", "UTF-8", part], capture_output=True, text=True,
                              timeout=300)
        check(made.returncode == 0, f"localedef could not make the locale {name}: {made.stderr.strip()}")
        os.rename(part, os.path.join(folder, name))
    return folder


def wait_for_panel(display, program, name):
    """The panel's pixels once the board is up and the panel has settled (two pictures alike)."""
    wait_for(lambda: e2e.shows_board(program), f"the board after the splash ({name})", timeout=60, interval=0.5)
    program.park_pointer()
    box = program.screen_box(PANEL_TEXTS)
    pictures = []

    def settled():
        shot = display.screenshot()
        pictures.append([shot.pixel(x, y) for y in range(box[1], box[3]) for x in range(box[0], box[2])])
        return len(pictures) >= 2 and pictures[-1] == pictures[-2]

    wait_for(settled, f"the panel to settle ({name})", timeout=20, interval=0.3)
    return pictures[-1]


def close_window(program):
    """Ends the game by its close button, and waits for its window to go (cmd, when it started the game,
    may outlive it)."""
    program.click(e2e.CLOSE)

    def gone():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarvel$"],
                               env=program.display.env, capture_output=True, text=True).stdout.split()
        return not found

    wait_for(gone, "the window to close", timeout=30)
    program.kill()


def language_runs(display, wine, game, work, windows_build, language, pictures):
    """The game in `language`: told through the environment, and as the user's language of Windows. Wine takes
    that from the Unix locale it runs in (LC_MESSAGES; it writes the registry's LocaleName from it at every
    start), so Wine is started in the language's locale, which the game must not see as a variable."""
    locale, settings_message = LANGUAGES[language]
    no_language = {name: None for name in LANGUAGE_VARIABLES}

    def start(name, extra_env, hidden=(), unreadable_settings=False):
        folder = os.path.join(work, name)
        shutil.copytree(game, folder)
        if unreadable_settings:
            os.mkdir(os.path.join(folder, "tq.ini"))  # a folder where the settings file belongs: told at start
        return WineProgram(display, wine, folder, work, name, extra_env=dict(no_language, **extra_env),
                           hidden=hidden, wait_for_window=not unreadable_settings)

    # English first, with the variable Wine is later given its locale by, taken out for the game as then, but
    # with no such locale for Wine (an empty LOCPATH): the game must not see the variable, or this panel would
    # be in the language too and the others would not differ from it.
    step("the panel in English: the variable cmd takes out does not reach the game")
    no_locales = os.path.join(work, "no-locales")
    os.makedirs(no_locales)
    program = start("english", {"LOCPATH": no_locales, "LC_MESSAGES": locale + ".UTF-8"}, hidden=("LC_MESSAGES",))
    english = wait_for_panel(display, program, "english")
    close_window(program)

    step(f"the panel in {language}, asked for through the environment (LANG={locale}.UTF-8)")
    program = start("language-variable", {"LANG": locale + ".UTF-8"})
    told = wait_for_panel(display, program, "language-variable")
    changed = sum(1 for p, q in zip(told, english) if p != q)
    check(changed > len(english) // 50, f"{language}: only {changed} pixels of the panel differ from English")
    if pictures:
        Pictures(display, pictures).take(program, "board", 640, name=f"wine-{language}-board.png")
    close_window(program)

    step(f"the user's language of Windows is {language}: the message box at start and the panel")
    wine_locale = {"LOCPATH": unix_locale(windows_build, locale), "LC_MESSAGES": locale + ".UTF-8"}
    program = start("user-language", wine_locale, hidden=("LC_MESSAGES",), unreadable_settings=True)
    wait_for(lambda: program.message_box() is not None, "the message box at start", timeout=90, interval=0.3)
    check(settings_message in program.output(),
          f"the message is not in {language}: {program.output()!r}")
    program.dismiss_message_box()
    wait_for(program._find_window, "the window to open after the box", timeout=30, interval=0.3)
    shown = wait_for_panel(display, program, "user-language")
    check(shown == told, f"{language} as the user's language of Windows gives another panel than LANG does")
    close_window(program)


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
    parser.add_argument("--language", default="de", choices=sorted(LANGUAGES),
                        help="the language to play in besides English")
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

        language_runs(display, wine, args.game, work, args.windows_build, args.language, args.pictures)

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
