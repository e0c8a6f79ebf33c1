"""Sound recipes: one short function per game sound.

Each recipe is registered with @sound(name, ...) and takes a seeded
random.Random, returning float samples at SAMPLE_RATE. The table module
lists the names in the game's value order.
"""

import importlib

RECIPES = {}
MODULES = ("creatures", "explosives", "magic", "ui", "weapons", "world")


class Recipe:
    def __init__(self, name, func, trim_db, loop, limit):
        self.name = name
        self.func = func
        self.trim_db = trim_db
        self.loop = loop  # samples form a seamless loop (played looping)
        self.limit = limit  # allow the soft limiter to raise loudness


def sound(name, trim_db=0.0, loop=False, limit=True):
    """Registers a recipe; trim_db shifts it against the common loudness."""

    def register(func):
        if name in RECIPES:
            raise ValueError(f"sound '{name}' defined twice")
        RECIPES[name] = Recipe(name, func, trim_db, loop, limit)
        return func

    return register


def load_all():
    """Imports every recipe module so their @sound decorators run."""
    for module in MODULES:
        importlib.import_module(f".{module}", __name__)
    return RECIPES
