#!/usr/bin/env python3
"""Writes the clothing templates (content/templates/Clothing) and the three mode props (gun rack,
music box, zombie box in content/templates/Props).

Every garment is drawn on the canvas of the body part it is worn on, with that part's pivot (see
the sprites README), so it sits on the part at offset (0, 0) and needs no offsets of its own. Loose,
a garment is a light physical prop; worn, its drawing order inside the character puts it just over
the part it covers (wings and jetpack behind the body). Run from the repository root:

    python3 tools/templates/make_clothing.py
"""

from template_files import write

# Drawing order inside a character, per slot (the parts are LeftHand -3, LeftLeg -2, RightLeg -1,
# Body 0, Head 1, RightHand 3): a child with its part's order draws right over it.
ORDER = {"Head": 1, "Body": 0, "LegL": -2, "LegR": -1, "ArmL": -3, "ArmR": 3}
BEHIND_BODY = -4
SPARKLE_ORDER = 5

# Where each slot's part sits in a standing character (from the torso centre), for suit layouts.
PART_POSITION = {"Body": [0, 0], "Head": [0, 0.6], "ArmL": [-0.19, 0.28], "ArmR": [0.19, 0.28],
                 "LegL": [-0.09, -0.29], "LegR": [0.09, -0.29]}
# Hinge anchor of each part towards the body piece, in its own frame.
PART_ANCHOR = {"Head": [0, -0.24], "ArmL": [0, 0], "ArmR": [0, 0], "LegL": [0, 0], "LegR": [0, 0]}

# Sprite canvas (px) and pivot (fractions, y up) of each garment drawing.
SPRITES = {
    "clothing_helmet": ((72, 48), (0.5, 0.021)), "clothing_crown": ((72, 62), (0.5, 0.097)),
    "clothing_sunglasses": ((72, 32), (0.5, 0.625)), "clothing_armor_vest": ((58, 66), (0.5, 0.364)),
    "clothing_jetpack": ((86, 74), (0.5, 0.459)),
    "clothing_knight_helmet": ((80, 80), (0.5, 0.5)), "clothing_top_hat": ((80, 100), (0.5, 0.4)),
    "clothing_cowboy_hat": ((96, 90), (0.5, 0.267)), "clothing_space_helmet": ((80, 80), (0.5, 0.5)),
    "clothing_zombie_mask": ((80, 80), (0.5, 0.5)),
    "clothing_knight_armor": ((52, 88), (0.5, 0.5)), "clothing_space_suit": ((52, 88), (0.5, 0.5)),
    "clothing_zombie_shirt": ((52, 88), (0.5, 0.5)),
    "clothing_jeans": ((28, 80), (0.5, 0.838)), "clothing_knight_greave": ((28, 80), (0.5, 0.838)),
    "clothing_space_leg": ((28, 80), (0.5, 0.838)), "clothing_zombie_pants": ((28, 80), (0.5, 0.838)),
    "clothing_boot": ((28, 80), (0.5, 0.838)), "clothing_sneaker": ((28, 80), (0.5, 0.838)),
    "clothing_knight_arm": ((26, 76), (0.5, 0.842)), "clothing_space_arm": ((26, 76), (0.5, 0.842)),
    "clothing_zombie_sleeve": ((26, 76), (0.5, 0.842)),
    "clothing_sparkle": ((90, 90), (0.5, 0.5)), "clothing_wings": ((150, 100), (0.5, 0.44)),
}


def collider(sprite, trim=8):
    """A box over the drawing (less its outline), centred on the canvas."""
    (w, h), (px, py) = SPRITES[sprite]
    return {"type": "BoxCollider2D", "size": [round(max(w - trim, 10) / 100, 3), round(max(h - trim, 10) / 100, 3)],
            "offset": [round((0.5 - px) * w / 100, 3), round((0.5 - py) * h / 100, 3)], "friction": 0.6}


def info(item_id):
    return {"type": "ItemInfo", "category": "Clothing", "itemId": item_id}


def piece_components(sprite, slot, reduction, mass, kind="Clothing", extra=None, order=None):
    comp = {"type": kind, "slot": slot, "damageReduction": reduction}
    comp.update(extra or {})
    return [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Ragdoll",
             "sortingOrder": ORDER[slot] if order is None else order},
            {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.5},
            collider(sprite), comp, {"type": "DraggableItem"}]


