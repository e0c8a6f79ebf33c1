#!/usr/bin/env python3
"""Writes the templates of the moving and flying props (content/templates/Props) and their effects
(content/templates/Effects): trampoline, ball, fan, wheel, portal, flying cloud, balloon, cola bottle,
candle, basketball, plank and watermelon (with its debris). Sizes follow the sprites (100 px per unit, see content/sprites/README.md). Run from the
repository root after changing a prop:

    python3 tools/templates/make_props.py
"""

from template_files import write

FADE = [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]


def info(item_id):
    return {"type": "ItemInfo", "category": "Prop", "itemId": item_id, "isSaveable": True}


def particles(sprite, **fields):
    ps = {"type": "ParticleSystem", "sprite": sprite, "simulationSpace": "World", "sortingOrder": 30000}
    ps.update(fields)
    return ps


def trampoline():
    return {"name": "Trampoline", "layer": "Props",
            "components": [info(4101), {"type": "SortingGroup"},
                           {"type": "Rigidbody2D", "mass": 8, "angularDrag": 0.5},
                           # The frame and legs; the mat's trigger sits on top of it.
                           {"type": "BoxCollider2D", "size": [1.9, 0.44], "offset": [0, -0.18], "friction": 0.6},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "Trampoline", "spriteTransform": "Sprite", "audioSource": "."},
                           {"type": "DraggableItem"}],
            "children": [{"name": "Sprite", "layer": "Props",
                          "components": [{"type": "SpriteRenderer", "sprite": "prop_trampoline"}]},
                         {"name": "Mat", "layer": "Props", "position": [0, 0.16],
                          "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [1.7, 0.3]}]}]}


def ball():
    return {"name": "Ball", "layer": "Props",
            "components": [{"type": "ItemInfo", "category": "Prop", "itemId": 4003, "isSaveable": True},
                           {"type": "SpriteRenderer", "sprite": "prop_ball"},
                           {"type": "Rigidbody2D", "mass": 0.5, "angularDrag": 0.3},
                           {"type": "CircleCollider2D", "radius": 0.38, "friction": 0.4, "bounciness": 0.7},
                           {"type": "DraggableItem"},
                           {"type": "Soccer"}]}


def fan():
    # The wind zone reaches 4 units to the right of the fan.
    spin = particles("fx_puff", duration=3, loop=False, playOnAwake=False, rateOverTime=12,
                     startLifetime={"min": 0.3, "max": 0.5}, startSpeed={"min": 0.5, "max": 1.2},
                     startSize={"min": 0.15, "max": 0.3}, shape="Circle", radius=0.4, emitFromEdge=True,
                     colorOverLifetime=FADE, startColor={"min": "#FFFFFFB0", "max": "#FFFFFFB0"})
    wind = particles("fx_particle", duration=1, loop=True, playOnAwake=False, rateOverTime=45,
                     startLifetime={"min": 0.5, "max": 0.7}, startSpeed={"min": 6, "max": 8},
                     startSize={"min": 0.1, "max": 0.2}, shape="Box", boxSize=[0.9, 0.1],
                     colorOverLifetime=FADE, startColor={"min": "#FFFFFFE0", "max": "#DDEEFFE0"})
    return {"name": "Fan", "layer": "Props",
            "components": [info(4102),
                           {"type": "SpriteRenderer", "sprite": "prop_fan"},
                           {"type": "Rigidbody2D", "mass": 3, "angularDrag": 0.5},
                           {"type": "BoxCollider2D", "size": [0.9, 1.12], "friction": 0.7},
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "Fan", "triggerCollider": "Wind", "fanParticle": "SpinUp",
                            "fanEffectParticle": "Wind/Streaks", "areaEffector": "Wind", "audioSource": "."},
                           {"type": "DraggableItem"}],
            "children": [{"name": "SpinUp", "layer": "FX", "position": [0, 0.1], "components": [spin]},
                         {"name": "Wind", "layer": "Props", "position": [2.45, 0.1],
                          "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [4, 1.1]},
                                         {"type": "AreaEffector2D", "forceAngle": 0, "forceMagnitude": 40,
                                          "forceVariation": 5, "drag": 0.2}],
                          "children": [{"name": "Streaks", "layer": "FX", "position": [-2, 0],
                                        "rotation": [0, 0, -90], "components": [wind]}]}]}


