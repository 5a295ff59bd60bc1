#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the real program costs under Xvfb, in processor time from /proc, against a full-window present paced
at 25 frames a second measured in the same run (tarvel_frame_bench --present-seconds).

usage: program_cpu.py TARVEL FRAME_BENCH [SECONDS] [ROUNDS]

The program runs at 1024 x 768 from a copy in an empty folder with its settings file. Each state is
measured for SECONDS (30) per round, in ROUNDS (3) rounds taken in turn, as the sum of user and system time
(utime + stime) of the process and of the X server over the round, in per cent of one core. It prints the
median of the rounds and every round, and the libraries the program maps."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import program_test as e2e  # noqa: E402  the end-to-end test's display, program and board reader

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def measure(pids, seconds):
    before = [cpu_seconds(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [100 * (cpu_seconds(p) - b) / elapsed for p, b in zip(pids, before)]


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        paths = {line.split()[-1] for line in f if ".so" in line.split()[-1]}
    return sorted(paths)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    tarvel, frame_bench = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 30
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    work = tempfile.mkdtemp(prefix="tarvel-cpu-")
    folder = os.path.join(work, "game")
    os.makedirs(folder)
    shutil.copy2(tarvel, os.path.join(folder, "tarvel"))
    with open(os.path.join(folder, "tq.ini"), "w") as f:
        f.write("[SYSTEM]\nWIDTH=1024\nHEIGHT=768\n")
    display = e2e.Display(work)
    program = None
    results = {"idle board": [], "one pulsing ball": [], "full-window present": []}
    try:
        display.start_window_manager()
        program = e2e.Program(display, folder, work, "cpu", extra_env={"SDL_AUDIODRIVER": "dummy"})
        e2e.wait_for(lambda: program.bounds()[2:] == (1024, 768), "the window at 1024 x 768")
        e2e.wait_for(lambda: e2e.shows_board(program), "the board", timeout=30)
        time.sleep(1)
        libraries = mapped_libraries(program.process.pid)
        grid = program.board(display.screenshot())
        move = e2e.find_move(grid)
        e2e.check(move is not None, "no movable ball")
        pids = [program.process.pid, display.server.pid]
        # The board at rest first: a selected ball keeps pulsing from then on.
        program.park_pointer()
        time.sleep(1)
        for _ in range(rounds):
            results["idle board"].append(measure(pids, seconds))
        program.click((50 + 45 * move[0][1], 50 + 45 * move[0][0]))  # selected: it pulses
        program.park_pointer()
        time.sleep(1)
        for _ in range(rounds):
            results["one pulsing ball"].append(measure(pids, seconds))
            present = subprocess.Popen([frame_bench, f"--present-seconds={seconds + 2}"], env=display.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            results["full-window present"].append(measure([present.pid, display.server.pid], seconds))
            present.wait()
    finally:
        if program:
            program.kill()
        display.close()
        shutil.rmtree(work, ignore_errors=True)

    present = statistics.median(r[0] for r in results["full-window present"])
    print(f"per cent of one core, median of {rounds} rounds of {seconds:.0f} s (program, X server):")
    for state, values in results.items():
        own = statistics.median(v[0] for v in values)
        server = statistics.median(v[1] for v in values)
        rounds_text = ", ".join(f"{v[0]:.3f}" for v in values)
        print(f"  {state:20} {own:7.3f} %  (X server {server:6.3f} %)  {own / present:6.3f} x the present"
              f"  rounds: {rounds_text}")
    print(f"libraries mapped by the program: {len(libraries)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
