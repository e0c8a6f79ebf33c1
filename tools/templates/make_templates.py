#!/usr/bin/env python3
"""Writes the character and hand-weapon templates (content/templates/Roles, content/templates/Weapons).

Every character is the same rig of six parts drawn for content/sprites/roles (see the sprites README
for the joint positions and pivots); only sprites, side, weapons and flags differ, so the rig lives
here once. Run from the repository root after changing the rig:

    python3 tools/templates/make_templates.py
"""

from template_files import write

# Layers whose colliders count as ground for landing: Default (0), Block (3), Props (4).
GROUND_LAYERS = (1 << 0) | (1 << 3) | (1 << 4)

# Draw order inside a character, back to front; a held weapon gets order 2 and sits in between,
# so the near hand grips it.
ORDER = {"LeftHand": -3, "LeftLeg": -2, "RightLeg": -1, "Body": 0, "Head": 1, "RightHand": 3}

# (part name, sprite suffix, part type, local position, mass, collider, hinge)
# Positions are from the torso centre, y up. Pivots sit on the joints, so the hinge anchors of
# limbs are at their own origin.
ARM_COLLIDER = {"type": "CapsuleCollider2D", "size": [0.18, 0.7], "offset": [0, -0.26]}
LEG_COLLIDER = {"type": "CapsuleCollider2D", "size": [0.2, 0.74], "offset": [0, -0.27], "friction": 0.8}
PARTS = [
    ("Body", "body", "BODY", [0, 0], 3.0, {"type": "CapsuleCollider2D", "size": [0.45, 0.8]}, None),
    ("Head", "head", "HEAD", [0, 0.6], 1.0, {"type": "CircleCollider2D", "radius": 0.27},
     {"anchor": [0, -0.24], "limits": [-25, 25]}),
    ("LeftHand", "left_hand", "LEFT_HAND", [-0.19, 0.28], 1.0, ARM_COLLIDER,
     {"anchor": [0, 0], "limits": [-60, 180]}),
    ("RightHand", "right_hand", "RIGHT_HAND", [0.19, 0.28], 1.0, ARM_COLLIDER,
     {"anchor": [0, 0], "limits": [-60, 180]}),
    ("LeftLeg", "left_leg", "LEFT_LEG", [-0.09, -0.29], 1.5, LEG_COLLIDER,
     {"anchor": [0, 0], "limits": [-40, 80]}),
    ("RightLeg", "right_leg", "RIGHT_LEG", [0.09, -0.29], 1.5, LEG_COLLIDER,
     {"anchor": [0, 0], "limits": [-40, 80]}),
]
FIELD = {"Head": "headPart", "Body": "bodyPart", "LeftHand": "leftHandPart", "RightHand": "rightHandPart",
         "LeftLeg": "leftLegPart", "RightLeg": "rightLegPart"}
SPRITE_FIELD = {"head": "head", "body": "body", "left_hand": "leftHand", "right_hand": "rightHand",
                "left_leg": "leftLeg", "right_leg": "rightLeg"}

# A bite mark under the head shows on the enemy side only; an empty sprite draws nothing.
BITE = "fx_splat"


# The battle brain every character carries, with its arm swing and legless hop. The hop over a block is
# sized for this rig (about 9 mass units): 50 up lifts it over a block and a half, 30 carries it across.
AI = {"type": "RoleAIBehavior", "obstacleJumpUpImpulse": 50, "obstacleJumpSideImpulse": 30,
      "handSwingSettings": {"swingAngle": 25, "swingSpeed": 15, "swingFrequency": 7, "phaseOffset": 1},
      "legBreakSettings": {"bounceInterval": 1, "bounceHorizontalForce": 4, "bounceVerticalForce": 5}}


def sprites(kind):
    return {SPRITE_FIELD[s]: "role_%s_%s" % (kind, s) for s in SPRITE_FIELD}


