#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the real program costs under Xvfb and openbox, against baselines measured in the same run.

usage: program_cpu.py TARVEL FLOOR [--seconds S] [--rounds R] [--moves N] [--play-minutes M]

TARVEL is the program, FLOOR bench's tarvel_floor_square: a bare SDL2 program that sends one ball-sized
square 25 times a second through the same X path (SDL's window surface). The other games of the kind, Five
or More and SGT Pegs (bench/peer_games.py; `scripts/install-deps --peers` installs them), run on displays of
their own, so that each X server's time is its game's; a game that is not installed is left out, and the
run says so. Three figures:

1. One pulsing ball (a selected ball on the board at 1024 x 768) against the floor program at the same
   size and one bouncing ball of Five or More (its default 9 x 9 board): ROUNDS (5) rounds of SECONDS
   (20) s, taken in turn (program, floor, Five or More); the ratios of the medians and each round's ratio
   (rounds measured minutes apart see different loads), each process's own time (the X server's beside
   it). Five or More's ball moves 10 times a second and its X server draws its pictures: the sums with the
   X servers are compared too. Processor time here is the kernel's nanosecond count of time on a
   processor (/proc/PID/task/*/schedstat): the clock's 10 ms ticks would make a 20 s round of 0.5 % of a
   core ten ticks.
2. A move: N (30) moves read off the screen and played by two clicks, each measured from before its first
   click until the program's time stops rising (the board at rest), and as many moves of SGT Pegs (its
   default cross, a peg dragged over another into a hole, as a player does), in ROUNDS blocks taken in
   turn; program and X server, in ms of processor time a move over all of them. Here processor time is
   utime + stime from /proc/PID/stat, which keeps the time of threads that ended (a sound's): its ticks
   are 10 ms, so only the mean over many moves means anything.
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
import peer_games as peers  # noqa: E402  Five or More and SGT Pegs

TICKS = os.sysconf("SC_CLK_TCK")
SIZE = (1024, 768)
# The bound on the program's one cache that fills with play: the picture cache holds at most six times the
# pixels of the player's image (player::PictureCache::kTargetsOfPictures), the player being one pixel
# narrower than the window.
CACHE_BOUND_MB = 6 * (SIZE[0] - 1) * SIZE[1] * 4 / 1e6


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def time_on_processor(pid):
    """Seconds the process's threads have run, to the nanosecond (threads that ended are not counted)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # the thread ended meanwhile
    return total / 1e9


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
    before = [time_on_processor(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [100 * (time_on_processor(p) - b) / elapsed for p, b in zip(pids, before)]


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


def pulse_against_floor(display, program, five):
    """Rounds of the program's pulsing ball, the floor program and Five or More's bouncing ball (when it
    runs), in turn. Each a list of [process, X server] per cent of a core."""
    grid = program.board(display.screenshot())
    move = e2e.find_move(grid)
    e2e.check(move is not None, "no movable ball")
    program.click(games.cell(*move[0]))  # selected: it pulses
    program.park_pointer()
    time.sleep(1)
    own, floor, bouncing = [], [], []
    for _ in range(ARGS.rounds):
        own.append(measure([program.process.pid, display.server.pid], ARGS.seconds))
        square = subprocess.Popen([ARGS.floor, str(ARGS.seconds + 2), f"{SIZE[0]}x{SIZE[1]}"], env=display.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        floor.append(measure([square.pid, display.server.pid], ARGS.seconds))
        square.wait()
        if five:
            bouncing.append(measure([five.pid, five.display.server.pid], ARGS.seconds))
    program.click(games.cell(*move[0]))  # the ball put down again
    program.park_pointer()
    settle(program.process.pid)
    return own, floor, bouncing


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


def moves_measured(program, pegs):
    """The program's moves and Pegs' (when it runs), in ROUNDS blocks taken in turn: [process, X server] ms
    a move, each."""
    board = peers.PegsBoard(pegs) if pegs else None
    own, others = [], []
    for block in range(ARGS.rounds):
        wanted = ARGS.moves * (block + 1) // ARGS.rounds
        while len(own) < wanted:
            move = next_move(program)
            if move is not None:
                own.append(play_move(program, move))
        while board and len(others) < wanted:
            move = board.find_move()
            if move is None:
                board.new_game()
                continue
            pids = [pegs.pid, pegs.display.server.pid]
            before = [cpu_seconds(p) for p in pids]
            board.play(move)
            settle(pegs.pid)
            others.append([1000 * (cpu_seconds(p) - b) for p, b in zip(pids, before)])
    return own, others


def play_for(program, minutes):
    end = time.monotonic() + 60 * minutes
    played = 0
    while time.monotonic() < end:
        move = next_move(program)
        if move is not None:
            play_move(program, move)
            played += 1
    return played


def median_of(rounds, i):
    return statistics.median(r[i] for r in rounds)


def main():
    work = tempfile.mkdtemp(prefix="tarvel-bench-")
    display = e2e.Display(work)
    program = five = pegs = None
    try:
        for game, name in ((peers.FIVE_OR_MORE, "Five or More"), (peers.PEGS, "SGT Pegs")):
            if not peers.installed(game):
                print(peers.missing_note(game, name), flush=True)
        display.start_window_manager()
        program = start_program(display, work)
        rss_start = rss_mb(program.process.pid)
        print(f"resident memory once the board shows: {rss_start:.1f} MB (load average {load()})", flush=True)

        print(f"1. one pulsing ball against the floor program and Five or More's bouncing ball, {ARGS.rounds}"
              f" rounds of {ARGS.seconds:.0f} s (load average {load()})", flush=True)
        if peers.installed(peers.FIVE_OR_MORE):
            five = peers.Peer(peers.FIVE_OR_MORE, work)
            time.sleep(2)
            if not peers.start_bouncing(five):
                print("   no ball found on Five or More's board: left out")
                five.close()
                five = None
        own, floor, bouncing = pulse_against_floor(display, program, five)
        if five:
            five.close()
        lines = [("program", own), ("floor", floor)] + ([("Five or More", bouncing)] if bouncing else [])
        for name, rounds in lines:
            print(f"   {name:12} {median_of(rounds, 0):.3f} % of a core (X server {median_of(rounds, 1):.3f} %)"
                  f"  rounds: {', '.join(f'{r[0]:.3f}' for r in rounds)}")
        paired = [a[0] / b[0] for a, b in zip(own, floor) if b[0] > 0]
        print(f"   ratio {median_of(own, 0) / median_of(floor, 0):.2f} x the floor (goal 1.25 x); round by round:"
              f" {', '.join(f'{r:.2f}' for r in paired)} (median {statistics.median(paired):.2f})")
        if bouncing:
            paired = [a[0] / b[0] for a, b in zip(own, bouncing) if b[0] > 0]
            print(f"   ratio {median_of(own, 0) / median_of(bouncing, 0):.2f} x Five or More (goal at most"
                  f" 1.00 x); round by round: {', '.join(f'{r:.2f}' for r in paired)}"
                  f" (median {statistics.median(paired):.2f})")
            both = [(a[0] + a[1]) / (b[0] + b[1]) for a, b in zip(own, bouncing) if b[0] + b[1] > 0]
            print(f"   with the X servers {statistics.median(both):.2f} x Five or More (its X server draws its"
                  f" pictures)")
        print(f"   (load average {load()})", flush=True)

        print(f"2. {ARGS.moves} moves each, processor time from the first click until the board rests"
              f" (load average {load()})", flush=True)
        if peers.installed(peers.PEGS):
            pegs = peers.Peer(peers.PEGS, work)
            time.sleep(1)
        costs, pegs_costs = moves_measured(program, pegs)
        if pegs:
            pegs.close()
        own_ms = statistics.mean(c[0] for c in costs)
        both_ms = statistics.mean(c[0] + c[1] for c in costs)
        print(f"   program  {own_ms:.1f} ms a move; with the X server {both_ms:.1f} ms")
        if pegs_costs:
            pegs_own = statistics.mean(c[0] for c in pegs_costs)
            pegs_both = statistics.mean(c[0] + c[1] for c in pegs_costs)
            print(f"   SGT Pegs {pegs_own:.1f} ms a move; with the X server {pegs_both:.1f} ms")
            print(f"   ratio with the X servers {both_ms / pegs_both:.2f} x Pegs (goal 2 x); program alone"
                  f" {own_ms / pegs_own if pegs_own else float('inf'):.2f} x")
        print(f"   (load average {load()})", flush=True)

        print(f"3. {ARGS.play_minutes:g} minutes of play by script (load average {load()})", flush=True)
        played = play_for(program, ARGS.play_minutes)
        rss_end = rss_mb(program.process.pid)
        allowed = 1.1 * rss_start + CACHE_BOUND_MB
        print(f"   {played} moves; resident memory {rss_start:.1f} MB at start, {rss_end:.1f} MB after:"
              f" {rss_end / rss_start:.2f} x; allowed 1.1 x start + {CACHE_BOUND_MB:.1f} MB of pictures ="
              f" {allowed:.1f} MB: {'within' if rss_end <= allowed else 'OVER'}  (load average {load()})")
    finally:
        for peer in (five, pegs):
            if peer:
                peer.close()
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
    parser.add_argument("--moves", type=int, default=30)
    parser.add_argument("--play-minutes", type=float, default=10)
    ARGS = parser.parse_args()
    sys.exit(main())
