#!/usr/bin/env python3
"""The scripted play session: the game played headless through its HUD as a player plays it, with
the world's consistency checked after every second of play.

It runs the game on the session of tools/playtest/session.py (or a scenario file) and fails when
the game crashes or exits with an error, when any error line is logged (a failed world check is
one), or when fewer world checks ran than the seconds played.

    tools/playtest/play_session.py                      the whole session, release build
    tools/playtest/play_session.py --minutes 1          only its first minute
    tools/playtest/play_session.py --game build/dev/app/tumbleyard --keep DIR
    tools/playtest/play_session.py --write session.json  writes the session's scenario, runs nothing

Exit status: 0 when the session held, 1 when it did not, 2 on bad arguments or a missing game.
"""
import argparse
import json
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ERROR_LINE = re.compile(r"^\[error\] ")
CHECKS_LINE = re.compile(r"^world checks: (\d+) run, (\d+) failed$")


def step_seconds(step, frame):
    """Seconds of play a step runs (each pointer event or key edge is a frame of its own)."""
    if "wait" in step:
        return float(step["wait"])
    if "frames" in step:
        return step["frames"] * frame
    if "tap" in step or "key" in step:
        return 2 * frame
    if "down" in step or "move" in step or "up" in step:
        return frame
    if "drag" in step:
        return (max(1, round(step["drag"].get("seconds", 0.25) / frame)) + 2) * frame
    return 0.0


def cut(scenario, minutes):
    """The scenario's steps up to `minutes` of play (all of them when None); and the seconds played."""
    frame = scenario.get("frameTime", 1 / 60)
    steps, played = [], 0.0
    for step in scenario["steps"]:
        if minutes is not None and played >= minutes * 60:
            break
        if "time" in step:
            played = max(played, float(step["time"]))
        played += step_seconds(step, frame)
        steps.append(step)
    return dict(scenario, steps=steps), played


def verdict(code, stderr, stdout, played):
    """The reasons the run failed (empty when it held)."""
    reasons = []
    if code < 0:
        reasons.append(f"the game crashed ({signal.Signals(-code).name})")
    elif code != 0:
        reasons.append(f"the game exited with status {code}")
    errors = [line for line in stderr.splitlines() if ERROR_LINE.match(line)]
    if errors:
        reasons.append(f"{len(errors)} error line(s):\n  " + "\n  ".join(errors[:20]))
    reports = [CHECKS_LINE.match(line) for line in stdout.splitlines()]
    reports = [m for m in reports if m]
    ran = int(reports[-1].group(1)) if reports else 0
    failed = int(reports[-1].group(2)) if reports else 0
    if failed:
        reasons.append(f"{failed} of {ran} world checks failed")
    # The checks start a moment into the session (after the loading screen): a few seconds' slack.
    wanted = max(1, math.floor(played) - 10)
    if ran < wanted and code >= 0:
        reasons.append(f"only {ran} world checks ran in {played:.0f} s of play (wanted {wanted} or more)")
    return reasons, ran


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build/release/app/tumbleyard"))
    ap.add_argument("--session", default=None, help="a scenario file to play instead of the session")
    ap.add_argument("--write", default=None, help="write the session's scenario to this file and stop")
    ap.add_argument("--minutes", type=float, default=None, help="play only this much of the session")
    ap.add_argument("--keep", default=None, help="keep the data folder and the logs in this folder")
    ap.add_argument("--as-release", action="store_true", help="a development build plays as a release build")
    args = ap.parse_args()
    if args.session:
        with open(args.session, encoding="utf-8") as f:
            full = json.load(f)
    else:
        sys.path.insert(0, HERE)
        import session
        full = session.scenario()
    scenario, played = cut(full, args.minutes)
    if args.write:
        with open(args.write, "w", encoding="utf-8") as f:
            json.dump(scenario, f, indent=1)
        print(f"play session: {played / 60:.1f} minutes of play written to {args.write}")
        return 0
    if not os.access(args.game, os.X_OK):
        print(f"play session: no game at {args.game} (build it first)", file=sys.stderr)
        return 2

    work = args.keep or tempfile.mkdtemp(prefix="ty-play-")
    os.makedirs(work, exist_ok=True)
    path = os.path.join(work, "session.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scenario, f)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    # A phone without adverts: no banner moves the HUD under the session's taps, and rewarded items
    # unlock at once.
    cmd = [args.game, "--headless", "--data-dir", data, "--scenario", path, "--host", "advertType=0"]
    if args.as_release:
        cmd.append("--as-release")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    proc = subprocess.run(cmd, cwd=ROOT, env=env, capture_output=True, text=True, errors="replace")
    seconds = time.monotonic() - started
    for name, text in (("stdout.log", proc.stdout), ("stderr.log", proc.stderr)):
        with open(os.path.join(work, name), "w", encoding="utf-8") as f:
            f.write(text)
    reasons, ran = verdict(proc.returncode, proc.stderr, proc.stdout, played)
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    print(f"play session: {played / 60:.1f} minutes of play in {seconds:.0f} s, {ran} world checks")
    if reasons:
        for r in reasons:
            print("play session: FAILED: " + r)
        tail = proc.stderr.splitlines()[-15:]
        if tail:
            print("play session: the game's last lines:\n  " + "\n  ".join(tail))
        return 1
    print("play session: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
