#!/usr/bin/env python3
"""The floor checker passes a tree that keeps to the floors and names file, line, include and the
rule broken for each include against them."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.environ.get("TY_FLOORS_TOOL") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "floors", "check_floors.py")


def inc(*paths):
    return "".join('#include "%s"\n' % p for p in paths) + "int x;\n"


class FloorChecker(unittest.TestCase):
    def run_tree(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for rel, text in files.items():
            path = os.path.join(tmp.name, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        return subprocess.run([sys.executable, TOOL, tmp.name], capture_output=True, text=True)

    def test_includes_down_the_floors_pass(self):
        tree = {
            "engine/core/Ref.h": inc("engine/core/Object.h") + "#include <vector>\n",
            "engine/ui/EventSystem.h": inc("engine/platform/Input.h", "engine/core/Ref.h"),
            "game/Utils/GameLogger.h": inc("engine/core/Log.h"),
            "game/Core/Data/GameEvents.h": inc("game/Utils/GameLogger.h", "game/Core/Data/LayerType.h"),
            "game/Core/Data/LayerType.h": inc(),
            # Gameplay reaches the core services through their headers.
            "game/Gameplay/Roles/Role.cpp": inc("game/Core/Managers/ObjectSpawner.h",
                                                "game/Core/Managers/EventBus.h",
                                                "game/native/EventTracker.h",
                                                "game/Gameplay/Weapons/WeaponBase.h"),
            "game/Gameplay/Weapons/WeaponBase.cpp": inc("game/Gameplay/Roles/Role.h"),
            "game/Gameplay/Explosives/Bomb.cpp": inc("game/Gameplay/Roles/RoleManager.h",
                                                     "game/Core/Managers/MapManager.h"),
            "game/Fusion/FusionPanel.cpp": inc("game/UI/Components/ItemSlot.h",
                                               "game/Gameplay/Props/Crate.h"),
            # A service's source stands above gameplay and may use it.
            "game/Core/Managers/ObjectSpawner.cpp": inc("game/Core/Managers/ObjectSpawner.h",
                                                        "game/Gameplay/Roles/Role.h"),
            "game/UI/Panels/Deep/Sub.h": inc("../../Components/ItemSlot.h"),
            "game/UI/Components/ItemSlot.h": inc(),
        }
        result = self.run_tree(tree)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_include_against_the_floors_is_named(self):
        cases = [
            # (file, text, the line expected in the report)
            ("game/Core/Data/WorldItems.h", "// data\n" + inc("game/Gameplay/Components/ItemInfo.h"),
             'game/Core/Data/WorldItems.h:2: #include "game/Gameplay/Components/ItemInfo.h": '
             "Core/Data/ (floor data) may not include Gameplay/Components/ (floor components, above it)"),
            ("game/Gameplay/Roles/Role.cpp", inc("game/Core/Managers/PlayerInputHandler.h"),
             "Gameplay/Roles/ (floor characters) may not include Core/Managers/ (floor managers, above it)"),
            ("game/Core/Managers/ObjectSpawner.h", inc("game/Gameplay/Roles/Role.h"),
             "Core/Managers/ (floor services) may not include Gameplay/Roles/ (floor characters, above it)"),
            ("game/Localization/LanguageManager.cpp", inc("game/ad/ADManager.h"),
             "Localization/ (floor language) may not include ad/ (floor ad, above it)"),
            ("game/Core/Data/Slot.h", inc("../../UI/Components/ItemSlot.h"),
             "Core/Data/ (floor data) may not include UI/Components/"),
            ("game/Gameplay/Props/Balloon.cpp", inc("game/Fusion/Chamber.h"),
             "Gameplay/Props/ (floor props) may not include Fusion/"),
            ("engine/ui/Button.cpp", inc("game/UI/Core/Adverts.h"),
             'engine/ui/Button.cpp:1: #include "game/UI/Core/Adverts.h": engine/ never includes game/'),
            ("engine/platform/Input.cpp", inc("engine/ui/Canvas.h"),
             'engine/platform/Input.cpp:1: #include "engine/ui/Canvas.h": '
             "engine/platform may not include engine/ui (a later module)"),
            ("game/Gameplay/Vehicles/Car.h", inc(),
             "game/Gameplay/Vehicles/ has no floor: add it to FLOORS"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                result = self.run_tree({path: text})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout)

    def test_folders_sharing_a_floor_need_a_group(self):
        sys.path.insert(0, os.path.dirname(TOOL))
        import check_floors
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        for rel, text in {"game/A/a.h": inc("game/B/b.h"), "game/B/b.h": inc("game/A/a.h")}.items():
            os.makedirs(os.path.join(tmp.name, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(tmp.name, rel), "w", encoding="utf-8") as fh:
                fh.write(text)
        apart = check_floors.problems(tmp.name, [("pair", ["A/", "B/"])])
        self.assertEqual([(p, rule) for p, _, _, rule in apart],
                         [("game/A/a.h", "A/ and B/ share the pair floor and may not include each other"),
                          ("game/B/b.h", "B/ and A/ share the pair floor and may not include each other")])
        self.assertEqual(check_floors.problems(tmp.name, [("pair", ["A/", "B/"], "pair")]), [])

    def test_the_count_mode_reports_without_failing(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        os.makedirs(os.path.join(tmp.name, "game", "Utils"))
        with open(os.path.join(tmp.name, "game", "Utils", "A.h"), "w", encoding="utf-8") as fh:
            fh.write(inc("game/ad/ADManager.h", "game/UI/Core/Adverts.h"))
        counted = subprocess.run([sys.executable, TOOL, "--count", tmp.name], capture_output=True, text=True)
        self.assertEqual((counted.returncode, counted.stdout.strip()), (0, "2"))


if __name__ == "__main__":
    unittest.main()