def part(name, suffix, part_type, pos, mass, collider, hinge, kind, layer, bite_visible):
    comps = [
        {"type": "SpriteRenderer", "sprite": "role_%s_%s" % (kind, suffix), "sortingLayerName": "Ragdoll",
         "sortingOrder": ORDER[name]},
        {"type": "Rigidbody2D", "mass": mass, "linearDrag": 0.05, "angularDrag": 2 if "Hand" in name else 0.5},
        dict(collider),
        {"type": "RoleBodyPart", "bodyPartType": part_type},
        {"type": "RagdollDragBehavior"},
    ]
    if hinge:
        comps.append({"type": "HingeJoint2D", "connectedBody": "Body", "anchor": hinge["anchor"],
                      "useLimits": True, "limits": {"min": hinge["limits"][0], "max": hinge["limits"][1]}})
    node = {"name": name, "layer": layer, "position": pos, "components": comps}
    if name == "RightHand":
        node["children"] = [{"name": "WeaponSlot", "layer": layer, "position": [0, -0.505]}]
    if name == "Head":
        node["children"] = [{"name": "Tag", "layer": layer, "position": [0.1, 0.12], "scale": [0.45, 0.45, 1],
                             "components": [{"type": "SpriteRenderer", "sprite": BITE if bite_visible else "",
                                             "sortingLayerName": "Ragdoll", "sortingOrder": ORDER[name] + 1}]}]
    return node


def character(name, item_id, kind, side, player_kind, enemy_kind, weapon=None, can_change=True, charger=False):
    layer = "Player" if side == "PLAYER" else "Enemy"
    role = {"type": "Role", "roleType": side, "groundLayer": GROUND_LAYERS, "weaponSlot": "RightHand/WeaponSlot",
            "playerSprites": sprites(player_kind), "enemySprites": sprites(enemy_kind),
            "playerOtherSprites": [""], "enemyOtherSprites": [BITE], "CanChange": can_change,
            "isCharger": charger,
            # The legs stand straight under hips that sit apart; targets that are world angles would
            # pinch the feet together on one facing and splay them on the other.
            "balanceSettings": {"leftLegTargetAngle": 0, "rightLegTargetAngle": 0}}
    for p in PARTS:
        role[FIELD[p[0]]] = p[0]
    if weapon:
        role["initialWeaponPrefab"] = weapon
    children = [part(*p, kind=kind, layer=layer, bite_visible=side == "ENEMY" and kind == "zombie") for p in PARTS]
    return {"name": name, "layer": layer,
            "components": [{"type": "ItemInfo", "category": "Character", "itemId": item_id},
                           {"type": "SortingGroup", "sortingLayerName": "Ragdoll"}, role, AI],
            "children": children}


CHARACTERS = [
    ("PlayerBlue", 1001, "player_blue", "PLAYER", "player_blue", "zombie", None),
    ("PlayerRed", 1002, "player_red", "PLAYER", "player_red", "zombie", "Weapons/Knife"),
    ("PlayerYellow", 1003, "player_yellow", "PLAYER", "player_yellow", "zombie", "Weapons/Pistol"),
    ("PlayerPurple", 1004, "player_purple", "PLAYER", "player_purple", "zombie", None),
    ("PlayerWhite", 1005, "player_white", "PLAYER", "player_white", "zombie", "Weapons/SubmachineGun"),
]
ENEMIES = [
    # name, id, kind, weapon, can change side, charger
    ("EnemyGreen", 1101, "enemy_green", "Weapons/Rifle", False, False),
    ("EnemyPurple", 1102, "enemy_purple", "Weapons/Axe", False, True),
    ("Zombie", 1103, "zombie", None, True, False),
]

