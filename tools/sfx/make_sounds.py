#!/usr/bin/env python3
"""Synthesises every Tumbleyard sound effect and the music loop.

    python3 tools/sfx/make_sounds.py --out content/audio     # regenerate
    python3 tools/sfx/make_sounds.py --check content/audio   # verify

Output is 16-bit mono PCM WAV at 22050 Hz plus sounds.json, the sound table
the game loads. Every sound draws its noise from a random generator seeded by
its name, so regenerating gives byte-identical files.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import argparse  # noqa: E402
import json  # noqa: E402
import random  # noqa: E402
import zlib  # noqa: E402
from pathlib import Path  # noqa: E402

import check as checker  # noqa: E402
import recipes  # noqa: E402
from music import uwufunk  # noqa: E402
from sfxkit import wavio  # noqa: E402
from sfxkit.master import finalize  # noqa: E402
from sound_names import LOOPING_SFX, MUSIC_NAMES, SFX_NAMES  # noqa: E402

MUSIC = {"UwUFunk": uwufunk.render}


def seeded(name):
    """The random generator a sound uses, fixed by its name."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def render_sfx(name):
    recipe = recipes.load_all()[name]
    return finalize(recipe.func(seeded(name)), recipe.trim_db, recipe.loop, recipe.limit)


def render_music(name):
    return finalize(MUSIC[name](seeded(name)), 0.0, loop=True)


def table():
    return {
        "sfx": [{"name": n, "file": f"sfx/{n}.wav"} for n in SFX_NAMES],
        "music": [{"name": n, "file": f"music/{n}.wav"} for n in MUSIC_NAMES],
    }


def generate(out, only=None):
    out = Path(out)
    all_recipes = recipes.load_all()
    missing = [n for n in SFX_NAMES if n not in all_recipes]
    extra = [n for n in all_recipes if n not in SFX_NAMES]
    if missing or extra:
        raise SystemExit(f"recipes out of step with the name list: missing {missing}, unknown {extra}")
    if set(LOOPING_SFX) != {n for n, r in all_recipes.items() if r.loop}:
        raise SystemExit("looping sounds and loop=True recipes disagree")
    (out / "sfx").mkdir(parents=True, exist_ok=True)
    (out / "music").mkdir(parents=True, exist_ok=True)
    for name in SFX_NAMES:
        if only is None or name in only:
            wavio.write(out / "sfx" / f"{name}.wav", render_sfx(name))
    for name in MUSIC_NAMES:
        if only is None or name in only:
            wavio.write(out / "music" / f"{name}.wav", render_music(name))
    with open(out / "sounds.json", "w", encoding="utf-8", newline="\n") as f:
        json.dump(table(), f, indent=2)
        f.write("\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--out", metavar="DIR", help="write every sound and the table into DIR")
    mode.add_argument("--check", metavar="DIR", help="verify the table and files in DIR")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="with --out: regenerate only these sounds")
    args = parser.parse_args(argv)
    if args.out:
        generate(args.out, set(args.only) if args.only else None)
        return 0
    try:
        found = checker.check(args.check)
    except checker.CheckError as e:
        print(f"sound check failed: {e}", file=sys.stderr)
        return 1
    seconds = sum(info.seconds for _, info in found)
    print(f"sound check passed: {len(found)} files, {seconds:.1f} s of audio")
    return 0


if __name__ == "__main__":
    sys.exit(main())
