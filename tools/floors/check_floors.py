#!/usr/bin/env python3
"""Checks that every #include in engine/ and game/ keeps to the floors of the house.

The game's folders stand on floors, bottom first (FLOORS below). A file may include:
  - anything outside the repository (standard and third-party headers) and any engine header,
  - a file of its own folder on its own floor,
  - a file on a lower floor.
A folder listed together with others on one floor (a group) may include its partners.
engine/ never includes game/, and an engine module includes only the modules before it. A game file whose folder has no floor is an error too, so a new
folder gets its place in the table before it gets code.

Run from anywhere: `check_floors.py [REPO]`. Prints one line per include against the floors
(file:line, the include, the rule it breaks) and exits 1 when there is any; 0 and a summary
otherwise. `--count` prints only the number of such includes (always exit 0).
"""
import os
import re
import sys

# Bottom first. Each floor: a name and the paths on it, relative to game/. A path ending in "/"
# is a folder (with its sub-folders); any other path is one file, which takes precedence over its
# folder's floor. Paths that share a floor and a `group` name may include each other.
FLOORS = [
    ("utilities", ["Utils/"]),
    ("data", ["Core/Data/"]),
    ("interfaces", ["Core/Interfaces/"]),
    ("language", ["Localization/"]),
    # The headers of the core services every gameplay folder calls: the event bus, the pools,
    # particles and sounds, the spawner and its hooks, maps, saves, screenshots, settings data, and
    # the analytics log, and the ad service (its vibration). Their sources stand on the managers
    # floor, above gameplay.
    ("services", [
        "Core/Managers/AudioManager.h",
        "Core/Managers/CameraBounds.h",
        "Core/Managers/DanceManager.h",
        "Core/Managers/DataManager.h",
        "Core/Managers/EventBus.h",
        "Core/Managers/ItemRewardType.h",
        "Core/Managers/MapLoader.h",
        "Core/Managers/MapManager.h",
        "Core/Managers/ObjectSpawner.h",
        "Core/Managers/ParticleManager.h",
        "Core/Managers/PoolManager.h",
        "Core/Managers/SaveManager.h",
        "Core/Managers/ScreenshotManager.h",
        "Core/Managers/SpawnHooks.h",
        "native/AdManager.h",
        "native/EventTracker.h",
        "native/IBridge.h",
    ]),
    ("ropes", ["Gameplay/Ropes/"]),
    ("components", ["Gameplay/Components/"]),
    # A character and the weapon it holds are built together: these two folders may include each
    # other, and everything above may include both.
    ("characters", ["Gameplay/Roles/", "Gameplay/Weapons/"], "characters"),
    ("clothings", ["Gameplay/Clothings/"]),
    ("explosives", ["Gameplay/Explosives/"]),
    ("craft", ["Gameplay/Craft/"]),
    ("blocks", ["Gameplay/Blocks/"]),
    ("tools", ["Gameplay/Tools/"]),
    ("props", ["Gameplay/Props/"]),
    ("managers", ["Core/Managers/"]),
    ("ui core", ["UI/Core/"]),
    ("ui components", ["UI/Components/"]),
    ("fusion", ["Fusion/"]),
    ("ui panels", ["UI/Panels/"]),
    ("native", ["native/"]),
    ("ad", ["ad/"]),
]

# The engine's modules in dependency order (the module table of docs/architecture.md): a module
# includes only itself and modules before it.
ENGINE_MODULES = [
    "core", "data", "content", "storage", "physics", "render", "tween", "audio", "platform", "ui"
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_table(floors=FLOORS):
    """(files, folders): path -> (floor index, floor name, group or own path)."""
    files, folders = {}, {}
    for index, entry in enumerate(floors):
        name, paths = entry[0], entry[1]
        group = entry[2] if len(entry) > 2 else None
        for path in paths:
            (folders if path.endswith("/") else files)[path] = (index, name, group)
    return files, folders


def place(rel, table):
    """The floor of a path relative to game/: (index, name, unit) or None. `unit` is what a file
    may include freely on its own floor: its group, or its folder entry."""
    files, folders = table
    if rel in files:
        index, name, group = files[rel]
        return index, name, group or os.path.dirname(rel) + "/"
    best = None
    for folder, (index, name, group) in folders.items():
        if rel.startswith(folder) and (best is None or len(folder) > len(best[0])):
            best = (folder, index, name, group)
    if best is None:
        return None
    folder, index, name, group = best
    return index, name, group or folder


def resolve(root, including, target):
    """The repository path an include names, or None when it is outside the repository."""
    if target.startswith(("game/", "engine/")):
        return target
    local = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, local)) or (target.startswith(".") and local.startswith(("game/", "engine/"))):
        return local
    return None


def sources(root, top):
    base = os.path.join(root, top)
    for folder, subfolders, names in os.walk(base):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def folder_of(rel):
    return os.path.dirname(rel) + "/"


def problems(root, floors=FLOORS):
    """Every include against the floors, as (file, line, include, rule) tuples."""
    table = floor_table(floors)
    found = []
    for path in sources(root, "engine"):
        module = path.split("/")[1] if path.count("/") >= 2 else ""
        if module not in ENGINE_MODULES:
            found.append((path, 0, "", f"engine/{module} is not in ENGINE_MODULES"))
            continue
        for number, target in includes(root, path):
            full = resolve(root, path, target) or ""
            if full.startswith("game/"):
                found.append((path, number, target, "engine/ never includes game/"))
            elif full.startswith("engine/") and full.count("/") >= 2:
                other = full.split("/")[1]
                if other in ENGINE_MODULES and ENGINE_MODULES.index(other) > ENGINE_MODULES.index(module):
                    found.append((path, number, target,
                                  f"engine/{module} may not include engine/{other} (a later module)"))
    unplaced = set()
    for path in sources(root, "game"):
        rel = path[len("game/"):]
        own = place(rel, table)
        if own is None:
            folder = folder_of(rel)
            if folder not in unplaced:
                unplaced.add(folder)
                found.append((path, 0, "", f"game/{folder} has no floor: add it to FLOORS"))
            continue
        for number, target in includes(root, path):
            full = resolve(root, path, target)
            if not full or not full.startswith("game/"):
                continue
            other = place(full[len("game/"):], table)
            if other is None:
                continue  # reported once for its own folder
            if other[0] < own[0] or (other[0] == own[0] and other[2] == own[2]):
                continue
            if other[0] == own[0]:
                rule = (f"{folder_of(rel)} and {folder_of(full[5:])} share the {own[1]} floor "
                        "and may not include each other")
            else:
                rule = (f"{folder_of(rel)} (floor {own[1]}) may not include "
                        f"{folder_of(full[5:])} (floor {other[1]}, above it)")
            found.append((path, number, target, rule))
    return found


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", ".."))
    found = problems(root)
    if "--count" in argv:
        print(len(found))
        return 0
    for path, number, target, rule in found:
        where = f"{path}:{number}" if number else path
        print(f"{where}: #include \"{target}\": {rule}" if target else f"{where}: {rule}")
    if found:
        print(f"{len(found)} include(s) against the floors (see docs/architecture.md, \"The game's floors\")")
        return 1
    print("every include keeps to the floors")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