def wheel():
    # The seat hangs on the axle like a pendulum: its centre of mass is set below the axle, so it
    # stays upright while the wheel turns under it; the two weigh enough that the wheel's push
    # speeds them up gently and the seat leans only a little.
    return {"name": "Wheel", "layer": "Props",
            "components": [info(4103), {"type": "SortingGroup"}],
            "children": [
                {"name": "Seat", "layer": "Props",
                 "components": [{"type": "SpriteRenderer", "sprite": "prop_wheel_seat", "sortingOrder": 0},
                                {"type": "Rigidbody2D", "mass": 8, "angularDrag": 3},
                                {"type": "BoxCollider2D", "size": [0.86, 0.2], "offset": [0, 0.95], "friction": 0.8},
                                {"type": "WheelSeat", "wheel": "Tyre"},
                                {"type": "DraggableItem"}],
                 "children": [{"name": "SeatCenter", "layer": "Props", "position": [0, -1.0]}]},
                {"name": "Tyre", "layer": "Props",
                 "components": [{"type": "SpriteRenderer", "sprite": "prop_wheel", "sortingOrder": 1},
                                {"type": "Rigidbody2D", "mass": 6, "angularDrag": 0.1},
                                {"type": "CircleCollider2D", "radius": 0.48, "friction": 0.6},
                                {"type": "HingeJoint2D", "connectedBody": "Seat", "anchor": [0, 0]},
                                {"type": "Wheel", "seatCenterPoint": "Seat/SeatCenter", "seatRb": "Seat",
                                 "wheelRb": "Tyre", "joint": "Tyre"},
                                {"type": "DraggableItem"}]}]}


def portal():
    glow = particles("fx_particle", duration=2, loop=True, playOnAwake=False, rateOverTime=10,
                     startLifetime={"min": 0.8, "max": 1.2}, startSpeed={"min": 0.1, "max": 0.4},
                     startSize={"min": 0.08, "max": 0.16}, shape="Circle", radius=0.45, emitFromEdge=True,
                     colorOverLifetime=FADE, startColor={"min": "#A9D8F0FF", "max": "#3C7DD9FF"})
    flash = particles("fx_star", duration=0.5, loop=False, playOnAwake=False, rateOverTime=0,
                      bursts=[{"time": 0, "minCount": 10, "maxCount": 10, "cycles": 1, "interval": 0.01}],
                      startLifetime={"min": 0.3, "max": 0.5}, startSpeed={"min": 1.5, "max": 3},
                      startSize={"min": 0.15, "max": 0.3}, shape="Circle", radius=0.3, drag=2,
                      colorOverLifetime=FADE, startColor={"min": "#FFFFFFFF", "max": "#A9D8F0FF"})
    return {"name": "Portal", "layer": "Props",
            "components": [info(4104),
                           {"type": "SpriteRenderer", "sprite": "prop_portal"},
                           {"type": "Rigidbody2D", "mass": 5, "freezeRotation": True},
                           # Feet to stand on; the opening above is a trigger.
                           {"type": "BoxCollider2D", "size": [0.8, 0.12], "offset": [0, -0.63], "friction": 0.8},
                           {"type": "PortalGate", "triggerCollider": "Opening", "lightParticle": "Glow",
                            "portalParticle": "Flash"},
                           {"type": "DraggableItem"}],
            "children": [{"name": "Opening", "layer": "Props",
                          "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.7, 1.1]}]},
                         {"name": "Glow", "layer": "FX", "components": [glow]},
                         {"name": "Flash", "layer": "FX", "components": [flash]}]}


def flying_cloud():
    return {"name": "FlyingCloud", "layer": "Props",
            "components": [info(4105),
                           {"type": "SpriteRenderer", "sprite": "prop_flying_cloud"},
                           {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "mass": 2,
                            "freezeRotation": True, "linearDrag": 1},
                           {"type": "CapsuleCollider2D", "size": [1.5, 0.5], "direction": "Horizontal",
                            "offset": [0, -0.1], "friction": 0.8},
                           {"type": "JinDouYun"}]}


def balloon():
    return {"name": "Balloon", "layer": "Props",
            "components": [info(4004),
                           {"type": "SpriteRenderer", "sprite": "prop_balloon"},
                           {"type": "Rigidbody2D", "mass": 0.5, "linearDrag": 1, "angularDrag": 1},
                           {"type": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.02], "bounciness": 0.3},
                           # The string's end; tied to a character's body it hangs from there.
                           {"type": "HingeJoint2D", "enabled": False, "anchor": [0, -1.1]},
                           {"type": "Balloon", "balloonEffect": "Effects/BalloonPop", "joint": ".",
                            "balloonRb": "."},
                           {"type": "DraggableItem"}]}


def balloon_pop():
    ring = particles("fx_ring", duration=0.3, loop=False, playOnAwake=True, rateOverTime=0,
                     bursts=[{"time": 0, "minCount": 1, "maxCount": 1, "cycles": 1, "interval": 0.01}],
                     startLifetime={"min": 0.2, "max": 0.2}, startSpeed={"min": 0, "max": 0},
                     startSize={"min": 0.5, "max": 0.5}, shape="Circle", radius=0.01,
                     sizeOverLifetime=[{"time": 0, "value": 0.6}, {"time": 1, "value": 1.6}],
                     colorOverLifetime=FADE)
    bits = particles("fx_debris_chip", duration=0.6, loop=False, playOnAwake=True, rateOverTime=0,
                     bursts=[{"time": 0, "minCount": 7, "maxCount": 7, "cycles": 1, "interval": 0.01}],
                     startLifetime={"min": 0.4, "max": 0.6}, startSpeed={"min": 2, "max": 4},
                     startSize={"min": 0.12, "max": 0.2}, startRotation={"min": 0, "max": 360},
                     angularVelocity={"min": -540, "max": 540}, gravityModifier=0.6, drag=1.5,
                     shape="Circle", radius=0.2, colorOverLifetime=FADE,
                     startColor={"min": "#E0533FFF", "max": "#F07A66FF"})
    return {"name": "BalloonPop", "layer": "FX",
            "components": [ring, {"type": "ParticleSystemAutoReturn"}],
            "children": [{"name": "Bits", "layer": "FX", "components": [bits]}]}


