#!/usr/bin/env python3
"""Soak driver: seeded random play for a given time, in the headless game.

It writes a scenario of random input (taps on the HUD's tabs and slots, which spawn from every tab;
taps on the buttons down the right, which switch rope, nail, delete and battle modes and open the
map panel with its save, reset and map buttons; taps and drags in the world) with a SoakReport call
every `--report` seconds, runs the game on it, and prints each report line: the world hash, what
the world holds, the resident memory and the heap in use (bytes allocated and not freed, which leaves
out what the allocator keeps after a free). At the end it prints the growth of both from the first
report after the warm-up to the last; --max-growth applies to the heap.

    tools/soak/soak.py --game build/asan/app/tumbleyard --minutes 30 --seed 1
    tools/soak/soak.py --minutes 1 --report 10          a short run (CI)
    tools/soak/soak.py --game build/asan/app/tumbleyard --scale 0.5 --frame-time 0.05
                                                         the same play for a tenth of the drawing

Exit status: the game's (a sanitizer report fails the run), or 3 when memory grew past --max-growth.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1920, 1080


def random_step(rng):
    roll = rng.random()
    if roll < 0.25:  # the HUD's tab column and its slots
        return {"tap": [rng.randint(20, 150), rng.randint(200, 950)]}
    if roll < 0.45:
        return {"tap": [rng.randint(180, 520), rng.randint(150, 950)]}
    if roll < 0.55:  # the buttons down the right
        return {"tap": [rng.randint(1760, 1900), rng.randint(80, 1040)]}
    if roll < 0.80:  # the world: spawn what is selected, or act in the current mode
        return {"tap": {"world": [round(rng.uniform(-9, 9), 2), round(rng.uniform(0.3, 8), 2)]}}
    if roll < 0.92:
        start = [round(rng.uniform(-9, 9), 2), round(rng.uniform(0.3, 6), 2)]
        end = [round(rng.uniform(-9, 9), 2), round(rng.uniform(0.3, 8), 2)]
        return {"drag": {"from": {"world": start}, "to": {"world": end}, "seconds": round(rng.uniform(0.1, 0.6), 2)}}
    if roll < 0.97:  # anywhere: panels, their buttons, their close buttons
        return {"tap": [rng.randint(0, WIDTH - 1), rng.randint(0, HEIGHT - 1)]}
    return {"wait": round(rng.uniform(0.5, 3), 2)}


def scaled(step, scale):
    """The step for a screen `scale` times the size of the 1920 x 1080 one the layout is made for (the
    interface scales with the screen's height, so a tap keeps hitting the same button)."""
    if scale != 1 and "tap" in step and isinstance(step["tap"], list):
        return {"tap": [round(step["tap"][0] * scale), round(step["tap"][1] * scale)]}
    return step


def scenario(seconds, report, seed, scale=1, frame_time=1 / 60):
    rng = random.Random(seed)
    steps = [{"wait": 1.5}, {"call": "SoakReport"}]
    t, next_report = 0.0, report
    while t < seconds:
        step = random_step(rng)
        steps.append(scaled(step, scale))
        steps.append({"wait": round(rng.uniform(0.05, 0.4), 2)})
        t += steps[-1]["wait"] + step.get("wait", 0) + (step["drag"]["seconds"] if "drag" in step else 0.05)
        if t >= next_report:
            steps.append({"call": "SoakReport"})
            next_report += report
    steps.append({"call": "SoakReport"})
    size = [round(WIDTH * scale), round(HEIGHT * scale)]
    return {"scene": "World", "size": size, "seed": seed, "frameTime": frame_time, "steps": steps}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(root, "build/release/app/tumbleyard"))
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--report", type=float, default=60, help="seconds of play between reports")
    ap.add_argument("--warmup", type=int, default=2, help="reports before memory counts")
    ap.add_argument("--max-growth", type=float, default=None, help="fail past this memory growth, in percent")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--scale", type=float, default=1,
                    help="screen size as a share of 1920 x 1080 (0.5: a quarter of the pixels to draw)")
    ap.add_argument("--frame-time", type=float, default=1 / 60,
                    help="seconds of play per frame: fewer frames to draw for the same play")
    args = ap.parse_args()

    # Random play can end the game (an exit button, the back key): it is started again on the same
    # data folder, as a player would, until the time is played. Memory is compared inside one run.
    played, segment, worst, code, runs = 0.0, 0, None, 0, []
    with tempfile.TemporaryDirectory(prefix="ty-soak-") as tmp:
        while played < args.minutes * 60 and code == 0:
            path = os.path.join(tmp, "soak.json")
            with open(path, "w") as f:
                json.dump(scenario(args.minutes * 60 - played, args.report, args.seed + segment, args.scale,
                                   args.frame_time), f)
            cmd = [args.game, "--headless", "--data-dir", os.path.join(tmp, "data"), "--scenario", path,
                   "--host", "advertType=0"]
            env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
            # The game's log goes to a file, not a second pipe: while this loop reads stdout, a full
            # stderr pipe (64 KB of warnings) would block the game for ever.
            errfile = tempfile.TemporaryFile(mode="w+", dir=tmp)
            proc = subprocess.Popen(cmd, cwd=root, env=env, stdout=subprocess.PIPE, stderr=errfile, text=True)
            rss, heap, last = [], [], 0.0
            for line in proc.stdout:
                if line.startswith("soak:"):
                    print(f"run {segment + 1}: " + line.rstrip(), flush=True)
                    m = re.search(r"rss_kb=(\d+)", line)
                    t = re.search(r"time=([\d.]+)", line)
                    h = re.search(r"heap_kb=(\d+)", line)
                    if m:
                        rss.append(int(m.group(1)))
                    if h:
                        heap.append(int(h.group(1)))
                    if t:
                        last = float(t.group(1))
            code = proc.wait()
            errfile.seek(0)
            err = errfile.read()
            errfile.close()
            # A world that did not load plays nothing: that run proves nothing and fails.
            reports = [l for l in err.splitlines()
                       if "Sanitizer" in l or "runtime error" in l or "cannot load scene" in l]
            for l in reports[:20]:
                print(l)
            if reports and code == 0:
                code = 1
            if code != 0:
                print(f"soak: the game exited with {code}")
                print("\n".join(err.splitlines()[-20:]))
            played += max(last, 1.0)
            runs.append((rss, heap))
            segment += 1
    rss, heap = max(runs, key=lambda r: len(r[0])) if runs else ([], [])
    print(f"soak: {played / 60:.1f} minutes played in {segment} run(s)")
    if len(rss) > args.warmup + 1:
        base = rss[args.warmup]
        growth = 100.0 * (rss[-1] - base) / base
        print(f"soak: longest run {len(rss)} reports, memory {base} kB after warm-up -> {rss[-1]} kB "
              f"({growth:+.2f}%)")
        if len(heap) == len(rss) and heap[args.warmup] > 0:
            base = heap[args.warmup]
            growth = 100.0 * (heap[-1] - base) / base
            print(f"soak: heap in use {base} kB after warm-up -> {heap[-1]} kB ({growth:+.2f}%), "
                  f"highest {max(heap[args.warmup:])} kB")
        if code == 0 and args.max_growth is not None and growth > args.max_growth:
            return 3
    return code


if __name__ == "__main__":
    sys.exit(main())