# Hand weapons: name, id, cfgId, sprite, canvas size (px), pivot (fractions, y up), melee, mass,
# enemies may hold it, muzzle and ejection port in canvas pixels (y down) for guns.
WEAPONS = [
    ("Pistol", 2001, 1, "weapon_pistol", (72, 46), (0.25, 0.304), False, 0.4, True, (66, 14), (36, 6)),
    ("Rifle", 2002, 2, "weapon_rifle", (132, 48), (0.348, 0.292), False, 0.8, True, (126, 19.5), (70, 12)),
    ("Sniper", 2003, 3, "weapon_sniper", (162, 44), (0.296, 0.273), False, 0.9, False, (160, 22), (70, 16)),
    ("Shotgun", 2004, 4, "weapon_shotgun", (126, 40), (0.317, 0.3), False, 0.8, True, (122, 14), (50, 10)),
    ("RocketLauncher", 2005, 5, "weapon_rocket_launcher", (144, 52), (0.389, 0.231), False, 1.2, False,
     (140, 21), (10, 12)),
    ("Bow", 2006, 6, "weapon_bow", (48, 126), (0.625, 0.5), False, 0.3, True, (32, 63), None),
    ("LaserGun", 2007, 9, "weapon_laser_gun", (108, 52), (0.259, 0.269), False, 0.6, False, (96, 22), None),
    ("GravityGun", 2008, 10, "weapon_gravity_gun", (112, 62), (0.232, 0.29), False, 0.9, False, (106, 25), None),
    ("SubmachineGun", 2009, 16, "weapon_submachine_gun", (100, 52), (0.33, 0.385), False, 0.6, True, (96, 17.5),
     (60, 9)),
    ("Knife", 2101, 11, "weapon_knife", (72, 24), (0.194, 0.5), True, 0.2, True, None, None),
    ("Axe", 2102, 12, "weapon_axe", (104, 66), (0.154, 0.364), True, 0.6, True, None, None),
    ("Sword", 2103, 13, "weapon_sword", (124, 36), (0.129, 0.5), True, 0.5, True, None, None),
    ("Lightsaber", 2104, 14, "weapon_lightsaber", (152, 26), (0.132, 0.5), True, 0.4, False, None, None),
    ("ThunderHammer", 2105, 15, "weapon_thunder_hammer", (112, 70), (0.161, 0.5), True, 1.0, False, None, None),
]


def to_local(px, size, pivot):
    """Canvas pixels (y down) to local units from the pivot (y up)."""
    w, h = size
    return [round((px[0] - pivot[0] * w) / 100, 3), round(((1 - pivot[1]) * h - px[1]) / 100, 3)]


# What each gun fires.
BULLETS = {"Pistol": "Bullet", "Rifle": "Bullet", "Sniper": "Bullet", "Shotgun": "Bullet",
           "RocketLauncher": "Rocket", "Bow": "Arrow", "LaserGun": "LaserBolt", "GravityGun": "GravityOrb",
           "SubmachineGun": "Bullet"}


def weapon(name, item_id, cfg, sprite, size, pivot, melee, mass, enemy, muzzle, port):
    w, h = size
    # The collider covers the drawing (less its outline), centred on the canvas.
    box = {"type": "BoxCollider2D", "size": [round((w - 8) / 100, 3), round((h - 8) / 100, 3)],
           "offset": [round((0.5 - pivot[0]) * w / 100, 3), round((0.5 - pivot[1]) * h / 100, 3)],
           "friction": 0.6}
    base = {"type": "WeaponBase", "cfgId": cfg, "holderAnchor": "HolderAnchor", "canAttachToEnemy": enemy}
    children = [{"name": "HolderAnchor", "layer": "Weapon", "position": [0, 0]}]
    if muzzle:
        children.append({"name": "Aim", "layer": "Weapon", "position": to_local(muzzle, size, pivot)})
        base["shootEffectPrefab"] = "Weapons/Parts/MuzzleFlash"
    if port:
        children.append({"name": "BulletShell", "layer": "Weapon", "position": to_local(port, size, pivot)})
        base["bulletShellPrefab"] = "Weapons/Parts/BulletShell"
    if name in BULLETS:
        base["bulletPrefab"] = "Weapons/Projectiles/" + BULLETS[name]
    body = {"type": "Rigidbody2D", "mass": mass, "angularDrag": 0.2}
    renderer = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 0}
    components = [{"type": "ItemInfo", "category": "Weapon", "itemId": item_id}, renderer, body, box, base]
    if name == "Lightsaber":
        lightsaber(base, box, renderer, components, children)
    if name == "ThunderHammer":
        base.update({"type": "ThunderHammer", "aoeRadius": 2.5, "thunderHitEffectPrefab": "Weapons/Parts/ThunderHit",
                     "thunderAOEHitEffectPrefab": "Weapons/Parts/ThunderStrike"})
        # A held hammer is kinematic; it still has to feel the floor it strikes.
        body["useFullKinematicContacts"] = True
    return {"name": name, "layer": "Weapon", "components": components, "children": children}