def random_look(name, item_id, kind, sprites, size, mass):
    return {"name": name, "layer": "Props",
            "components": [info(item_id),
                           {"type": "SpriteRenderer", "sprite": sprites[0]},
                           {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2},
                           {"type": "BoxCollider2D", "size": size, "friction": 0.5},
                           {"type": "DraggableItem"},
                           {"type": kind, "sprites": sprites}]}


def basketball():
    # Heavier and livelier than the ball; a character kicks it the same way.
    return {"name": "Basketball", "layer": "Props",
            "components": [info(4007),
                           {"type": "SpriteRenderer", "sprite": "prop_basketball"},
                           {"type": "Rigidbody2D", "mass": 0.6, "angularDrag": 0.2},
                           {"type": "CircleCollider2D", "radius": 0.38, "friction": 0.6, "bounciness": 0.85},
                           {"type": "DraggableItem"},
                           {"type": "Soccer", "ballKickSpeed": 12, "ballUpwardAngle": 55}]}


def plank():
    # A long board for ramps, bridges and seesaws.
    return {"name": "Plank", "layer": "Props",
            "components": [info(4008),
                           {"type": "SpriteRenderer", "sprite": "prop_plank"},
                           {"type": "Rigidbody2D", "mass": 3, "angularDrag": 0.3},
                           {"type": "BoxCollider2D", "size": [2.98, 0.22], "friction": 0.7},
                           {"type": "DraggableItem"}]}


def watermelon():
    # Bursts into chunks of rind and flesh when it falls from about four units or more, or is hit hard.
    return {"name": "Watermelon", "layer": "Props",
            "components": [info(4009),
                           {"type": "SpriteRenderer", "sprite": "prop_watermelon"},
                           {"type": "Rigidbody2D", "mass": 3, "angularDrag": 0.4},
                           {"type": "CapsuleCollider2D", "size": [0.92, 0.72], "direction": "Horizontal",
                            "friction": 0.6, "bounciness": 0.1},
                           {"type": "DraggableItem"},
                           {"type": "DamageableItem", "maxHealth": 40, "takeCollisionDamage": True,
                            "collisionThreshold": 7, "collisionDamageMultiplier": 5},
                           {"type": "DestructibleItem", "breakSound": "items/MelonSplat",
                            "debrisPrefab": "Debris/MelonChunks", "debrisCount": 1, "debrisExplosionForce": 3,
                            "debrisLifetime": 3, "minScale": 0.7, "maxScale": 1}]}


def melon_chunk(name, pos, angle):
    return {"name": name, "layer": "Props", "position": list(pos), "rotation": [0, 0, angle],
            "components": [{"type": "SpriteRenderer", "sprite": "debris_melon_chunk", "sortingOrder": 5},
                           {"type": "Rigidbody2D", "mass": 0.3, "angularDrag": 0.1},
                           {"type": "BoxCollider2D", "size": [0.38, 0.14], "friction": 0.8}]}


MELON_CHUNKS = {"name": "MelonChunks", "children": [
    melon_chunk("ChunkA", (-0.22, 0.12), 15),
    melon_chunk("ChunkB", (0.22, 0.1), -20),
    melon_chunk("ChunkC", (0, -0.16), 180),
    melon_chunk("ChunkD", (0.05, 0.25), 60),
]}


def main():
    write("Props/Trampoline", trampoline())
    write("Props/Ball", ball())
    write("Props/Fan", fan())
    write("Props/Wheel", wheel())
    write("Props/Portal", portal())
    write("Props/FlyingCloud", flying_cloud())
    write("Props/Balloon", balloon())
    write("Effects/BalloonPop", balloon_pop())
    write("Props/ColaBottle", random_look("ColaBottle", 4005, "Cola",
                                          ["prop_cola_bottle", "prop_cola_bottle_orange", "prop_cola_bottle_lime"],
                                          [0.3, 0.88], 0.4))
    write("Props/Candle", random_look("Candle", 4006, "Lazhu", ["prop_candle", "prop_candle_blue", "prop_candle_pink"],
                                      [0.24, 0.44], 0.3))
    write("Props/Basketball", basketball())
    write("Props/Plank", plank())
    write("Props/Watermelon", watermelon())
    write("Debris/MelonChunks", MELON_CHUNKS)


if __name__ == "__main__":
    main()
