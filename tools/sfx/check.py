"""Verifies a generated audio folder against the sound table."""

import json
from pathlib import Path

from sfxkit import wavio
from sound_names import MUSIC_NAMES, SFX_NAMES

SILENT_PEAK = 328  # about -40 dBFS: anything quieter counts as silent
CLIP_LEVEL = 32767
CLIP_RUN = 3  # this many full-scale samples in a row is clipping


class CheckError(Exception):
    pass


def _load_table(root):
    path = root / "sounds.json"
    try:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    except FileNotFoundError:
        raise CheckError(f"{path}: missing") from None
    except json.JSONDecodeError as e:
        raise CheckError(f"{path}: bad JSON at line {e.lineno} column {e.colno}: {e.msg}") from None
    if not isinstance(table, dict):
        raise CheckError(f"{path}: top level must be an object")
    return path, table


def _entries(path, table, key, expected):
    entries = table.get(key)
    if not isinstance(entries, list):
        raise CheckError(f"{path}: '{key}' must be a list")
    names = []
    for i, e in enumerate(entries):
        if not isinstance(e, dict) or not isinstance(e.get("name"), str) or not isinstance(e.get("file"), str):
            raise CheckError(f"{path}: {key}[{i}] needs string 'name' and 'file'")
        names.append(e["name"])
    if tuple(names) != tuple(expected):
        for i, (got, want) in enumerate(zip(names, expected)):
            if got != want:
                raise CheckError(f"{path}: {key}[{i}] is '{got}', expected '{want}'")
        raise CheckError(f"{path}: '{key}' lists {len(names)} sounds, expected {len(expected)}")
    return entries


def _clipped(pcm):
    run = 0
    for s in pcm:
        if s >= CLIP_LEVEL or s <= -CLIP_LEVEL:
            run += 1
            if run >= CLIP_RUN:
                return True
        else:
            run = 0
    return False


def check_file(path):
    """Raises CheckError naming path unless it is a sound we would ship."""
    if not path.is_file():
        raise CheckError(f"{path}: missing")
    try:
        info = wavio.read(path)
    except Exception as e:  # wave raises several types for broken headers
        raise CheckError(f"{path}: not a readable WAV ({e})") from None
    if info.width != 2:
        raise CheckError(f"{path}: {info.width * 8}-bit samples, expected 16-bit PCM")
    if not info.pcm:
        raise CheckError(f"{path}: no samples")
    peak = max(max(info.pcm), -min(info.pcm))
    if peak < SILENT_PEAK:
        raise CheckError(f"{path}: silent (peak {peak})")
    if _clipped(info.pcm):
        raise CheckError(f"{path}: clipped")
    return info


def check(root):
    """Checks the whole folder; returns a list of (entry, WavInfo)."""
    root = Path(root)
    path, table = _load_table(root)
    found = []
    for key, expected in (("sfx", SFX_NAMES), ("music", MUSIC_NAMES)):
        for e in _entries(path, table, key, expected):
            found.append((e, check_file(root / e["file"])))
    return found
