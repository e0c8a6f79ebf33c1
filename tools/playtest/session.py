"""The scripted play session: what a player does in a few minutes of play, through the HUD.

Screen points are written as pixels of a 1920 x 1080 screen from the bottom left, and scaled to the
size the session plays at (the HUD scales with the screen); world points go through the camera. The
session plays at 1280 x 720 and 30 frames a second, as a modest phone does: the software renderer
draws every frame, and a smaller, slower screen keeps the run short enough for CI. The runner
plays it on a phone without adverts (no banner moves the HUD; rewarded items unlock at once).

Three rounds, one on each map: every tab spawns, things are dragged, tied, nailed, deleted, fight,
blow up, are fused, dance and get dressed; the map is saved, reset and switched. The world is checked
after every second of play from the start of the first round.
"""

WIDTH, HEIGHT = 1280, 720
FRAME_SECONDS = 1 / 30
SCALE = WIDTH / 1920

# The HUD's tab column.
TAB = {"characters": [83, 856], "weapons": [83, 733], "explosives": [83, 609], "props": [83, 487],
       "blocks": [83, 361], "clothing": [83, 236]}
# Slots of a tab without groups: two columns, four rows.
COL = [268, 443]
ROW = [895, 679, 463, 247]
# Slots of a tab with groups (props, blocks, clothing), under the first group's header.
GROUP_ROW = [818, 601, 385]
# A tap on a group's header folds or unfolds it. The first header stays at the top; the second is
# just under it while the first is folded.
HEADER1, HEADER2_UNDER_FOLDED = [356, 940], [356, 862]
props_open = [True, True]  # the props page's first two groups, as the session has left them
# The buttons down the right, and along the top.
DIRECTION, DELETE, ROPE, NAIL, BATTLE = [1836, 997], [1836, 865], [1836, 733], [1836, 601], [1836, 469]
RESET, MAPS, FUSION_BOOK, BOOK_CLOSE = [1448, 997], [1568, 996], [1686, 997], [1771, 963]
# The map panel.
PANEL_RESET, PANEL_SAVE, PANEL_CLOSE = [527, 266], [732, 266], [1520, 862]
ENTER_MAP1, UNLOCK_MAP2, MY_MAP = [1435, 658], [1415, 469], [640, 605]


def screen(point):
    return [round(point[0] * SCALE, 1), round(point[1] * SCALE, 1)]


def tap(point):
    return {"tap": screen(point)}


def at(x, y):
    return {"tap": {"world": [x, y]}}


def wait(seconds):
    return {"wait": seconds}


def drag(start, end, seconds=0.5):
    return {"drag": {"from": {"world": start}, "to": {"world": end}, "seconds": seconds}}


def pick(tab, column, row, grouped=False):
    """Opens a tab and selects the slot in its column and row."""
    return [tap(TAB[tab]), wait(0.3), tap([COL[column], (GROUP_ROW if grouped else ROW)[row]]), wait(0.2)]


def spawn(tab, column, row, *places, grouped=False):
    steps = pick(tab, column, row, grouped)
    for x, y in places:
        steps += [at(x, y), wait(0.15)]
    return steps


def toggle(button, *places, settle=0.3):
    """A mode button on, taps in the world in that mode, the button off again."""
    steps = [tap(button), wait(0.2)]
    for x, y in places:
        steps += [at(x, y), wait(0.2)]
    return steps + [tap(button), wait(settle)]


def props_groups(first, second):
    """Taps the props page's headers until its first two groups are open or folded as asked. The
    second header is only tapped while the first group is folded, where it sits just under it."""
    steps = [tap(TAB["props"]), wait(0.4)]

    def flip(group):
        props_open[group] = not props_open[group]
        return [tap(HEADER1 if group == 0 else HEADER2_UNDER_FOLDED), wait(0.4)]

    if props_open[1] != second:
        if props_open[0]:
            steps += flip(0)
        steps += flip(1)
    if props_open[0] != first:
        steps += flip(0)
    return steps


def machine(column, row):
    """Selects one of the props' machines (the third group), with the two groups above it folded."""
    return props_groups(False, False) + [tap([COL[column], [661, 444][row]]), wait(0.2)]


def characters():
    return (spawn("characters", 0, 0, (-3.5, 1.6), (2.0, 1.6)) + spawn("characters", 1, 0, (-2.0, 1.6))
            + spawn("characters", 0, 1, (0.5, 1.6)) + spawn("characters", 0, 2, (5.5, 3.0))
            + spawn("characters", 1, 2, (6.5, 3.0)) + spawn("characters", 0, 3, (4.0, 3.0)))


def weapons():
    # Dropped on the players' heads: each takes what falls on it.
    return (spawn("weapons", 0, 0, (-3.5, 4.0)) + spawn("weapons", 1, 1, (-2.0, 4.0))
            + spawn("weapons", 1, 0, (0.5, 4.0)) + spawn("weapons", 0, 2, (2.0, 4.0)))


def battle():
    # Battle is on from the start; off and on again, then a fight.
    return [wait(4.0), tap(BATTLE), wait(1.0), tap(BATTLE), wait(8.0)]


