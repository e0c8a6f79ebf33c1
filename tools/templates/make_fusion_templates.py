#!/usr/bin/env python3
"""Writes the fusion chamber's templates: the machine (content/templates/Props/FusionChamber.json),
the formula panel (UI/FusionPanel.json), its formula slot (UI/Fusion/FusionSlot.json) and a
material row (UI/Fusion/MaterialRow.json). Run from the repository root after changing a layout:

    python3 tools/templates/make_fusion_templates.py

The machine (world units around its root, y up): a base 3 wide, a glass chamber between two walls
on the left (inner space x -1.3..0.5, y -1.1..1.0) closed by a cover hinged at its top-left
corner, a control column on the right with the switch on top and an output spout on its right
face, where results appear. Its art sits on a child of its own, so that shaking it never moves a
collider.
"""

from template_files import write

INK = "#1E1E28"
SOFT_INK = "#5E6673"
CARD = "#EEF1F6"

CARD_W, CARD_H = 316, 400  # one formula slot
MAX_REQUIREMENTS = 4  # placeholders in the locked and secret views
ZOMBIE_ID = 1103  # the catalogue item whose icon stands for "any zombie" in a material row


# --- the machine --------------------------------------------------------------------------------

def box(name, offset, size, trigger=False, extra=None, position=(0, 0)):
    comps = [{"type": "BoxCollider2D", "offset": list(offset), "size": list(size), "friction": 0.6}]
    if trigger:
        comps[0]["isTrigger"] = True
        del comps[0]["friction"]
    comps += extra or []
    return {"name": name, "layer": "Props", "position": list(position), "components": comps}


def animation(name, frames, rate):
    return {"name": name, "frames": ["prop_fusion_chamber_" + f for f in frames], "frameRate": rate}


def chamber():
    output = ["busy", "output_1", "output_2", "output_3", "output_4", "output_3", "output_2", "output_1",
              "output_2", "output_3", "output_4", "output_3", "output_2", "output_1", "busy", "wait", "ready"]
    art = {"name": "Art", "layer": "Props", "components": [{
        "type": "SkeletonAnimation",
        "setupSprite": "prop_fusion_chamber_busy",
        "startingAnimation": "",
        "sortingOrder": 0,
        "animations": [
            animation("open", ["busy", "wait", "ready"], 3),
            animation("close", ["ready", "wait", "busy"], 6),
            animation("output", output, 8),
        ],
    }]}
    cover = {"name": "Cover", "layer": "Props", "position": [-1.5, 1.1], "components": [
        {"type": "BoxCollider2D", "offset": [1.11, 0], "size": [2.22, 0.2], "friction": 0.6},
        {"type": "SpriteRenderer", "sprite": "prop_fusion_chamber_cover", "sortingOrder": 2},
    ]}
    switch = {"name": "Switch", "layer": "Props", "position": [1.1, -0.2], "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "offset": [0, 0.3], "size": [0.7, 0.6]},
        {"type": "FusionModuleSwitchState", "pressTarget": "Switch/Button"},
    ], "children": [{"name": "Button", "layer": "Props", "components": [
        {"type": "SpriteRenderer", "sprite": "prop_fusion_chamber_switch", "sortingOrder": 1}]}]}
    return {
        "name": "FusionChamber",
        "layer": "Props",
        "components": [
            {"type": "ItemInfo", "category": "Prop", "itemId": 4201, "isSaveable": True},
            {"type": "SortingGroup"},
            {"type": "Rigidbody2D", "mass": 30.0, "angularDrag": 2.0, "freezeRotation": True},
            {"type": "DraggableItem"},
            {"type": "FusionModuleManager", "coverCollider": "Cover", "checkAreaCollider": "CheckArea",
             "skeletalAnimation": "Art", "shakeTarget": "Art", "resultEffect": "Effects/Generate"},
        ],
        "children": [
            art,
            box("Base", (0, -1.3), (3.0, 0.4)),
            box("WallLeft", (-1.4, -0.05), (0.2, 2.1)),
            box("WallRight", (0.6, -0.05), (0.2, 2.1)),
            box("Column", (1.1, -0.65), (0.8, 0.9)),
            box("Spout", (1.61, -0.4), (0.22, 0.32)),
            box("Inner", (-0.4, -0.05), (1.76, 2.06), trigger=True, extra=[{"type": "FusionChamberInner"}]),
            cover,
            switch,
            box("CheckArea", (0, 0), (0.3, 0.3), trigger=True, position=(2.05, -0.4)),
        ],
    }


# --- interface helpers --------------------------------------------------------------------------

