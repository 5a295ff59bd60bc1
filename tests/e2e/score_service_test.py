#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""PUBLISH and GAMES lead to a real score service: the real program "tarvel" on a virtual X display, with
[WEB] in its settings file pointing at a tarvel-scores started here on 127.0.0.1 with a SQLite file in a
temporary folder. A game is played to its end with xdotool, a name entered and PUBLISH pressed; a stand-in
browser (the program's xdg-open, a script here) notes how it was asked and fetches the address. The service
must have replayed the game's record and kept the score; GAMES then opens the service's tables page, which
headless Chromium renders and whose text must hold the entry, the name escaped.

With TARVEL_PICTURES set to a folder, Chromium's picture of the tables page is written there
(docs/pictures/score-service-tables.png).

Usage: score_service_test.py PATH-TO-TARVEL PATH-TO-TARVEL-SCORES. Exits 77 (skipped) when Xvfb or Chromium
is not installed. Reuses the helpers of program_test.py and quitting_test.py beside it.
"""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test as e2e  # noqa: E402
import quitting_test as games  # noqa: E402
from program_test import Failure, check, step, wait_for  # noqa: E402

TOP_PUBLISH = (357.5, 322)
# Quotes, which the page must escape inside its markup; "<" and "&" do not reach the name field through
# xdotool on the virtual display (the service's own tests cover them).
NAME = "Ann 'Bo\" Cy"

# The browser the program runs: it notes its arguments, then fetches the one address, from this machine only,
# as a browser would, and keeps the answer beside the note.
STAND_IN = r'''#!/usr/bin/env python3
import json, sys, urllib.error, urllib.parse, urllib.request
note = {"arguments": sys.argv[1:]}
url = sys.argv[1] if len(sys.argv) == 2 else ""
if urllib.parse.urlsplit(url).hostname == "127.0.0.1":
    try:
        with urllib.request.urlopen(url, timeout=30) as answer:
            note["status"], note["body"] = answer.status, answer.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as error:
        note["status"], note["body"] = error.code, error.read().decode("utf-8", "replace")
with open(NOTES, "a") as f:
    f.write(json.dumps(note) + "\n")
'''


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Service:
    """tarvel-scores on 127.0.0.1 with its database in `work`."""

    def __init__(self, program, work):
        self.log = open(os.path.join(work, "tarvel-scores.log"), "wb")
        for _ in range(5):
            self.port = free_port()
            self.process = subprocess.Popen(
                [program, "--listen", f"127.0.0.1:{self.port}", "--db", "sqlite:" + os.path.join(work, "scores.db")],
                stdout=self.log, stderr=self.log, stdin=subprocess.DEVNULL, preexec_fn=e2e.die_with_this_test)
            try:
                wait_for(self.answers, "the score service to answer", timeout=15)
                return
            except Failure:
                self.stop()
        raise Failure("the score service did not start")

    def site(self):
        return f"http://127.0.0.1:{self.port}"

    def answers(self):
        check(self.process.poll() is None, f"the score service ended with status {self.process.returncode}")
        try:
            with urllib.request.urlopen(self.site() + "/api/tables", timeout=5) as answer:
                return answer.status == 200
        except OSError:
            return False

    def tables(self):
        with urllib.request.urlopen(self.site() + "/api/tables", timeout=10) as answer:
            return json.loads(answer.read())

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                return self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def notes(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        # A line still being written has no end yet.
        return [json.loads(line) for line in f.read().split("\n")[:-1]]


def world_entries(tables):
    """Every (name, score) of the service's world tables, whatever their layout."""
    found = []

    def walk(value):
        if isinstance(value, dict):
            if "name" in value and "score" in value:
                found.append((value["name"], value["score"]))
            for item in value.values():
                walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(tables.get("world", tables))
    return found


def chromium(*arguments, work):
    profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
    command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, *arguments]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120, env=dict(os.environ, HOME=profile))
    check(done.returncode == 0, f"chromium failed: {done.stderr[-2000:]}")
    return done.stdout


