#!/usr/bin/env python3
"""The template check passes templates that are what their generators write, and names the file and
the first differing line of each that drifted, or the file that is missing."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = os.environ.get("TY_TEMPLATES_TOOL") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "templates", "check_templates.py")
SHIPPED = os.path.join(os.path.dirname(os.path.abspath(TOOL)), "..", "..", "content", "templates")


def edit(rel, old, new):
    def apply(folder):
        path = os.path.join(folder, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        assert old in text, (rel, old)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))
    return apply


def remove(rel):
    return lambda folder: os.remove(os.path.join(folder, rel))


class TemplateCheck(unittest.TestCase):
    def check(self, change):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        folder = os.path.join(tmp.name, "templates")
        shutil.copytree(SHIPPED, folder)
        change(folder)
        return subprocess.run([sys.executable, "-B", TOOL, "--templates", folder],
                              capture_output=True, text=True)

    def test_the_shipped_templates_pass(self):
        run = self.check(lambda folder: None)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("generated templates match", run.stdout)

    def test_each_drift_is_named(self):
        cases = [
            ("a field left out of a shipped file",
             edit("Roles/PlayerRed.json", '      "obstacleJumpSideImpulse": 30,\n', ""),
             "Roles/PlayerRed.json: differs from its generator, line"),
            ("a value changed by hand",
             edit("Tools/Bomb.json", '"explodeRadius": ', '"explodeRadius": 1'),
             "Tools/Bomb.json: differs from its generator, line"),
            ("a generated file that does not ship", remove("Props/Ball.json"),
             "Props/Ball.json: generated but not shipped"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                run = self.check(change)
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                lines = run.stdout.splitlines()
                self.assertEqual(len(lines), 1, run.stdout)
                self.assertTrue(lines[0].startswith(expected), lines[0])


if __name__ == "__main__":
    unittest.main()