def rt(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def top(y, height, width=0, x=0):
    """A strip hanging from the top edge (full width less `width` when width <= 0)."""
    if width <= 0:
        return rt((0, 1), (1, 1), (0.5, 1), (x, -y), (width, height))
    return rt((0.5, 1), (0.5, 1), (0.5, 1), (x, -y), (width, height))


def centred(y, width, height):
    """A box hanging from the top edge by its top at y, with a centre pivot (so that an icon kept
    to its aspect sits in the middle of it)."""
    return rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -y - height / 2), (width, height))


def image(color="#FFFFFF", sprite=None, sliced=False, raycast=False, aspect=False, ppu=None):
    c = {"type": "UIImage", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    if ppu:
        c["pixelsPerUnitMultiplier"] = ppu
    return c


def text(value, size, color=INK, align="MiddleCenter", wrap=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow",
            "raycastTarget": False}


def node(name, *components, children=None, active=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def button(name, transform, sprite, label=None, icon=None, ppu=1.4, font=30):
    children = []
    if icon:
        children.append(node("Icon", rt((0, 0.5), (0, 0.5), (0, 0.5), (18, 2), (48, 48)),
                             image(sprite=icon, aspect=True)))
    if label:
        children.append(node("Label", rt((0, 0), (1, 1), (0.5, 0.5), (24 if icon else 0, 3), (-48 if icon else 0, -6)),
                             text(label, font)))
    return node(name, transform, image(sprite=sprite, sliced=True, raycast=True, ppu=ppu),
                {"type": "Button", "transition": "ColorTint",
                 "colors": {"pressedColor": "#D9D9D9", "highlightedColor": "#F4F4F4"}},
                {"type": "ScaleAnimation", "pressedScale": 1.08, "duration": 0.1},
                children=children)


# --- the panel ----------------------------------------------------------------------------------

def panel():
    window = node(
        "Window",
        rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (1760, 1000)),
        image(sprite="ui_panel", sliced=True, raycast=True, ppu=0.8),
        children=[
            node("Title", top(14, 80), text("融合配方", 46)),
            node("Counter", rt((0, 1), (0, 1), (0, 1), (40, -24), (300, 72)),
                 image(sprite="ui_button", sliced=True, ppu=1.4),
                 children=[
                     node("Icon", rt((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (52, 52)),
                          image(sprite="ui_fusion", aspect=True)),
                     node("Caption", rt((0, 0), (1, 1), (0, 0.5), (76, 2), (-190, 0)),
                          text("已解锁", 28, align="MiddleLeft")),
                     node("Count", rt((1, 0), (1, 1), (1, 0.5), (-18, 2), (110, 0)),
                          text("0/0", 34, align="MiddleRight")),
                 ]),
            node("Close", rt((1, 1), (1, 1), (1, 1), (-20, -20), (96, 96)),
                 image(sprite="ui_panel", sliced=True, raycast=True, ppu=1.4),
                 {"type": "Button", "transition": "ColorTint",
                  "colors": {"pressedColor": "#D9D9D9", "highlightedColor": "#F4F4F4"}},
                 {"type": "ScaleAnimation", "pressedScale": 1.1, "duration": 0.1},
                 children=[node("Icon", stretch(18), image(sprite="ui_close", aspect=True))]),
            node("List", rt((0, 0), (1, 1), (0.5, 0.5), (0, -56), (-64, -160)),
                 {"type": "ScrollRect", "content": "Window/List/Viewport/Content", "viewport": "Window/List/Viewport",
                  "horizontal": False, "movementType": "Elastic"},
                 children=[node("Viewport", stretch(), image("#FFFFFF00", raycast=True), {"type": "RectMask2D"},
                                children=[node("Content", rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 400)),
                                               {"type": "GridLayoutGroup", "cellSize": [CARD_W, CARD_H], "spacing": [18, 24],
                                                "padding": {"left": 8, "right": 8, "top": 8, "bottom": 24},
                                                "constraint": "FixedColumnCount", "constraintCount": 5,
                                                "childAlignment": "UpperCenter"},
                                               {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})])]),
        ])
    return {
        "name": "FusionPanel",
        "components": [
            stretch(),
            {"type": "CanvasGroup"},
            {"type": "FusionPanel", "mask": "Mask", "content": "Window", "closeButton": "Window/Close",
             "slotPrefab": "UI/Fusion/FusionSlot", "slotRoot": "Window/List/Viewport/Content",
             "unlockCountText": "Window/Counter/Count"},
        ],
        "children": [node("Mask", stretch(), image("#00000080", raycast=True)), window],
        "active": False,
    }


