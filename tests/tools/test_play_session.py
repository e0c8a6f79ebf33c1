#!/usr/bin/env python3
"""The play session's runner passes a run that held and fails one that crashed, exited with an
error, logged an error line, failed a world check or ran too few checks, saying which."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.environ.get("TY_PLAY_TOOL") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "playtest", "play_session.py")

# Stands in for the game: prints and exits as the case says.
FAKE_GAME = """#!/usr/bin/env python3
import os, signal, sys
case = os.environ["FAKE_CASE"]
print("[info] started", file=sys.stderr)
if case == "crash":
    os.kill(os.getpid(), signal.SIGSEGV)
if case == "error-line":
    print("[error] [MapManager] something broke", file=sys.stderr)
checks = {"few-checks": "3 run, 0 failed", "failed-checks": "118 run, 2 failed"}.get(case, "118 run, 0 failed")
print("world checks: " + checks)
sys.exit(1 if case == "exit-status" else 0)
"""


class PlaySessionRunner(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.dir = tmp.name
        self.game = os.path.join(self.dir, "game")
        with open(self.game, "w") as f:
            f.write(FAKE_GAME)
        os.chmod(self.game, 0o755)
        # Two minutes of play.
        self.session = os.path.join(self.dir, "session.json")
        with open(self.session, "w") as f:
            json.dump({"steps": [{"wait": 1.0}, {"call": "CheckWorld", "arg": "every second"}, {"wait": 119.0}]}, f)

    def play(self, case, *extra):
        env = dict(os.environ, FAKE_CASE=case)
        return subprocess.run([sys.executable, TOOL, "--game", self.game, "--session", self.session, *extra],
                              capture_output=True, text=True, env=env)

    def test_a_run_that_held_passes(self):
        run = self.play("clean")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("play session: 2.0 minutes of play", run.stdout)
        self.assertIn("118 world checks", run.stdout)

    def test_each_fault_fails_the_run_and_is_named(self):
        cases = {
            "crash": "the game crashed (SIGSEGV)",
            "exit-status": "the game exited with status 1",
            "error-line": "1 error line(s):\n  [error] [MapManager] something broke",
            "failed-checks": "2 of 118 world checks failed",
            "few-checks": "only 3 world checks ran in 120 s of play",
        }
        for case, reason in cases.items():
            with self.subTest(case=case):
                run = self.play(case)
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                self.assertIn("play session: FAILED: " + reason, run.stdout)

    def test_minutes_cut_the_session(self):
        out = os.path.join(self.dir, "cut.json")
        run = subprocess.run([sys.executable, TOOL, "--session", self.session, "--minutes", "1", "--write", out],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        with open(out) as f:
            steps = json.load(f)["steps"]
        # The long wait that crosses the minute is the last step kept.
        self.assertEqual(len(steps), 3)
        run = subprocess.run([sys.executable, TOOL, "--minutes", "1", "--write", out], capture_output=True, text=True)
        self.assertIn("play session: 1.0 minutes of play", run.stdout)

    def test_the_shipped_session_is_several_minutes_of_play(self):
        out = os.path.join(self.dir, "session-written.json")
        run = subprocess.run([sys.executable, TOOL, "--write", out], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        minutes = float(run.stdout.split("play session: ")[1].split(" minutes")[0])
        self.assertGreaterEqual(minutes, 3.0)
        with open(out) as f:
            steps = json.load(f)["steps"]
        self.assertIn({"call": "CheckWorld", "arg": "every second"}, steps)


if __name__ == "__main__":
    unittest.main()