def garment(name, item_id, sprite, slot, reduction=0.2, mass=0.4):
    return {"name": name, "layer": "Props",
            "components": [info(item_id)] + piece_components(sprite, slot, reduction, mass)}


def flame():
    return {"name": "Flame", "layer": "FX", "position": [0, -0.42], "rotation": [0, 0, 180],
            "components": [{"type": "ParticleSystem", "loop": True, "playOnAwake": False, "rateOverTime": 40,
                            "startLifetime": {"min": 0.2, "max": 0.35}, "startSpeed": {"min": 2, "max": 3.5},
                            "startSize": {"min": 0.12, "max": 0.22}, "coneAngle": 12, "radius": 0.12,
                            "simulationSpace": "World", "sprite": "fx_particle",
                            "startColor": {"min": "#FFE066", "max": "#FF8A30"},
                            "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"},
                                                  {"time": 0.6, "color": "#D63C28CC"},
                                                  {"time": 1, "color": "#4A4A5200"}],
                            "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}],
                            "sortingLayerName": "Ragdoll", "sortingOrder": BEHIND_BODY - 1}]}


def jetpack(item_id):
    comps = piece_components("clothing_jetpack", "Body", 0.1, 0.8, "Jetpack",
                             {"jetpackEffect": "Flame", "pulseForce": 40, "horizontalSway": 6}, BEHIND_BODY)
    return {"name": "Jetpack", "layer": "Props", "components": [info(item_id)] + comps, "children": [flame()]}


def wing_side(name, x, mirrored):
    return {"name": name, "layer": "Props", "position": [x, 0.18], "scale": [-1.4 if mirrored else 1.4, 1.4, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "clothing_wing", "sortingLayerName": "Ragdoll",
                            "sortingOrder": BEHIND_BODY}]}


def wings(item_id):
    comps = piece_components("clothing_wings", "Body", 0.1, 0.3, "Wing",
                             {"leftWing": "LeftWing", "rightWing": "RightWing"}, BEHIND_BODY)
    comps.pop(0)  # the two wing drawings are children: they flap
    return {"name": "Wings", "layer": "Props", "components": [info(item_id)] + comps,
            "children": [wing_side("LeftWing", -0.06, True), wing_side("RightWing", 0.06, False)]}


def twinkle():
    return {"name": "Twinkle", "layer": "FX",
            "components": [{"type": "ParticleSystem", "loop": True, "rateOverTime": 5, "shape": "Circle",
                            "radius": 0.35, "randomDirection": True,
                            "startLifetime": {"min": 0.5, "max": 0.9}, "startSpeed": {"min": 0.1, "max": 0.3},
                            "startSize": {"min": 0.1, "max": 0.2}, "startRotation": {"min": 0, "max": 90},
                            "sprite": "fx_star", "startColor": {"min": "#FFE066", "max": "#FFFFFF"},
                            "colorOverLifetime": [{"time": 0, "color": "#FFFFFF00"},
                                                  {"time": 0.3, "color": "#FFFFFFFF"},
                                                  {"time": 1, "color": "#FFFFFF00"}],
                            "sortingLayerName": "Ragdoll", "sortingOrder": SPARKLE_ORDER + 1}]}


def sparkle(name, item_id, slot):
    comps = [{"type": "SpriteRenderer", "sprite": "clothing_sparkle", "sortingLayerName": "Ragdoll",
              "sortingOrder": SPARKLE_ORDER},
             {"type": "Rigidbody2D", "mass": 0.1, "angularDrag": 0.5, "gravityScale": 0.3},
             {"type": "CircleCollider2D", "radius": 0.3},
             {"type": "Sparkle", "slot": slot}, {"type": "DraggableItem"}]
    return {"name": name, "layer": "Props", "components": [info(item_id)] + comps, "children": [twinkle()]}


