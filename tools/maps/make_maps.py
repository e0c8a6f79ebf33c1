#!/usr/bin/env python3
"""Writes the three built-in map texts (content/data/maps/<Name>.json) in the map save format.

Blocks are 1 x 1 and sit at cell centres (n + 0.5). The world's border leaves the cells -10..9
across and 0..12 up, above its ground at y = 0. Props start a little above what they rest on and
settle under physics. Props keep sortingOrder 0, so the
loader hands them 101, 102, ... in the order written here.
"""
import json
import os
import sys

STONE, BRICK, WOOD, GRASS, METAL, GLASS, ICE, ORE = 5001, 5002, 5003, 5004, 5005, 5101, 5102, 5103
CRATE, BARREL, BALL, BALLOON, COLA, CANDLE = 4001, 4002, 4003, 4004, 4005, 4006
TRAMPOLINE, FAN, WHEEL, PORTAL, CLOUD = 4101, 4102, 4103, 4104, 4105
FUSION, GUN_RACK, MUSIC_BOX, ZOMBIE_BOX = 4201, 4202, 4203, 4204
BACK, FRONT = 0, 1

# Half heights of the props (their pictures at 100 pixels per unit).
HALF_HEIGHT = {
    CRATE: 0.5, BARREL: 0.5, BALL: 0.4, BALLOON: 0.75, COLA: 0.48, CANDLE: 0.38, TRAMPOLINE: 0.42,
    FAN: 0.6, WHEEL: 0.5, PORTAL: 0.7, CLOUD: 0.48, FUSION: 1.5, GUN_RACK: 1.38, MUSIC_BOX: 0.45,
    ZOMBIE_BOX: 0.62,
}
MEADOW_TOP = 1.0  # the top of the default map's grass


class Map:
    def __init__(self):
        self.blocks = {}
        self.props = []

    def block(self, cx, cy, block_id, layer=FRONT):
        """The block in cell (cx, cy): centre (cx + 0.5, cy + 0.5); a later block replaces it."""
        self.blocks[(cx, cy)] = (block_id, layer)

    def row(self, x0, x1, cy, block_id, layer=FRONT):
        for cx in range(x0, x1 + 1):
            self.block(cx, cy, block_id, layer)

    def column(self, cx, y0, y1, block_id, layer=FRONT):
        for cy in range(y0, y1 + 1):
            self.block(cx, cy, block_id, layer)

    def stairs(self, x0, cy0, steps, direction, block_id):
        """A ramp of steps rising towards `direction` (+1 right, -1 left), filled below."""
        for i in range(steps):
            cx = x0 + i * direction
            self.column(cx, cy0, cy0 + i, block_id)

    def prop(self, prop_id, x, rest_on):
        """A prop standing on the surface at height rest_on."""
        self.props.append((prop_id, float(x), rest_on + HALF_HEIGHT[prop_id] + 0.05))

    def text(self):
        # Cells in reading order (bottom row first, left to right) so texts diff well.
        blocks = [
            {"blockId": b, "x": cx + 0.5, "y": cy + 0.5, "layerType": layer}
            for (cx, cy), (b, layer) in sorted(self.blocks.items(), key=lambda kv: (kv[0][1], kv[0][0]))
        ]
        props = [{"propId": p, "x": x, "y": round(y, 3), "sortingOrder": 0} for p, x, y in self.props]
        return json.dumps({"blocks": blocks, "props": props, "version": 1}, separators=(",", ":"))


def default_map():
    """The player's own world: grass on both sides with a table and steps, the middle left open
    for the player's first taps."""
    m = Map()
    m.row(-10, -4, 0, GRASS)
    m.row(4, 9, 0, GRASS)
    m.row(-8, -5, 2, WOOD)  # a table
    m.block(-8, 1, WOOD)
    m.block(-5, 1, WOOD)
    m.stairs(6, 1, 3, 1, STONE)
    m.prop(CRATE, -4.9, 3.0)
    m.prop(BALL, -2.4, 0.0)
    m.prop(BARREL, 4.5, MEADOW_TOP)
    m.prop(CRATE, 8.5, 4.0)
    m.prop(CRATE, 5.5, MEADOW_TOP)
    m.prop(CRATE, 5.5, MEADOW_TOP + 1.0)
    m.prop(TRAMPOLINE, -7.0, MEADOW_TOP + 2.0)
    return m