def lightsaber(base, box, renderer, components, children):
    """The saber is always at twice the base weapon's scale, so its parts are drawn at half size: the hilt, and a
    blade child that lights (a glowing sprite and a shimmer of particles) while it is held. Collider sizes are
    what the saber covers in the world; locally they are half that."""
    base.update({"type": "Lightsaber", "lightSaberParticle": "Blade", "hitEffectPrefab": "Weapons/Parts/SaberSpark"})
    box.update({"size": [0.25, 0.075], "offset": [0, 0]})
    components.remove(renderer)
    components.insert(1, {"type": "SortingGroup", "sortingOrder": 0})
    children.append({"name": "Hilt", "layer": "Weapon", "scale": [0.5, 0.5, 1],
                     "components": [{"type": "SpriteRenderer", "sprite": "weapon_lightsaber_hilt", "sortingOrder": 1}]})
    # The blade's x scale is 0 while it is out and 0.2 while it is lit, when its 4-unit sprite reaches from
    # the hilt to the tip of the held collider.
    shimmer = {"type": "ParticleSystem", "duration": 1, "loop": True, "playOnAwake": False, "rateOverTime": 40,
               "startLifetime": {"min": 0.15, "max": 0.3}, "startSpeed": {"min": 0.1, "max": 0.3},
               "startSize": {"min": 0.05, "max": 0.1}, "shape": "Box", "boxSize": [4, 0.1],
               "simulationSpace": "World", "sprite": "fx_particle", "blendMode": "Additive",
               "startColor": {"min": "#4FC3FF", "max": "#FFFFFF"},
               "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}
    children.append({"name": "Blade", "layer": "Weapon", "active": False, "position": [0.1, 0], "scale": [0, 0.5, 1],
                     "components": [{"type": "SpriteRenderer", "sprite": "fx_saber_blade", "sortingOrder": 0}],
                     "children": [{"name": "Shimmer", "layer": "Weapon", "position": [2, 0],
                                   "components": [shimmer]}]})


SHELL = {"name": "BulletShell", "layer": "Props",
         "components": [{"type": "SpriteRenderer", "sprite": "projectile_shell", "sortingLayerName": "Ragdoll",
                         "sortingOrder": 1},
                        {"type": "Rigidbody2D", "mass": 1, "angularDrag": 0.5},
                        {"type": "BoxCollider2D", "size": [0.08, 0.04], "bounciness": 0.3},
                        {"type": "BulletShell"}]}

MUZZLE_FLASH = {"name": "MuzzleFlash", "layer": "FX",
                "components": [{"type": "ParticleSystem", "duration": 0.08, "loop": False, "rateOverTime": 0,
                                "bursts": [{"time": 0, "minCount": 1, "maxCount": 1}],
                                "startLifetime": {"min": 0.08, "max": 0.08}, "startSpeed": {"min": 0, "max": 0},
                                "startSize": {"min": 0.35, "max": 0.45}, "simulationSpace": "World",
                                "sprite": "fx_flash", "sortingLayerName": "Ragdoll", "sortingOrder": 10,
                                "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.2}],
                                "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"},
                                                      {"time": 1, "color": "#FFFFFF00"}]},
                               {"type": "ParticleSystemAutoReturn"}]}