def props():
    return props_groups(True, props_open[1]) + spawn("props", 0, 0, (-1.0, 3.0), (1.0, 3.0), grouped=True) + spawn("props", 1, 0, (3.0, 3.0), grouped=True) \
        + spawn("props", 0, 1, (-4.5, 3.0), grouped=True) + spawn("props", 1, 1, (-3.0, 4.5), grouped=True)


def handle():
    # A crate dragged across, a character lifted and let go; ropes (one finished, one left waiting and
    # cleared by leaving rope mode), a nail, and deletions.
    return ([wait(1.5), drag((-1.0, 1.0), (-0.5, 5.0), 0.6), wait(0.5), drag((0.5, 2.6), (1.5, 5.5), 0.8), wait(1.0)]
            + toggle(ROPE, (1.0, 1.0), (3.0, 1.0))
            + toggle(ROPE, (-4.5, 0.8))
            + toggle(NAIL, (-0.5, 1.0))
            + [wait(1.0)]
            + toggle(DELETE, (3.0, 1.0), (-4.5, 0.8), settle=1.0))


def key(name):
    return {"key": name}


def time_and_history():
    # The world menu's keys: paused, three single steps, resumed; slow motion through 1/2 and 1/4
    # back to full speed; the last two actions taken back and one done again.
    return ([key("Space"), wait(0.5), key("Period"), key("Period"), key("Period"), wait(0.3), key("Space"),
             wait(0.5), key("S"), wait(1.0), key("S"), wait(1.0), key("S"), wait(0.5)]
            + [key("Control+Z"), wait(0.5), key("Control+Z"), wait(0.5), key("Control+Y"), wait(1.0)])


def explode():
    # A grenade among the crates, a box of dynamite by the characters, a mine under a crate, a missile.
    return (spawn("explosives", 0, 0, (1.0, 3.5)) + [wait(3.0)]
            + spawn("explosives", 1, 2, (-2.5, 3.0)) + [wait(3.0)]
            + spawn("explosives", 1, 0, (4.0, 1.0)) + [wait(1.0)]
            + spawn("explosives", 0, 1, (-1.0, 6.0)) + [wait(4.0)])


def atomic():
    # The atomic bomb, a rewarded item, over whatever is left.
    return spawn("explosives", 1, 1) + [wait(0.5), at(1.5, 6.0), wait(4.0)]


def blocks():
    return spawn("blocks", 0, 0, (-2.5, 0.6), (-1.5, 0.6), (-2.5, 1.6), grouped=True) \
        + spawn("blocks", 0, 1, (1.5, 0.6), (2.5, 0.6), grouped=True)


def dress():
    # A fresh player, a helmet and a knight's helmet dropped on it, sunglasses.
    return (spawn("characters", 0, 0, (3.0, 1.6)) + [wait(2.0)]
            + spawn("clothing", 0, 0, (3.0, 4.0), grouped=True) + [wait(1.0)]
            + spawn("clothing", 0, 1, (3.0, 4.0), grouped=True) + [wait(1.0)]
            + spawn("clothing", 1, 1, (3.0, 4.0), grouped=True) + [wait(1.5)])


def fuse():
    # On the untouched first map: three things cleared from the chamber's place, the fusion chamber,
    # a barrel and a pistol dropped into it, and its switch; then the formula book opened and closed.
    return (toggle(DELETE, (1.1, 1.0), (2.35, 1.0), (-2.4, 0.3), settle=0.2)
            + machine(0, 0) + [at(0.3, 2.2), wait(2.0)]
            + props_groups(True, False) + [tap([COL[1], GROUP_ROW[0]]), wait(0.2), at(-0.35, 2.1), wait(0.3)]
            + spawn("weapons", 0, 0, (0.3, 2.3)) + [wait(1.5)]
            + [at(1.4, 1.6), wait(3.0), tap(FUSION_BOOK), wait(1.0), tap(BOOK_CLOSE), wait(0.6)])


def dance():
    # A music box: everyone dances until it is deleted.
    return machine(0, 1) + [at(8.3, 5.8), wait(6.0)] + toggle(DELETE, (8.3, 5.8), settle=1.0)


def save_and_reset():
    return [tap(MAPS), wait(0.8), tap(PANEL_SAVE), wait(1.0), tap(PANEL_CLOSE), wait(0.6),
            tap(RESET), wait(1.5)]


def switch(button):
    return [tap(MAPS), wait(0.8), tap(button), wait(1.5), tap(PANEL_CLOSE), wait(1.0)]


def round_of_play(map_button):
    return (characters() + weapons() + battle() + props() + handle() + time_and_history() + explode()
            + blocks() + dress()
            + dance() + save_and_reset() + switch(map_button))


def scenario():
    props_open[:] = [True, True]
    steps = [wait(3.0), {"call": "CheckWorld", "arg": "every second"}]
    steps += fuse() + round_of_play(ENTER_MAP1) + atomic()
    steps += round_of_play(UNLOCK_MAP2)
    steps += round_of_play(MY_MAP) + atomic()
    steps += [wait(2.0), {"call": "CheckWorld"}]
    return {"scene": "Startup", "size": [WIDTH, HEIGHT], "seed": 7, "frameTime": FRAME_SECONDS, "steps": steps}
