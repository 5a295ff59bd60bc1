#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the real program costs under Xvfb and openbox, against baselines measured in the same run.

usage: program_cpu.py TARVEL FLOOR [--seconds S] [--rounds R] [--moves N] [--play-minutes M]

TARVEL is the program, FLOOR bench's tarvel_floor_square: a bare SDL2 program that sends one ball-sized
square 25 times a second through the same X path (SDL's window surface). Processor time is utime + stime
of a process from /proc over a stretch of wall time. Three figures:

1. One pulsing ball (a selected ball on the board at 1024 x 768) against the floor program at the same
   size: ROUNDS (5) rounds of SECONDS (20) s, taken in turn, the program first; the ratio of the medians,
   each process's own time (the X server's beside it).
2. A move: N (12) moves read off the screen and played by two clicks, each measured from before its first
   click until the program's time stops rising (the board at rest); program and X server, in ms of
   processor time a move over all of them (the clock's ticks are 10 ms: only the mean over many moves
   means anything). SGT Pegs' figure measured earlier on this machine stands beside it (it is not
   measured here).
3. Memory after play: the resident set (VmRSS) once the board first shows, then after M (10) minutes of
   play by script (games to their end, each score entered under a name, the next game started), with the
   program's own bound on what its caches may hold; the script reports RSS at the end against 1.1 x RSS
   at the start plus that bound.

The load average at each stage is printed: the machine may be shared, and only figures from one run compare.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import program_test as e2e  # noqa: E402  the end-to-end test's display, program and board reader
import quitting_test as games  # noqa: E402  playing a game to its end, entering its score