def fort_map():
    """A little fort: stone walls with a gate, an upper floor, a brick keep with glass windows."""
    m = Map()
    left, right = -6, 4  # the outer walls are two columns wide, from these columns
    for cx in (left, left + 1, right, right + 1):
        m.column(cx, 0, 5, STONE)
    m.block(left, 6, STONE)  # merlons
    m.block(right + 1, 6, STONE)
    # The gate: a gap in the left wall under a metal lintel.
    for cx in (left, left + 1):
        m.blocks.pop((cx, 0))
        m.blocks.pop((cx, 1))
        m.block(cx, 2, METAL)
    # The upper floor, with a pass-through hatch of back-layer planks.
    m.row(left + 2, right - 1, 3, WOOD)
    m.block(-1, 3, WOOD, BACK)
    m.block(0, 3, WOOD, BACK)
    # The keep on the upper floor: brick walls, glass windows, a metal roof.
    for cx in (-3, 2):
        m.column(cx, 4, 7, BRICK)
        m.block(cx, 6, GLASS, BACK)
    m.row(-3, 2, 8, BRICK)
    m.row(-4, 3, 9, METAL)
    # A ramp up towards the right wall, and ice in front of the gate.
    m.stairs(9, 0, 4, -1, STONE)
    m.row(-10, -8, 0, ICE)
    # Downstairs: a gun rack, barrels and crates; upstairs: crates and a candle in the keep.
    m.prop(GUN_RACK, 0.5, 0.0)
    m.prop(BARREL, -3.5, 0.0)
    m.prop(CRATE, 3.5, 0.0)
    m.prop(CRATE, 3.5, 1.0)
    m.prop(CRATE, -3.5, 4.0)
    m.prop(CANDLE, 0.0, 4.0)
    m.prop(CRATE, 3.5, 4.0)
    # Outside: a wheel by the gate and balloons on the keep's roof.
    m.prop(WHEEL, -8.5, 1.0)
    m.prop(BALLOON, -0.5, 10.0)
    m.prop(BALLOON, 0.5, 10.0)
    return m


def funfair_map():
    """A funfair: a slide, a trampoline under a high platform, a fan, portals and a stage."""
    m = Map()
    # The slide: steps up on the left, an ice run down on back-layer supports.
    m.stairs(-10, 0, 5, 1, BRICK)
    for i in range(5):
        m.block(-5 + i, 4 - i, ICE)
        m.column(-5 + i, 0, 3 - i, WOOD, BACK)
    # A trampoline under a high metal platform on two posts.
    m.column(0, 0, 5, METAL)
    m.column(4, 0, 5, METAL)
    m.row(0, 4, 6, METAL)
    m.prop(TRAMPOLINE, 2.5, 0.0)
    m.prop(BALL, 1.5, 7.0)
    m.prop(BALL, 3.0, 7.0)
    m.prop(BALLOON, 3.5, 7.0)
    # A fan blowing at a portal and a wall of crates.
    m.prop(FAN, 5.5, 0.0)
    m.prop(PORTAL, 7.0, 0.0)
    m.prop(CRATE, 8.5, 0.0)
    m.prop(CRATE, 8.5, 1.0)
    m.prop(CRATE, 8.5, 2.0)
    # The other portal on a ledge high on the right, and a stage with a music box on the left.
    m.row(6, 9, 9, STONE)
    m.prop(PORTAL, 8.0, 10.0)
    m.row(-10, -7, 8, WOOD)
    m.prop(MUSIC_BOX, -8.5, 9.0)
    return m


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../content/data/maps")
    for name, make in (("Default", default_map), ("Map1", fort_map), ("Map2", funfair_map)):
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(make().text())


if __name__ == "__main__":
    main()
