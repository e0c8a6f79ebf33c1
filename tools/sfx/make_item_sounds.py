#!/usr/bin/env python3
"""Synthesises the break and splash clips of items (crates, barrels, ore, potions, explosives).

These are not named game sounds (the sound table stays as it is): each item template points at
its own clip by key, e.g. "items/CrateBreak" is content/audio/items/CrateBreak.wav.

    python3 tools/sfx/make_item_sounds.py --out content/audio      # regenerate
    python3 tools/sfx/make_item_sounds.py --check content/audio    # verify

Like the table's sounds, each clip seeds its random generator from its name, so a rerun writes
byte-identical files.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import argparse  # noqa: E402
import random  # noqa: E402
import zlib  # noqa: E402
from pathlib import Path  # noqa: E402

import check as checker  # noqa: E402
from item_recipes import CLIPS  # noqa: E402
from sfxkit import wavio  # noqa: E402
from sfxkit.master import finalize  # noqa: E402

FOLDER = "items"


def render(name):
    func, trim_db, *loops = CLIPS[name]
    return finalize(func(random.Random(zlib.crc32(name.encode("utf-8")))), trim_db, bool(loops and loops[0]), True)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--out", metavar="DIR")
    mode.add_argument("--check", metavar="DIR")
    args = parser.parse_args(argv)
    if args.out:
        folder = Path(args.out) / FOLDER
        folder.mkdir(parents=True, exist_ok=True)
        for name in CLIPS:
            wavio.write(folder / f"{name}.wav", render(name))
        return 0
    try:
        seconds = sum(checker.check_file(Path(args.check) / FOLDER / f"{n}.wav").seconds for n in CLIPS)
    except checker.CheckError as e:
        print(f"item sound check failed: {e}", file=sys.stderr)
        return 1
    print(f"item sound check passed: {len(CLIPS)} files, {seconds:.1f} s of audio")
    return 0


if __name__ == "__main__":
    sys.exit(main())