def placeholders(name, y):
    slots = [node("Placeholder%d" % (i + 1), rt((0, 0), (0, 0), (0.5, 0.5), (0, 0), (60, 60)),
                  image(sprite="ui_fusion_placeholder", aspect=True),
                  {"type": "LayoutElement", "preferredWidth": 60, "preferredHeight": 60}, active=False)
             for i in range(MAX_REQUIREMENTS)]
    return node(name, top(y, 60, -32),
                {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False,
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
                children=slots)


def result_block(suffix, lock_badge):
    """Badge, icon, name and description of the result (the unlocked and the locked views)."""
    icon_children = []
    if lock_badge:
        icon_children.append(node("Lock", rt((1, 0), (1, 0), (1, 0), (10, -4), (50, 50)),
                                  image(sprite="ui_lock", aspect=True)))
    return [
        node("Icon" + suffix, centred(16, 130, 130), image(aspect=True), children=icon_children),
        node("Badge" + suffix, rt((0, 1), (0, 1), (0, 1), (12, -12), (56, 56)), image(aspect=True)),
        node("Name" + suffix, top(150, 40, -24), text("", 30)),
        node("Intro" + suffix, top(192, 56, -32), text("", 21, SOFT_INK, "UpperCenter", wrap=True)),
    ]


def slot():
    unlocked = node("Unlocked", stretch(), children=result_block("", False) + [
        node("Materials", top(254, 110, -16),
             {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
              "childControlWidth": False, "childControlHeight": False,
              "childForceExpandWidth": False, "childForceExpandHeight": False}),
    ])
    locked = node("Locked", stretch(), children=result_block("Locked", True) + [
        placeholders("Placeholders", 254),
        button("Unlock", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (220, 66)), "ui_button", "解锁", "ui_video_badge"),
    ], active=False)
    secret = node("Secret", stretch(), children=[
        node("Icon", centred(16, 130, 130), image(sprite="ui_fusion_secret", aspect=True)),
        node("Name", top(150, 40, -24), text("隐藏配方", 30)),
        node("Intro", top(192, 56, -32), text("", 21, SOFT_INK, "UpperCenter", wrap=True)),
        placeholders("Placeholders", 254),
    ], active=False)
    return {
        "name": "FusionSlot",
        "components": [
            rt((0, 1), (0, 1), (0.5, 0.5), (0, 0), (CARD_W, CARD_H)),
            image(CARD, sprite="ui_panel", sliced=True, ppu=1.4),
            {"type": "FusionShowItem",
             "unlockedNode": "Unlocked", "lockedNode": "Locked", "secretNode": "Secret",
             "itemsTypeSprite": ["ui_category_characters", "ui_category_weapons", "ui_category_clothing",
                                 "ui_category_props"],
             "itemPrefab": "UI/Fusion/MaterialRow", "anyZombieIconId": ZOMBIE_ID,
             "targetItemIcon": "Unlocked/Icon", "targetItemName": "Unlocked/Name",
             "targetItemCategoryIcon": "Unlocked/Badge", "needMaterialRoot": "Unlocked/Materials",
             "targetItemIntro": "Unlocked/Intro",
             "targetItemIconLocked": "Locked/IconLocked", "targetItemCategoryIconLocked": "Locked/BadgeLocked",
             "needMaterialRootLocked": "Locked/Placeholders", "targetItemNameLocked": "Locked/NameLocked",
             "targetItemIntroLocked": "Locked/IntroLocked", "unlockButton": "Locked/Unlock",
             "needMaterialRootSecret": "Secret/Placeholders", "targetItemIntroSecret": "Secret/Intro"},
        ],
        "children": [unlocked, locked, secret],
    }


def material_row():
    return {
        "name": "MaterialRow",
        "components": [
            rt((0, 0), (0, 0), (0.5, 0.5), (0, 0), (112, 110)),
            {"type": "LayoutElement", "preferredWidth": 112, "preferredHeight": 110},
            {"type": "NeedMaterialItem", "targetItemSprite": "Icon", "targetItemName": "Name",
             "countText": "Count"},
        ],
        "children": [
            node("Frame", top(0, 76, 76), image("#FFFFFF", sprite="ui_panel", sliced=True, ppu=2.4)),
            node("Icon", centred(6, 64, 64), image(aspect=True)),
            node("Count", rt((0.5, 1), (0.5, 1), (0, 0.5), (42, -58), (32, 34)), text("", 30, "#D63C28", "MiddleLeft")),
            node("Name", top(80, 30, -4), text("", 20, SOFT_INK)),
        ],
    }


def main():
    write("Props/FusionChamber", chamber())
    write("UI/FusionPanel", panel())
    write("UI/Fusion/FusionSlot", slot())
    write("UI/Fusion/MaterialRow", material_row())


if __name__ == "__main__":
    main()
