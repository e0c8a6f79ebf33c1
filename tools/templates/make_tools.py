#!/usr/bin/env python3
"""Writes the templates of the tapped tools (content/templates/Tools): the bomb, the circular saw and
the piston. Sizes follow the sprites (100 px per unit, content/sprites/tools). Run from the repository
root after changing a tool:

    python3 tools/templates/make_tools.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates")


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


def write(rel, node):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    write("Tools/Bomb", bomb())
    write("Tools/CircularSaw", circular_saw())
    write("Tools/Piston", piston())


if __name__ == "__main__":
    main()