def projectile(name, sprite, collider, component, gravity=0, children=None, sprite_scale=None):
    """A pooled projectile: starts on the player's bullet layer (the shooter sets its side's)."""
    render = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Ragdoll", "sortingOrder": 6}
    node = {"name": name, "layer": "Bullet_Player",
            "components": [{"type": "Rigidbody2D", "mass": 0.05, "gravityScale": gravity, "angularDrag": 0,
                            "collisionDetection": 1, "freezeRotation": True},
                           collider, component],
            "children": list(children or [])}
    if sprite_scale:
        node["children"].append({"name": "Sprite", "layer": "Bullet_Player", "scale": [sprite_scale, sprite_scale, 1],
                                 "components": [render]})
    else:
        node["components"].insert(0, render)
    return node


# A bullet that misses flies on for 1.5 s (the fastest cross about three screens) and goes back to the pool:
# misses are most of a battle's bullets, and each costs the physics for as long as it flies.
PROJECTILES = [
    projectile("Bullet", "projectile_bullet", {"type": "CircleCollider2D", "radius": 0.05},
               {"type": "Bullet", "lifetime": 1.5}),
    projectile("Arrow", "weapon_arrow", {"type": "BoxCollider2D", "size": [0.9, 0.08], "offset": [0.05, 0]},
               {"type": "Bullet", "lifetime": 1.5}),
    projectile("LaserBolt", "projectile_laser_bolt", {"type": "BoxCollider2D", "size": [0.4, 0.08]},
               {"type": "LaserBullet"}),
    projectile("Rocket", "projectile_rocket", {"type": "BoxCollider2D", "size": [0.54, 0.16]},
               {"type": "LauncherBullet", "lifetime": 3, "explosionForce": 1000,
                "explosionEffect": "Weapons/Parts/RocketBlast"},
               children=[{"name": "BombPoint", "layer": "Bullet_Player", "position": [0.28, 0]}]),
    projectile("GravityOrb", "projectile_gravity_orb", {"type": "CircleCollider2D", "radius": 1.2, "isTrigger": True},
               {"type": "GravityBullet", "explosionEffect": "Weapons/Parts/GravityBurst"}, sprite_scale=2.5),
]