def suit(name, item_id, pieces, fake=False, reduction=0.3):
    """pieces: slot -> sprite. A standing, empty figure: every piece hinged to the first one."""
    slots = list(pieces)
    hub = "Body" if "Body" in pieces else slots[0]
    children = []
    for slot in slots:
        node = {"name": slot, "layer": "Props", "position": PART_POSITION[slot],
                "components": piece_components(pieces[slot], slot, reduction, 0.4)}
        if slot != hub:
            node["components"].append({"type": "HingeJoint2D", "connectedBody": hub,
                                       "anchor": PART_ANCHOR.get(slot, [0, 0]), "useLimits": True,
                                       "limits": {"min": -30, "max": 30}})
        children.append(node)
    return {"name": name, "layer": "Props", "components": [info(item_id), {"type": "Suit", "isFake": fake}],
            "children": children}


def pair(name, item_id, sprite, reduction=0.15, slots=("LegL", "LegR")):
    """A pair for both legs (or both arms), worn together."""
    node = suit(name, item_id, {slots[0]: sprite, slots[1]: sprite}, reduction=reduction)
    for child in node["children"]:
        child["position"] = [PART_POSITION[child["name"]][0] * 2, 0]
    return node


KNIGHT = {"Head": "clothing_knight_helmet", "Body": "clothing_knight_armor", "ArmL": "clothing_knight_arm",
          "ArmR": "clothing_knight_arm", "LegL": "clothing_knight_greave", "LegR": "clothing_knight_greave"}
SPACE = {"Head": "clothing_space_helmet", "Body": "clothing_space_suit", "ArmL": "clothing_space_arm",
         "ArmR": "clothing_space_arm", "LegL": "clothing_space_leg", "LegR": "clothing_space_leg"}
ZOMBIE = {"Head": "clothing_zombie_mask", "Body": "clothing_zombie_shirt", "ArmL": "clothing_zombie_sleeve",
          "ArmR": "clothing_zombie_sleeve", "LegL": "clothing_zombie_pants", "LegR": "clothing_zombie_pants"}

CLOTHING = {
    "Helmet": garment("Helmet", 6001, "clothing_helmet", "Head", 0.3),
    "Crown": garment("Crown", 6002, "clothing_crown", "Head", 0.1),
    "Sunglasses": garment("Sunglasses", 6003, "clothing_sunglasses", "Head", 0.05, 0.1),
    "KnightHelmet": garment("KnightHelmet", 6004, "clothing_knight_helmet", "Head", 0.4, 0.6),
    "TopHat": garment("TopHat", 6005, "clothing_top_hat", "Head", 0.1),
    "CowboyHat": garment("CowboyHat", 6006, "clothing_cowboy_hat", "Head", 0.1),
    "ArmorVest": garment("ArmorVest", 6101, "clothing_armor_vest", "Body", 0.4, 0.8),
    "Jetpack": jetpack(6102),
    "Wings": wings(6103),
    "KnightArmor": garment("KnightArmor", 6104, "clothing_knight_armor", "Body", 0.5, 1.0),
    "Jeans": pair("Jeans", 6201, "clothing_jeans"),
    "Boots": pair("Boots", 6202, "clothing_boot", 0.2),
    "Sneakers": pair("Sneakers", 6203, "clothing_sneaker", 0.1),
    "KnightGreaves": pair("KnightGreaves", 6204, "clothing_knight_greave", 0.4),
    "KnightVambraces": pair("KnightVambraces", 6205, "clothing_knight_arm", 0.4, ("ArmL", "ArmR")),
    "Sparkle": sparkle("Sparkle", 6301, "Head"),
    "BodySparkle": sparkle("BodySparkle", 6302, "Body"),
    "KnightSuit": suit("KnightSuit", 6401, KNIGHT, reduction=0.4),
    "SpaceSuit": suit("SpaceSuit", 6402, SPACE, reduction=0.3),
    "ZombieDisguise": suit("ZombieDisguise", 6403, ZOMBIE, fake=True, reduction=0.1),
}


# ---- the mode props

def prop_info(item_id):
    return {"type": "ItemInfo", "category": "Prop", "itemId": item_id, "isSaveable": True}


def point(name, pos):
    return {"name": name, "layer": "Props", "position": pos}


