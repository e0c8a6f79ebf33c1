#!/usr/bin/env python3
"""Kill test: the game is killed (-9) at random moments while it saves maps, again and again, and
after each kill the store must pass SQLite's integrity check and hold the previous or the new save.

Each round starts the headless game on one data folder with a scenario that spawns things and saves
the map every few frames (the "SaveMap" scenario call prints the hash of each map text before and
after it is saved), kills it a random time after its first save began (so that every kill falls
among saves however long the start takes on a busy machine), then opens the store file:
  - PRAGMA integrity_check must say "ok";
  - MapSave_Default, when present, must be the last text saved or the one being saved at the kill.

    tools/kill/kill_test.py --game build/release/app/tumbleyard --rounds 1000 --seed 1
"""
import argparse
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time


def fnv(text):
    h = 0xcbf29ce484222325
    for b in text.encode("utf-8"):
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def scenario(seed):
    rng = random.Random(seed)
    steps = [{"wait": 1.2}]
    for _ in range(400):
        steps.append({"tap": [rng.randint(20, 150), rng.randint(200, 950)]})  # a tab
        steps.append({"tap": [rng.randint(180, 520), rng.randint(150, 950)]})  # a slot
        steps.append({"tap": {"world": [round(rng.uniform(-9, 9), 2), round(rng.uniform(0.5, 6), 2)]}})
        steps.append({"call": "SaveMap"})
        steps.append({"frames": rng.randint(0, 3)})
    return {"scene": "World", "size": [960, 540], "seed": seed, "frameTime": 1 / 60, "steps": steps}


def check(db_path, saving, saved):
    """"" when the store is sound and holds an allowed save; else what is wrong."""
    if not os.path.exists(db_path):
        return ""
    db = sqlite3.connect(db_path)
    try:
        result = db.execute("PRAGMA integrity_check").fetchall()
        if result != [("ok",)]:
            return f"integrity check: {result[:3]}"
        row = db.execute("SELECT value FROM settings WHERE key = 'MapSave_Default'").fetchone()
    finally:
        db.close()
    if row is None:
        return "" if not saved else f"the save is gone (last saved {saved[-1]})"
    h = fnv(row[0] if isinstance(row[0], str) else row[0].decode("utf-8"))
    allowed = set(saved[-1:]) | set(saving[-1:])
    if saved and h not in allowed:
        return f"the store holds {h}, neither the last save {saved[-1]} nor the one in flight {saving[-1:]}"
    return ""


def wait_for_first_save(proc, out_path, timeout):
    """True once the game has printed its first "map saving" line; False when it ends or the time
    runs out first (a game that never saves proves nothing about the store)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ended = proc.poll() is not None
        with open(out_path) as f:
            if "map saving: " in f.read():
                return True
        if ended:
            return False
        time.sleep(0.02)
    return False


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(root, "build/release/app/tumbleyard"))
    ap.add_argument("--rounds", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--min-seconds", type=float, default=0.0, help="least time from the first save to the kill")
    ap.add_argument("--max-seconds", type=float, default=2.5, help="most time from the first save to the kill")
    ap.add_argument("--start-timeout", type=float, default=120.0, help="longest wait for the first save")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    kills = saves = 0
    with tempfile.TemporaryDirectory(prefix="ty-kill-") as tmp:
        data = os.path.join(tmp, "data")
        path = os.path.join(tmp, "kill.json")
        saved_before = []
        for round_ in range(args.rounds):
            with open(path, "w") as f:
                json.dump(scenario(args.seed * 100000 + round_), f)
            out = open(os.path.join(tmp, "out.txt"), "w")
            proc = subprocess.Popen([args.game, "--headless", "--data-dir", data, "--scenario", path, "--host",
                                     "advertType=0"], cwd=root, env=env, stdout=out, stderr=subprocess.DEVNULL)
            delay = rng.uniform(args.min_seconds, args.max_seconds)
            if not wait_for_first_save(proc, os.path.join(tmp, "out.txt"), args.start_timeout):
                proc.kill()
                proc.wait()
                print(f"round {round_ + 1}: the game ended or {args.start_timeout:.0f} s passed before its first save")
                return 1
            time.sleep(delay)
            if proc.poll() is None:
                proc.kill()
                kills += 1
            proc.wait()
            out.close()
            saving, saved = [], list(saved_before)
            for line in open(os.path.join(tmp, "out.txt")):
                if line.startswith("map saving: "):
                    saving.append(line.split()[-1])
                elif line.startswith("map saved: "):
                    saved.append(line.split()[-1])
                    saves += 1
            # The store may hold the last save (of this round or an earlier one) or the one in flight.
            problem = check(os.path.join(data, "settings.db"), saving, saved)
            if problem:
                print(f"round {round_ + 1}: {problem}")
                return 1
            if saved or saving:
                # What the store holds now is the previous save of the next round.
                db = sqlite3.connect(os.path.join(data, "settings.db"))
                row = db.execute("SELECT value FROM settings WHERE key = 'MapSave_Default'").fetchone()
                db.close()
                saved_before = [fnv(row[0])] if row else []
            if (round_ + 1) % 50 == 0:
                print(f"kill test: {round_ + 1} rounds, {kills} kills, {saves} saves, store sound", flush=True)
    print(f"kill test: {args.rounds} rounds, {kills} kills during {saves} map saves; the store passed the "
          f"integrity check and held the previous or the new save every time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