def burst(sprite, count, lifetime, speed, size, colors, shape="Circle", radius=0.1, gravity=0, drag=2,
          blend="Alpha", grow=None, rotation=True, order=10):
    """A one-shot pooled effect: a burst of particles that hands itself back when it is done."""
    system = {"type": "ParticleSystem", "duration": lifetime[1], "loop": False, "playOnAwake": True,
              "rateOverTime": 0, "bursts": [{"time": 0, "minCount": count, "maxCount": count}],
              "startLifetime": {"min": lifetime[0], "max": lifetime[1]},
              "startSpeed": {"min": speed[0], "max": speed[1]}, "startSize": {"min": size[0], "max": size[1]},
              "startColor": {"min": colors[0], "max": colors[1]}, "gravityModifier": gravity, "drag": drag,
              "shape": shape, "radius": radius, "simulationSpace": "World", "sprite": sprite, "blendMode": blend,
              "sortingLayerName": "Ragdoll", "sortingOrder": order,
              "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}
    if rotation:
        system["startRotation"] = {"min": 0, "max": 360}
    if grow:
        system["sizeOverLifetime"] = [{"time": 0, "value": grow[0]}, {"time": 1, "value": grow[1]}]
    return system


def effect(name, *systems):
    node = {"name": name, "layer": "FX", "components": [systems[0], {"type": "ParticleSystemAutoReturn"}]}
    if len(systems) > 1:
        node["children"] = [{"name": "%s%d" % (name, i), "layer": "FX", "components": [sys]}
                            for i, sys in enumerate(systems[1:], 1)]
    return node


EFFECTS = [
    effect("BulletHitEnemy",
           burst("fx_splat", 1, (0.25, 0.3), (0, 0), (0.3, 0.4), ("#D63C28", "#E0533F"), grow=(0.6, 1.1)),
           burst("fx_particle", 6, (0.2, 0.35), (1.5, 3), (0.06, 0.1), ("#D63C28", "#FF8A30"), gravity=1)),
    effect("BulletHitBlock",
           burst("fx_spark", 5, (0.12, 0.25), (2, 4), (0.12, 0.2), ("#FFE066", "#FFFFFF"),
                 shape="Cone", radius=0.02),
           burst("fx_debris_chip", 3, (0.3, 0.5), (1, 2.5), (0.06, 0.1), ("#8D8F94", "#6B6D72"), gravity=1,
                 shape="Cone", radius=0.02)),
    effect("RocketBlast",
           burst("fx_flash", 1, (0.15, 0.15), (0, 0), (1.6, 1.6), ("#FFE066", "#FFE066"), grow=(0.5, 1.4)),
           burst("fx_ring", 1, (0.35, 0.35), (0, 0), (1, 1), ("#FFFFFF", "#FFFFFF"), grow=(0.3, 3.2), rotation=False),
           burst("fx_particle", 16, (0.3, 0.6), (3, 7), (0.12, 0.22), ("#FF8A30", "#D63C28"), drag=3),
           burst("fx_smoke", 6, (0.7, 1.1), (0.5, 1.5), (0.6, 0.9), ("#4A4A52", "#6B6D72"), gravity=-0.05,
                 grow=(0.6, 1.5), order=9)),
    effect("GravityBurst",
           burst("fx_ring", 1, (0.5, 0.5), (0, 0), (1, 1), ("#B48CFF", "#B48CFF"), grow=(3, 0.4),
                 rotation=False),
           burst("fx_star", 10, (0.4, 0.7), (-3, -1.5), (0.12, 0.2), ("#7A5CC7", "#E6D9FF"), shape="Circle",
                 radius=1.2, drag=0)),
    effect("SaberSpark",
           burst("fx_spark", 6, (0.12, 0.22), (2, 4), (0.12, 0.2), ("#4FC3FF", "#FFFFFF"),
                 blend="Additive"),
           burst("fx_flash", 1, (0.08, 0.08), (0, 0), (0.4, 0.4), ("#BDEBFF", "#BDEBFF"), grow=(0.6, 1.2))),
    effect("ThunderHit",
           burst("fx_lightning", 3, (0.12, 0.2), (0, 0), (0.8, 1.1), ("#FFE066", "#FFFFFF"),
                 rotation=True, blend="Additive"),
           burst("fx_ring", 1, (0.3, 0.3), (0, 0), (1, 1), ("#FFE066", "#FFE066"), grow=(0.3, 2.5), rotation=False)),
    effect("ThunderStrike",
           burst("fx_lightning", 1, (0.2, 0.25), (0, 0), (1.6, 1.6), ("#FFFFFF", "#FFE066"),
                 rotation=False, blend="Additive"),
           burst("fx_spark", 6, (0.15, 0.3), (1.5, 3), (0.12, 0.2), ("#FFE066", "#FFFFFF"))),
]


def main():
    for name, item_id, kind, side, pk, ek, w in CHARACTERS:
        write("Roles/" + name, character(name, item_id, kind, side, pk, ek, w))
    for name, item_id, kind, w, can_change, charger in ENEMIES:
        write("Roles/" + name, character(name, item_id, kind, "ENEMY", "player_blue", kind, w, can_change, charger))
    for row in WEAPONS:
        write("Weapons/" + row[0], weapon(*row))
    write("Weapons/Parts/BulletShell", SHELL)
    for node in PROJECTILES:
        write("Weapons/Projectiles/" + node["name"], node)
    for node in EFFECTS:
        write("Weapons/Parts/" + node["name"], node)
    write("Weapons/Parts/MuzzleFlash", MUZZLE_FLASH)


if __name__ == "__main__":
    main()