GUN_RACK = {"name": "GunRack", "layer": "Props",
            "components": [prop_info(4202), {"type": "SpriteRenderer", "sprite": "prop_gun_rack"},
                           {"type": "Rigidbody2D", "mass": 6, "linearDrag": 1, "angularDrag": 1},
                           {"type": "BoxCollider2D", "size": [2.84, 2.24], "offset": [0, -0.06], "friction": 0.6},
                           # The weapon's grip hangs at the middle of the board, in front of it.
                           {"type": "HingeJoint2D", "enabled": False, "anchor": [0, 0.1]},
                           {"type": "GunRack", "joint": "."}, {"type": "DraggableItem"}]}

NOTES = {"name": "Notes", "layer": "FX", "position": [0, 0.45],
         "components": [{"type": "ParticleSystem", "loop": True, "playOnAwake": False, "rateOverTime": 3,
                         "shape": "Cone", "coneAngle": 30, "radius": 0.2,
                         "startLifetime": {"min": 1.2, "max": 1.8}, "startSpeed": {"min": 0.6, "max": 1.0},
                         "startSize": {"min": 0.3, "max": 0.42}, "startRotation": {"min": -20, "max": 20},
                         "simulationSpace": "World", "sprite": "fx_note",
                         "startColor": {"min": "#FF9F1C", "max": "#7A5CC7"},
                         "colorOverLifetime": [{"time": 0, "color": "#FFFFFF00"}, {"time": 0.15, "color": "#FFFFFFFF"},
                                               {"time": 1, "color": "#FFFFFF00"}],
                         "sortingOrder": 20}]}

# The music loop is 120 beats a minute with a kick on every beat (tools/sfx/music/uwufunk.py).
MUSIC_BOX = {"name": "MusicBox", "layer": "Props",
             "components": [prop_info(4203), {"type": "SpriteRenderer", "sprite": "prop_music_box"},
                            {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.5},
                            {"type": "BoxCollider2D", "size": [0.86, 0.68], "offset": [0, -0.01], "friction": 0.6},
                            {"type": "AudioSource", "playOnAwake": False, "loop": True, "group": "Music"},
                            {"type": "BeatDetector", "bpm": 120},
                            {"type": "MusicBox", "audioSource": ".", "musicEffect": "Notes", "bpm": 120},
                            {"type": "DraggableItem"}],
             "children": [NOTES]}


def door(name, x, mirrored):
    # Hinged on the crate's edge, swinging open outwards; it touches nothing (layer Air).
    return {"name": name, "layer": "Air", "position": [x, 0], "scale": [-1 if mirrored else 1, 1, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "prop_zombie_box_door", "sortingOrder": 1},
                           {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                           {"type": "BoxCollider2D", "size": [0.88, 0.96], "offset": [0.44, 0]}]}


ZOMBIE_BOX = {"name": "ZombieBox", "layer": "Props",
              "components": [prop_info(4204), {"type": "SpriteRenderer", "sprite": "prop_zombie_box"},
                             {"type": "Rigidbody2D", "mass": 4, "angularDrag": 0.5},
                             {"type": "BoxCollider2D", "size": [0.98, 0.98], "friction": 0.7},
                             {"type": "AudioSource", "playOnAwake": False, "group": "Effects"},
                             {"type": "ZombieBox", "audioSource": ".", "doorRight": "DoorRight",
                              "doorLeft": "DoorLeft", "zombieSpawnPointRight": "SpawnRight",
                              "zombieSpawnPointLeft": "SpawnLeft", "zombieTargetPointRight": "TargetRight",
                              "zombieTargetPointLeft": "TargetLeft"},
                             {"type": "DraggableItem"}],
              "children": [door("DoorRight", 0.5, False), door("DoorLeft", -0.5, True),
                           point("SpawnRight", [1.0, 0.3]), point("SpawnLeft", [-1.0, 0.3]),
                           point("TargetRight", [3.0, 0.3]), point("TargetLeft", [-3.0, 0.3])]}

PROPS = {"GunRack": GUN_RACK, "MusicBox": MUSIC_BOX, "ZombieBox": ZOMBIE_BOX}


def main():
    for name, node in CLOTHING.items():
        write("Clothing/" + name, node)
    for name, node in PROPS.items():
        write("Props/" + name, node)


if __name__ == "__main__":
    main()