def checks(display, work, program_file, service_file):
    service = Service(service_file, work)
    try:
        folder = e2e.copy_program(work, program_file)
        with open(os.path.join(folder, "tq.ini"), "w") as f:
            f.write(f"[WEB]\nSCORES={service.site()}\nGAMES={service.site()}/\n")
        opened = os.path.join(work, "opened.jsonl")
        stand_in = os.path.join(work, "bin", "xdg-open")
        with open(stand_in, "w") as f:
            f.write(STAND_IN.replace("NOTES", repr(opened)))
        os.chmod(stand_in, 0o755)

        step("a game played to its end and its score entered under a name")
        program = games.start(display, folder, work, "publish")
        games.play_to_the_end(program)
        games.enter_name(program, NAME)
        step("PUBLISH opens the service's address in the browser, which the service accepts")
        program.click(TOP_PUBLISH)
        wait_for(lambda: notes(opened), "the browser to be run", timeout=20)
        publish = notes(opened)[0]
        check(len(publish["arguments"]) == 1, f"the browser got {publish['arguments']}, not one address")
        url = publish["arguments"][0]
        check(url.startswith(service.site() + "/cgi-bin/gameres.pl?e=") and "&r=1." in url,
              f"the browser got the address {url}")
        check(publish.get("status") == 200 and "Score accepted" in publish.get("body", ""),
              f"the service answered {publish.get('status')}: {publish.get('body', '')[:2000]}")
        entries = world_entries(service.tables())
        check(len(entries) == 1 and entries[0][0] == NAME and int(entries[0][1]) > 0,
              f"the world tables hold {entries}, not {NAME!r} alone")
        score = str(int(entries[0][1]))

        step("GAMES opens the service's tables page")
        program.click(games.TOP_CLOSE)
        wait_for(lambda: e2e.shows_board(program), "a new game after the top-ten table", timeout=5, interval=0.3)
        program.click(e2e.GAMES)
        wait_for(lambda: len(notes(opened)) == 2, "the browser to be run for GAMES", timeout=20)
        page = notes(opened)[1]
        check(page["arguments"] == [service.site() + "/games.html?r=tq&c=b"],
              f"the browser got {page['arguments']} for GAMES")
        check(page.get("status") == 200, f"the tables page answered {page.get('status')}")
        program.click(e2e.CLOSE)
        check(program.wait_to_end(10) == 0, "the program did not end cleanly")
        program.kill()
        names, scores = e2e.read_save_file(os.path.join(folder, "tq.sav"))
        check(names.startswith(NAME + "|") and scores.split("|")[:2] == [NAME, score],
              f"the game kept {names!r} and {scores[:80]!r}, not what the service kept")
        # The entry's record is kept beside the save file, so that a later run can still publish it.
        with open(os.path.join(folder, "tq.rec")) as f:
            kept = f.read()
        check(f"\n0 {score} {url.split('&r=')[1]}\n" in kept, f"tq.rec holds {kept[:300]!r}")

        step("headless Chromium renders the tables page with the entry, the name escaped")
        address = page["arguments"][0]
        dom = chromium("--dump-dom", address, work=work)
        check(NAME.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;") in dom,
              "the rendered page does not hold the name as text")
        check(score in dom, f"the rendered page does not hold the score {score}")
        check("<script" not in dom.lower(), "the tables page carries a script")
        pictures = os.environ.get("TARVEL_PICTURES")
        if pictures:
            os.makedirs(pictures, exist_ok=True)
            picture = os.path.join(pictures, "score-service-tables.png")
            chromium("--hide-scrollbars", "--window-size=1000,760", "--screenshot=" + picture, address, work=work)
            check(os.path.getsize(picture) > 10000, "Chromium's picture of the tables page is empty")
    finally:
        status = service.stop()
    check(status == 0, f"the score service ended with status {status} on SIGTERM")
    with open(os.path.join(work, "tarvel-scores.log"), errors="replace") as f:
        log = f.read()
    check("Cy" not in log, "the service's log holds the player's name")
    print("all score service checks passed")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if not shutil.which("chromium"):
        print("Chromium is not installed: skipped")
        return e2e.SKIPPED
    program_file, service_file = (os.path.abspath(path) for path in sys.argv[1:])
    return e2e.run_on_display("tarvel-e2e-scores-",
                              lambda display, work: checks(display, work, program_file, service_file))


if __name__ == "__main__":
    sys.exit(main())
