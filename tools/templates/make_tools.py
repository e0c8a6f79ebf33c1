#!/usr/bin/env python3
"""Writes the templates of the tapped tools (content/templates/Tools): the bomb, the circular saw, the
piston, the turret and its bullet, the spear, the syringe and the bear trap. Sizes follow the sprites (100 px per unit, content/sprites/tools). Run from the repository
root after changing a tool:

    python3 tools/templates/make_tools.py
"""

from template_files import write


def info(item_id):
    return {"type": "ItemInfo", "category": "Prop", "itemId": item_id, "isSaveable": True}


def bomb():
    sparks = {"type": "ParticleSystem", "sprite": "fx_spark", "simulationSpace": "World", "sortingOrder": 30000,
              "duration": 1, "loop": True, "playOnAwake": False, "rateOverTime": 24,
              "startLifetime": {"min": 0.15, "max": 0.3}, "startSpeed": {"min": 0.8, "max": 1.8},
              "startSize": {"min": 0.08, "max": 0.16}, "shape": "Cone", "radius": 0.02, "coneAngle": 50,
              "gravityModifier": 0.3,
              "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FF8A3000"}]}
    return {"name": "Bomb", "layer": "Props",
            "components": [info(4301),
                           {"type": "SpriteRenderer", "sprite": "tool_bomb"},
                           {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.3},
                           {"type": "CircleCollider2D", "radius": 0.36, "friction": 0.5},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "Bomb", "explodeDelay": 2, "explodeRadius": 3, "explodeDamage": 150,
                            "explodeImpulse": 900, "explodeEffect": "Effects/Explosion",
                            "fuseSound": "items/FuseHiss", "audioSource": ".", "fuseParticle": "Sparks"}],
            "children": [{"name": "Sparks", "layer": "FX", "position": [0.22, 0.57], "components": [sparks]}]}


def circular_saw():
    return {"name": "CircularSaw", "layer": "Props",
            "components": [info(4302), {"type": "SortingGroup"},
                           {"type": "SpriteRenderer", "sprite": "tool_circular_saw", "sortingOrder": 1},
                           {"type": "Rigidbody2D", "mass": 6, "angularDrag": 0.5},
                           {"type": "BoxCollider2D", "size": [1.32, 0.5], "friction": 0.8},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "CircularSaw", "damage": 12, "runSound": "items/SawWhir", "audioSource": "."}],
            "children": [{"name": "Blade", "layer": "Props", "position": [0, 0.32],
                          "components": [{"type": "SpriteRenderer", "sprite": "tool_saw_blade", "sortingOrder": 0},
                                         {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.05},
                                         {"type": "CircleCollider2D", "radius": 0.44, "friction": 0.9},
                                         {"type": "HingeJoint2D", "connectedBody": ".", "anchor": [0, 0]}]}]}


def piston():
    # The joint slides the housing along its axis relative to the head; pointing down (-90 degrees) it
    # pushes the head up out of the housing.
    return {"name": "Piston", "layer": "Props",
            "components": [info(4303), {"type": "SortingGroup"},
                           {"type": "SpriteRenderer", "sprite": "tool_piston_base", "sortingOrder": 1},
                           {"type": "Rigidbody2D", "mass": 4, "angularDrag": 0.5},
                           {"type": "BoxCollider2D", "size": [0.76, 1.02], "friction": 0.8},
                           {"type": "SliderJoint2D", "connectedBody": "Head", "angle": -90},
                           {"type": "Piston", "pistonJoint": ".", "maxTravel": 1.2, "motorSpeed": 3,
                            "maxMotorForce": 400}],
            "children": [{"name": "Head", "layer": "Props", "position": [0, 0.62],
                          "components": [{"type": "SpriteRenderer", "sprite": "tool_piston_head", "sortingOrder": 0},
                                         {"type": "Rigidbody2D", "mass": 1, "angularDrag": 0.5},
                                         {"type": "BoxCollider2D", "size": [0.84, 0.2], "friction": 0.8}]}]}


def turret():
    # A gun on a tripod: a tap fires one bullet from the muzzle, past the end of the barrel.
    return {"name": "Turret", "layer": "Props",
            "components": [info(4304),
                           {"type": "SpriteRenderer", "sprite": "tool_turret"},
                           {"type": "Rigidbody2D", "mass": 10, "angularDrag": 0.5},
                           {"type": "BoxCollider2D", "size": [0.74, 0.76], "offset": [-0.12, -0.06], "friction": 0.8},
                           {"type": "Gun", "bulletPrefab": "Tools/Parts/GunBullet", "shootPoint": "Muzzle",
                            "shootInterval": 0.15}],
            "children": [{"name": "Muzzle", "layer": "Props", "position": [0.68, 0.185]}]}


def gun_bullet():
    return {"name": "GunBullet", "layer": "Bullet_Player",
            "components": [{"type": "SpriteRenderer", "sprite": "projectile_bullet", "sortingLayerName": "Ragdoll",
                            "sortingOrder": 6},
                           {"type": "Rigidbody2D", "mass": 0.05, "gravityScale": 0, "angularDrag": 0,
                            "collisionDetection": 1, "freezeRotation": True},
                           {"type": "CircleCollider2D", "radius": 0.05},
                           {"type": "GunBullet", "lifetime": 1.5, "launchDamage": 12, "launchSpeed": 22}]}


def sharp(name, item_id, sprite, mass, size, fields):
    # The blade points along +x; its slider runs that way, waiting unconnected for a stab.
    return {"name": name, "layer": "Props",
            "components": [info(item_id),
                           {"type": "SpriteRenderer", "sprite": sprite},
                           {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2},
                           {"type": "BoxCollider2D", "size": size, "friction": 0.5},
                           {"type": "SliderJoint2D", "angle": 0},
                           dict(fields, sliderJoint=".")]}


def trap():
    # Heavy, so that a caught leg stays where it stepped; the jaws are a trigger above the base bar.
    return {"name": "Trap", "layer": "Props",
            "components": [info(4307),
                           {"type": "SpriteRenderer", "sprite": "tool_trap_open"},
                           {"type": "Rigidbody2D", "mass": 25, "angularDrag": 0.5},
                           {"type": "BoxCollider2D", "size": [1.12, 0.12], "offset": [0, -0.07], "friction": 0.9},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "Trap", "catchDamage": 15, "jaws": ".", "openSprite": "tool_trap_open",
                            "closedSprite": "tool_trap_closed", "snapSound": "items/TrapSnap", "audioSource": "."}],
            "children": [{"name": "Jaws", "layer": "Props", "position": [0, 0.06],
                          "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.9, 0.2]}]}]}


def main():
    write("Tools/Bomb", bomb())
    write("Tools/CircularSaw", circular_saw())
    write("Tools/Piston", piston())
    write("Tools/Turret", turret())
    write("Tools/Parts/GunBullet", gun_bullet())
    write("Tools/Spear", sharp("Spear", 4305, "tool_spear", 1.2, [1.52, 0.16],
                               {"type": "SharpWeapon", "stabDamage": 30, "stabCooldown": 0.3, "stabMaxDistance": 0.5}))
    write("Tools/Syringe", sharp("Syringe", 4306, "tool_syringe", 0.3, [0.88, 0.18],
                                 {"type": "Syringe", "syringeType": "Healing", "stabDamage": 5, "stabCooldown": 0.3,
                                  "stabMaxDistance": 0.4}))
    write("Tools/Trap", trap())


if __name__ == "__main__":
    main()
