#!/usr/bin/env python3
"""Writes the templates of explosives, potions, breakable props and ore, their effects and debris:
content/templates/Explosives, Effects (blasts, smoke, splashes, puffs), Debris, Craft, and the
damage parts of Props/Crate, Props/Barrel and Blocks/Ore (their other components stay as they are).
Run from the repository root after changing a value here:

    python3 tools/templates/make_explosives.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import make_templates  # noqa: E402  (the character rig, for the self-destruct box's carrier)

from template_files import read, write  # noqa: E402
FX_ORDER = 30000  # effects draw over the characters
BLAST = {"Fire": "#FFE066", "Orange": "#FF8A30", "Red": "#D63C28", "Smoke": "#4A4A52"}


def fade(color, hold=0.0):
    keys = [{"time": 0, "color": color + "FF"}]
    if hold:
        keys.append({"time": hold, "color": color + "FF"})
    keys.append({"time": 1, "color": color + "00"})
    return keys


def particles(sprite, count, life, speed, size, grow=(1, 1), color="#FFFFFF", hold=0.0, gravity=0.0, drag=0.0,
              spin=0, radius=0.1, order=FX_ORDER, shape="Circle", start_color=None, loop=False, rate=0,
              play=True, duration=0.5, turn=True):
    ps = {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": play,
          "startLifetime": {"min": life[0], "max": life[1]}, "startSpeed": {"min": speed[0], "max": speed[1]},
          "startSize": {"min": size[0], "max": size[1]}, "startRotation": {"min": 0, "max": 360 if turn else 0},
          "gravityModifier": gravity, "drag": drag, "simulationSpace": "World", "rateOverTime": rate,
          "bursts": [{"time": 0, "minCount": count, "maxCount": count, "cycles": 1, "interval": 0.01}] if count else [],
          "shape": shape, "radius": radius, "colorOverLifetime": fade(color, hold),
          "sizeOverLifetime": [{"time": 0, "value": grow[0]}, {"time": 1, "value": grow[1]}],
          "sprite": sprite, "sortingLayerName": "Ragdoll", "sortingOrder": order}
    if spin:
        ps["angularVelocity"] = {"min": -spin, "max": spin}
    if start_color:
        ps["startColor"] = {"min": start_color[0], "max": start_color[1]}
    return ps


def effect(name, main, children):
    """A pooled effect: the main system on the root, the others on children; gone when all are done."""
    return {"name": name, "layer": "FX", "components": [main, {"type": "ParticleSystemAutoReturn"}],
            "children": [{"name": n, "layer": "FX", "components": [c]} for n, c in children]}


def blast_effect(name, k):
    """Flash, ring, flying debris and smoke; k scales the whole blast."""
    return effect(name, particles("fx_flash", 1, (0.14, 0.18), (0, 0), (1.6 * k, 1.6 * k), (0.7, 1.3), order=FX_ORDER + 3), [
        ("Ring", particles("fx_ring", 1, (0.3, 0.3), (0, 0), (0.7 * k, 0.7 * k), (1, 4.5), color=BLAST["Fire"],
                           hold=0.4, order=FX_ORDER + 2)),
        ("Fire", particles("fx_puff", int(8 * k) + 4, (0.25, 0.45), (1.5 * k, 3.5 * k), (0.4 * k, 0.7 * k), (1, 1.6),
                           color=BLAST["Fire"], drag=3, order=FX_ORDER + 1, radius=0.2 * k,
                           start_color=("#FFE066FF", "#FF8A30FF"))),
        ("Debris", particles("fx_debris_chip", int(10 * k) + 6, (0.6, 1.1), (4 * k, 8 * k), (0.12, 0.22), (1, 0.8),
                             color="#FFFFFF", hold=0.7, gravity=1.2, spin=720, radius=0.2 * k, order=FX_ORDER + 1)),
        ("Smoke", particles("fx_puff", int(5 * k) + 3, (1.0, 1.6), (0.4 * k, 1.2 * k), (0.5 * k, 0.9 * k), (0.8, 2.2),
                            color="#B4B4BC", hold=0.3, gravity=-0.05, drag=1.5, spin=40, radius=0.3 * k,
                            order=FX_ORDER)),
    ])


def nuclear_effect():
    node = blast_effect("NuclearExplosion", 4.0)
    node["children"].append({"name": "Mushroom", "layer": "FX", "position": [0, 0.2],
                             "components": [particles("fx_mushroom", 1, (2.6, 2.6), (0.6, 0.6), (5, 5), (0.6, 1.15),
                                                      color="#FFFFFF", hold=0.6, order=FX_ORDER + 4, radius=0.01,
                                                      shape="Cone", turn=False)]})
    return node


def splash_effect(name, color):
    return effect(name, particles("fx_drop", 14, (0.4, 0.7), (2.5, 5), (0.14, 0.24), (1, 0.6), color=color, hold=0.5,
                                  gravity=1.0, spin=180, radius=0.15, order=FX_ORDER + 1), [
        ("Splat", particles("fx_splat", 1, (0.5, 0.5), (0, 0), (0.8, 0.8), (0.6, 1.6), color=color,
                            order=FX_ORDER)),
        ("Ring", particles("fx_ring", 1, (0.35, 0.35), (0, 0), (0.5, 0.5), (1, 4.5), color=color,
                           order=FX_ORDER + 2)),
    ])


def touch_effect(name, color):
    return effect(name, particles("fx_star", 6, (0.4, 0.6), (1.2, 2.2), (0.16, 0.24), (1, 0.5), color=color, hold=0.5,
                                  gravity=-0.2, spin=360, radius=0.2, order=FX_ORDER + 1), [])


FART_PUFF = effect("FartPuff", particles("fx_puff", 5, (0.5, 0.8), (0.6, 1.4), (0.3, 0.5), (0.8, 1.8), color="#C9C27A",
                                         hold=0.2, drag=2, spin=90, radius=0.1, order=FX_ORDER), [])

# --- debris ------------------------------------------------------------------------------------


def piece(name, sprite, size, mass, pos=(0, 0), rot=0, collider="Box"):
    col = {"type": "BoxCollider2D", "size": size, "friction": 0.6} if collider == "Box" else \
        {"type": "CircleCollider2D", "radius": size[0] / 2, "friction": 0.6}
    return {"name": name, "layer": "Props", "position": list(pos), "rotation": [0, 0, rot],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5},
                           {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.1}, col]}


CRATE_DEBRIS = {"name": "CrateDebris", "children": [
    piece("PlankTop", "debris_wood_plank", [0.44, 0.1], 0.3, (0, 0.3), 5),
    piece("PlankLow", "debris_wood_plank", [0.44, 0.1], 0.3, (0.05, -0.3), -8),
    piece("PlankSide", "debris_wood_plank", [0.44, 0.1], 0.3, (-0.3, 0), 85),
    piece("ChunkA", "debris_wood_chunk", [0.22, 0.18], 0.2, (0.25, 0.1), 20),
    piece("ChunkB", "debris_wood_chunk", [0.22, 0.18], 0.2, (-0.1, -0.1), -30),
]}
BARREL_DEBRIS = {"name": "BarrelDebris", "children": [
    piece("ShardA", "debris_metal_shard", [0.3, 0.16], 0.4, (-0.15, 0.25), 10),
    piece("ShardB", "debris_metal_shard", [0.3, 0.16], 0.4, (0.15, -0.2), 160),
    piece("ShardC", "debris_metal_shard", [0.3, 0.16], 0.4, (0.2, 0.2), -40),
    piece("BandTop", "debris_barrel_band", [0.4, 0.1], 0.3, (0, 0.35), 0),
    piece("BandLow", "debris_barrel_band", [0.4, 0.1], 0.3, (0, -0.35), 180),
]}
ROCK_CHIP = piece("RockChip", "debris_rock", [0.26, 0.22], 0.3, collider="Circle")
ROCK_CHIP.pop("position")
ROCK_CHIP.pop("rotation")
GLASS = piece("Glass", "debris_glass", [0.18, 0.18], 0.05)

GEM = {"name": "Gem", "layer": "Props", "components": [
    {"type": "ItemInfo", "category": "Prop", "itemId": 0, "isSaveable": False},
    {"type": "SpriteRenderer", "sprite": "craft_gold"},
    {"type": "Rigidbody2D", "mass": 0.2, "angularDrag": 0.2},
    {"type": "PolygonCollider2D", "points": [[0, 0.15], [0.15, 0.05], [0.1, -0.15], [-0.1, -0.15], [-0.15, 0.05]],
     "friction": 0.6, "bounciness": 0.2},
    {"type": "DraggableItem"},
    {"type": "CraftBase", "sprites": ["craft_coal", "craft_gold", "craft_diamond", "craft_ruby"]}]}

# --- explosives --------------------------------------------------------------------------------


def explosive(name, item_id, sprite, mass, collider, kind, fields, children=(), extra=()):
    comps = [{"type": "ItemInfo", "category": "Explosive", "itemId": item_id},
             {"type": "SpriteRenderer", "sprite": sprite},
             {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.1}, collider, {"type": "DraggableItem"}]
    comps += list(extra)
    comps.append(dict({"type": kind}, **fields))
    node = {"name": name, "layer": "Explosive", "components": comps}
    if children:
        node["children"] = list(children)
    return node


BLAST_FX = "Effects/Explosion"
# Forces are impulses at the centre of a blast (falling off to the rim): a crate of mass 2 at the
# centre of a grenade leaves at 15 units/s, a 3-unit-mass torso at 10.

GRENADE = explosive("Grenade", 3001, "explosive_grenade_body", 0.8,
                    {"type": "CircleCollider2D", "radius": 0.17, "friction": 0.6, "bounciness": 0.1}, "Grenade",
                    {"explosionEffect": BLAST_FX, "explosionForce": 30, "explosionRadius": 1.6, "damage": 300,
                     "explosionSound": "sfx/Grenade", "safetyPin": "Pin", "pinSound": "items/PinPull"},
                    children=[{"name": "Pin", "layer": "Props", "position": [0.11, 0.24], "components": [
                        {"type": "SpriteRenderer", "sprite": "explosive_grenade_pin", "sortingOrder": 1},
                        {"type": "Rigidbody2D", "mass": 0.05, "angularDrag": 0.2},
                        {"type": "CircleCollider2D", "radius": 0.05},
                        {"type": "HingeJoint2D", "connectedBody": "."}]}])

LANDMINE = explosive("Landmine", 3002, "explosive_landmine", 1.0,
                     {"type": "BoxCollider2D", "size": [0.58, 0.12], "offset": [0, -0.05], "friction": 0.8},
                     "Landmine",
                     {"explosionEffect": BLAST_FX, "explosionForce": 40, "explosionRadius": 1.8, "damage": 350,
                      "colorPingPong": "Light", "bodyCol": ".", "detectionCol": "Plate"},
                     children=[
                         {"name": "Plate", "layer": "Explosive", "position": [0, 0.04],
                          "components": [{"type": "BoxCollider2D", "size": [0.34, 0.1]}]},
                         {"name": "Light", "layer": "Explosive", "position": [0, 0.1], "scale": [0.12, 0.08, 1],
                          "components": [{"type": "SpriteRenderer", "sprite": "fx_particle", "sortingOrder": 1},
                                         {"type": "ColorPingPong", "colorA": "#D63C28FF", "colorB": "#FFE066FF",
                                          "cycleDuration": 0.5, "playOnEnable": False}]}])

MISSILE = explosive("Missile", 3003, "explosive_missile", 1.0,
                    {"type": "BoxCollider2D", "size": [1.0, 0.26], "friction": 0.4}, "Missile",
                    {"explosionEffect": BLAST_FX, "explosionForce": 40, "explosionRadius": 2.0, "damage": 350,
                     "jetEffect": "Jet", "jetAnimationName": "animation2"},
                    children=[{"name": "Jet", "layer": "FX", "active": False, "position": [-0.52, 0],
                               "components": [{"type": "SkeletonAnimation", "sortingOrder": -1,
                                               "animations": [{"name": "animation2", "frames": ["fx_jet_1", "fx_jet_2"],
                                                               "frameRate": 16}]}]}])
MISSILE["components"][2]["gravityScale"] = 0
MISSILE["components"][2]["collisionDetection"] = "Continuous"

ATOMIC = explosive("AtomicBomb", 3004, "explosive_atomic_bomb", 3.0,
                   {"type": "CapsuleCollider2D", "size": [0.98, 0.54], "direction": "Horizontal", "friction": 0.6},
                   "AtomicBomb", {"explosionEffect": "Effects/NuclearExplosion", "explosionRadius": 6,
                                  "shakeStrength": 0.8, "shakeDuration": 2})

SMOKE = explosive("SmokeGrenade", 3005, "explosive_smoke_grenade", 0.5,
                  {"type": "CapsuleCollider2D", "size": [0.3, 0.44], "offset": [0, -0.03], "friction": 0.6},
                  "SmokeGrenade", {"smokeEffect": "Smoke", "smokeSound": "Hiss", "smokeDuration": 20},
                  children=[
                      {"name": "Smoke", "layer": "FX", "position": [0, 0.2], "components": [
                          particles("fx_smoke", 0, (2.2, 3.2), (0.6, 1.6), (0.5, 0.8), (0.8, 3.2), color="#8A8A94",
                                    hold=0.4, gravity=-0.03, drag=0.6, spin=30, radius=0.1, shape="Cone", loop=True,
                                    rate=14, play=False, duration=1, order=FX_ORDER - 10)]},
                      {"name": "Hiss", "components": [{"type": "AudioSource", "playOnAwake": False, "volume": 0.6}]}])

TNT = explosive("TNT", 3006, "prop_tnt", 2.0,
                {"type": "BoxCollider2D", "size": [0.92, 0.96], "offset": [0, -0.04], "friction": 0.6},
                "ExplosionBox", {"explosionEffect": "Effects/BigExplosion", "explosionForce": 60,
                                 "explosionRadius": 2.4, "damage": 450, "explosionSound": "items/BoxBlast"})

C4 = explosive("C4", 3007, "explosive_c4", 1.0,
               {"type": "BoxCollider2D", "size": [0.54, 0.3], "offset": [0, -0.02], "friction": 0.8},
               "ExplosionBox", {"explosionEffect": BLAST_FX, "explosionForce": 45, "explosionRadius": 2.0,
                                "damage": 380, "explosionSound": "items/BoxBlast"})


def self_destruct_carrier():
    node = make_templates.character("SelfDestructBox", 3008, "enemy_green", "ENEMY", "player_blue", "enemy_green")
    node["components"][0]["category"] = "Explosive"
    body = next(c for c in node["children"] if c["name"] == "Body")
    body.setdefault("children", []).append({
        "name": "SelfDestructBox", "layer": node["layer"], "position": [0, -0.05], "scale": [0.55, 0.55, 1],
        "components": [{"type": "SpriteRenderer", "sprite": "explosive_self_destruct_box",
                        "sortingLayerName": "Ragdoll", "sortingOrder": 2},
                       {"type": "Zibaoxiang", "explosionEffect": BLAST_FX, "explosionForce": 30,
                        "explosionRadius": 1.5, "damage": 300}]})
    return node


# --- potions ---------------------------------------------------------------------------------

POTIONS = [
    # template, id, sprite, kind, colour
    ("BiggerPotion", 3101, "potion_bigger", "Bigger", "#E0533F"),
    ("SmallerPotion", 3102, "potion_smaller", "Smaller", "#3C7DD9"),
    ("HealPotion", 3103, "potion_heal", "Heal", "#FF7FB0"),
    ("ZombiePotion", 3104, "potion_zombie", "Zombie", "#5FAF4A"),
    ("BigHeadPotion", 3105, "potion_big_head", "BigHead", "#F2B632"),
    ("FartPotion", 3106, "potion_fart", "Fangpi", "#9A8A3A"),
]


def potion(name, item_id, sprite, kind, color):
    fields = {"type": "Poision", "poisionType": kind, "explosionEffect": "Effects/Potions/%sSplash" % kind,
              "poisionEffect": "Effects/Potions/%sTouch" % kind}
    if kind == "Fangpi":
        fields["fangpiBurstEffect"] = "Effects/FartPuff"
    return {"name": name, "layer": "Explosive", "components": [
        {"type": "ItemInfo", "category": "Explosive", "itemId": item_id},
        {"type": "SpriteRenderer", "sprite": sprite},
        {"type": "CircleCollider2D", "radius": 1.3},
        {"type": "AudioSource", "clip": "items/PotionSplash", "playOnAwake": True, "volume": 0.8},
        {"type": "FadeOutAnimation", "fadeOutDuration": 0.6, "fadeOutDelay": 0.3, "destroyOnComplete": False},
        fields]}


# --- breakable props and ore ------------------------------------------------------------------

CRACKS = ["block_crack_1", "block_crack_2", "block_crack_3"]


def breakable(rel, health, threshold, sound, debris, count, overlay_scale, push, impacts=True):
    node = read(rel)
    node["components"] = [c for c in node["components"]
                          if c["type"] not in ("DamageableItem", "DestructibleItem", "KuangshiBlock")]
    node["children"] = [c for c in node.get("children", []) if c["name"] != "Cracks"]
    node["components"].append({"type": "DamageableItem", "maxHealth": health, "takeCollisionDamage": impacts,
                               "collisionThreshold": threshold, "crackSprites": CRACKS, "crackOverlay": "Cracks"})
    node["components"].append({"type": "DestructibleItem", "breakSound": sound, "debrisPrefab": debris,
                               "debrisCount": count, "debrisExplosionForce": push, "debrisLifetime": 3, "minScale": 0.6, "maxScale": 1})
    node["children"].append({"name": "Cracks", "layer": node["layer"], "scale": [overlay_scale[0], overlay_scale[1], 1],
                             # Same order as the item (the spawner sets both); a child draws over its parent.
                             "components": [{"type": "SpriteRenderer", "sprite": ""}]})
    return node


def ore_block():
    node = breakable("Blocks/Ore", 120, 10, "items/OreBreak", "Debris/RockChip", 4, (1, 1), 2.5, impacts=False)
    node["components"].append({"type": "KuangshiBlock",
                               "sprites": ["block_ore_coal", "block_ore_gold", "block_ore_diamond", "block_ore_ruby"],
                               "craftPrefab": "Craft/Gem", "craftPrefabRates": [0.4, 0.3, 0.2, 0.1],
                               "craftRates": [0.5, 0.6, 0.8, 1.0]})
    return node


def main():
    write("Effects/Explosion", blast_effect("Explosion", 1.0))
    write("Effects/BigExplosion", blast_effect("BigExplosion", 1.6))
    write("Effects/NuclearExplosion", nuclear_effect())
    write("Effects/FartPuff", FART_PUFF)
    for _, _, _, kind, color in POTIONS:
        write("Effects/Potions/%sSplash" % kind, splash_effect(kind + "Splash", color))
        write("Effects/Potions/%sTouch" % kind, touch_effect(kind + "Touch", color))
    write("Debris/CrateDebris", CRATE_DEBRIS)
    write("Debris/BarrelDebris", BARREL_DEBRIS)
    write("Debris/RockChip", ROCK_CHIP)
    write("Debris/Glass", GLASS)
    write("Craft/Gem", GEM)
    for node in (GRENADE, LANDMINE, MISSILE, ATOMIC, SMOKE, TNT, C4):
        write("Explosives/" + node["name"], node)
    write("Explosives/SelfDestructBox", self_destruct_carrier())
    for row in POTIONS:
        write("Explosives/" + row[0], potion(*row))
    write("Props/Crate", breakable("Props/Crate", 150, 12, "items/CrateBreak", "Debris/CrateDebris", 1, (0.96, 0.96), 4))
    write("Props/Barrel", breakable("Props/Barrel", 220, 14, "items/BarrelBreak", "Debris/BarrelDebris", 1,
                                    (0.76, 0.96), 4))
    write("Blocks/Ore", ore_block())


if __name__ == "__main__":
    main()
