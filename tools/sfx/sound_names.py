"""The game's sound identifiers in value order (index = enum value)."""

SFX_NAMES = (
    "Boom", "Click", "Collision1", "Collision2", "DeleteBlock", "DeleteItem",
    "EquipGun", "EquipItem", "Generate", "Grenade", "Hit", "Infected",
    "Landmine", "Latch", "Missile", "Nuclear", "Pistol", "Place", "Rifle",
    "Shotgun", "Smoke", "Sniper", "Heal", "Bigger", "Bang1", "Bang2", "Bang3",
    "OpenDoor", "Growl", "Nail", "Rope", "Balloon", "Jetpack", "Portal",
    "Bounce", "Wind1", "Wind2", "Fat1", "Fat2", "Fat3", "ArrowShot",
    "ArrowHit", "Exp_Merge1", "Exp_Merge2", "Gravity", "Larsergun",
    "Larsersword1", "ShellDrop",
)

MUSIC_NAMES = ("UwUFunk",)

# Sounds the game plays as looping effects; their files loop seamlessly.
LOOPING_SFX = ("Missile", "Gravity")