TICKS = os.sysconf("SC_CLK_TCK")
SIZE = (1024, 768)
# The bound on the program's one cache that fills with play: the picture cache holds at most six times the
# pixels of the player's image (player::PictureCache::kTargetsOfPictures), the player being one pixel
# narrower than the window.
CACHE_BOUND_MB = 6 * (SIZE[0] - 1) * SIZE[1] * 4 / 1e6
PEGS_MOVE_MS = 4.5  # SGT Pegs, program alone, measured on this machine before (not in this run)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def measure(pids, seconds):
    """Per cent of one core each process used over `seconds`."""
    before = [cpu_seconds(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [100 * (cpu_seconds(p) - b) / elapsed for p, b in zip(pids, before)]


def settle(pid, quiet=0.6, longest=8.0):
    """Waits until `pid` has used no processor time for `quiet` seconds (its clock stopped)."""
    deadline = time.monotonic() + longest
    last, still = cpu_seconds(pid), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = cpu_seconds(pid)
        if now != last:
            last, still = now, time.monotonic()
        elif time.monotonic() - still >= quiet:
            return


def start_program(display, work):
    folder = e2e.copy_program(work, ARGS.tarvel)
    with open(os.path.join(folder, "tq.ini"), "w") as f:
        f.write(f"[SYSTEM]\nWIDTH={SIZE[0]}\nHEIGHT={SIZE[1]}\n")
    program = games.Copy(display, folder, work, "bench", extra_env={"SDL_AUDIODRIVER": "dummy"})
    e2e.wait_for(lambda: program.bounds()[2:] == SIZE, "the window at 1024 x 768")
    program.park_pointer()
    e2e.wait_for(lambda: e2e.shows_board(program), "the board", timeout=30, interval=0.3)
    settle(program.process.pid)
    return program


def pulse_against_floor(display, program):
    grid = program.board(display.screenshot())
    move = e2e.find_move(grid)
    e2e.check(move is not None, "no movable ball")
    program.click(games.cell(*move[0]))  # selected: it pulses
    program.park_pointer()
    time.sleep(1)
    own, floor = [], []
    for _ in range(ARGS.rounds):
        own.append(measure([program.process.pid, display.server.pid], ARGS.seconds))
        square = subprocess.Popen([ARGS.floor, str(ARGS.seconds + 2), f"{SIZE[0]}x{SIZE[1]}"], env=display.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        floor.append(measure([square.pid, display.server.pid], ARGS.seconds))
        square.wait()
    program.click(games.cell(*move[0]))  # the ball put down again
    program.park_pointer()
    settle(program.process.pid)
    return own, floor


def play_move(program, move):
    pids = [program.process.pid, program.display.server.pid]
    before = [cpu_seconds(p) for p in pids]
    program.click(games.cell(*move[0]))
    program.click(games.cell(*move[1]))
    program.park_pointer()
    settle(program.process.pid)
    return [1000 * (cpu_seconds(p) - b) for p, b in zip(pids, before)]


def next_move(program):
    """A move read off the screen, or None at the end of a game (its score is then entered and a new game
    started)."""
    move = e2e.find_move(program.board(program.display.screenshot()))
    if move is None:
        time.sleep(0.5)
        move = e2e.find_move(program.board(program.display.screenshot()))
    if move is None:
        games.enter_score(program, "Bench")
        settle(program.process.pid)
    return move


def moves_measured(program):
    costs = []
    while len(costs) < ARGS.moves:
        move = next_move(program)
        if move is not None:
            costs.append(play_move(program, move))
    return costs


def play_for(program, minutes):
    end = time.monotonic() + 60 * minutes
    played = 0
    while time.monotonic() < end:
        move = next_move(program)
        if move is not None:
            play_move(program, move)
            played += 1
    return played


def main():
    work = tempfile.mkdtemp(prefix="tarvel-bench-")
    display = e2e.Display(work)
    program = None
    try:
        display.start_window_manager()
        program = start_program(display, work)
        rss_start = rss_mb(program.process.pid)
        print(f"resident memory once the board shows: {rss_start:.1f} MB (load average {load()})", flush=True)

        print(f"1. one pulsing ball against the floor program, {ARGS.rounds} rounds of {ARGS.seconds:.0f} s"
              f" (load average {load()})", flush=True)
        own, floor = pulse_against_floor(display, program)
        own_median = statistics.median(r[0] for r in own)
        floor_median = statistics.median(r[0] for r in floor)
        print(f"   program {own_median:.3f} % of a core (X server {statistics.median(r[1] for r in own):.3f} %)"
              f"  rounds: {', '.join(f'{r[0]:.3f}' for r in own)}")
        print(f"   floor   {floor_median:.3f} % of a core (X server {statistics.median(r[1] for r in floor):.3f} %)"
              f"  rounds: {', '.join(f'{r[0]:.3f}' for r in floor)}")
        paired = [a[0] / b[0] for a, b in zip(own, floor) if b[0] > 0]
        print(f"   ratio {own_median / floor_median:.2f} x the floor (goal 1.25 x); round by round:"
              f" {', '.join(f'{r:.2f}' for r in paired)}  (load average {load()})", flush=True)

        print(f"2. {ARGS.moves} moves, processor time from the first click until the board rests"
              f" (load average {load()})", flush=True)
        costs = moves_measured(program)
        own_ms = [c[0] for c in costs]
        both_ms = [c[0] + c[1] for c in costs]
        print(f"   program {statistics.mean(own_ms):.1f} ms a move; with the X server {statistics.mean(both_ms):.1f} ms")
        print(f"   program alone {statistics.mean(own_ms) / PEGS_MOVE_MS:.2f} x SGT Pegs' {PEGS_MOVE_MS} ms"
              f" (measured before, not in this run)  (load average {load()})", flush=True)

        print(f"3. {ARGS.play_minutes:g} minutes of play by script (load average {load()})", flush=True)
        played = play_for(program, ARGS.play_minutes)
        rss_end = rss_mb(program.process.pid)
        allowed = 1.1 * rss_start + CACHE_BOUND_MB
        print(f"   {played} moves; resident memory {rss_start:.1f} MB at start, {rss_end:.1f} MB after:"
              f" {rss_end / rss_start:.2f} x; allowed 1.1 x start + {CACHE_BOUND_MB:.1f} MB of pictures ="
              f" {allowed:.1f} MB: {'within' if rss_end <= allowed else 'OVER'}  (load average {load()})")
    finally:
        if program:
            program.kill()
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tarvel")
    parser.add_argument("floor")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--moves", type=int, default=12)
    parser.add_argument("--play-minutes", type=float, default=10)
    ARGS = parser.parse_args()
    sys.exit(main())
