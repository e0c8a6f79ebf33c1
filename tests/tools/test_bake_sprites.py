#!/usr/bin/env python3
"""The sprite checker accepts a clean sprite folder and names the file and fault in a broken one."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.environ.get("TY_SPRITE_TOOL") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "sprites", "bake_sprites.py")

GOOD_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            '<defs><linearGradient id="a"><stop offset="0" stop-color="#FFFFFF"/></linearGradient></defs>'
            '<rect x="2" y="2" width="96" height="96" fill="url(#a)" stroke="#1E1E28" stroke-width="4"/></svg>')


def svg_with(body, size='width="100" height="100" viewBox="0 0 100 100"'):
    return '<svg xmlns="http://www.w3.org/2000/svg" %s>%s</svg>' % (size, body)


class SpriteChecker(unittest.TestCase):
    def make_folder(self, manifest, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        root = tmp.name
        for rel, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as fh:
                fh.write(text)
        if manifest is not None:
            with open(os.path.join(root, "sprites.json"), "w", encoding="utf-8") as fh:
                fh.write(manifest if isinstance(manifest, str) else json.dumps(manifest))
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, TOOL, "--check", root], capture_output=True, text=True)

    def test_clean_folder_passes(self):
        root = self.make_folder({"sprites": {"block_a": {"file": "blocks/block_a.svg", "pivot": [0.5, 0.5],
                                                         "ppu": 100},
                                             "ui_a": {"file": "ui/ui_a.svg", "border": [50, 10, 50, 90]}}},
                                {"blocks/block_a.svg": GOOD_SVG, "ui/ui_a.svg": GOOD_SVG})
        result = self.run_check(root)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("2 sprites OK", result.stdout)

    def test_each_fault_is_reported_with_its_place(self):
        entry = {"file": "blocks/block_a.svg", "pivot": [0.5, 0.5], "ppu": 100}
        ok = {"blocks/block_a.svg": GOOD_SVG}
        cases = [
            ("manifest missing", None, ok, "sprites.json: missing"),
            ("manifest not json", "{ sprites: ", ok, "sprites.json: not valid JSON"),
            ("no sprites object", {"things": {}}, ok, 'must be an object with a "sprites" object'),
            ("duplicate name", '{"sprites": {"block_a": %s, "block_a": %s}}' % (json.dumps(entry), json.dumps(entry)),
             ok, "'block_a' appears more than once"),
            ("bad name", {"sprites": {"Block-A": dict(entry, file="blocks/Block-A.svg")}},
             {"blocks/Block-A.svg": GOOD_SVG}, "Block-A: name must be lowercase"),
            ("pivot out of range", {"sprites": {"block_a": dict(entry, pivot=[0.5, 1.2])}}, ok,
             "block_a: pivot [0.5, 1.2] is outside [0, 1]"),
            ("pivot wrong shape", {"sprites": {"block_a": dict(entry, pivot=[0.5])}}, ok,
             "block_a: pivot must be [x, y] numbers"),
            ("bad ppu", {"sprites": {"block_a": dict(entry, ppu=0)}}, ok, "block_a: ppu must be a positive number"),
            ("border wrong shape", {"sprites": {"block_a": dict(entry, border=[4, 4, 4])}}, ok,
             "block_a: border must be [left, bottom, right, top] numbers"),
            ("border not numbers", {"sprites": {"block_a": dict(entry, border=[4, "4", 4, 4])}}, ok,
             "block_a: border must be [left, bottom, right, top] numbers"),
            ("border negative", {"sprites": {"block_a": dict(entry, border=[4, -1, 4, 4])}}, ok,
             "block_a: border [4, -1, 4, 4] has a negative width"),
            ("border wider than the sprite", {"sprites": {"block_a": dict(entry, border=[60, 0, 41, 0])}}, ok,
             "block_a: border [60, 0, 41, 0] is larger than the sprite (100x100)"),
            ("border taller than the sprite", {"sprites": {"block_a": dict(entry, border=[0, 50, 0, 50.5])}}, ok,
             "block_a: border [0, 50, 0, 50.5] is larger than the sprite (100x100)"),
            ("file missing", {"sprites": {"block_a": entry}}, {}, "file 'blocks/block_a.svg' does not exist"),
            ("file escapes folder", {"sprites": {"block_a": dict(entry, file="../block_a.svg")}}, ok,
             "must be a relative path inside the sprite folder"),
            ("file not named after sprite", {"sprites": {"block_a": dict(entry, file="blocks/other.svg")}},
             {"blocks/other.svg": GOOD_SVG}, "is not named after the sprite"),
            ("unlisted svg", {"sprites": {"block_a": entry}}, dict(ok, **{"blocks/block_b.svg": GOOD_SVG}),
             "blocks/block_b.svg: SVG is not listed"),
            ("broken xml", {"sprites": {"block_a": entry}}, {"blocks/block_a.svg": "<svg><rect></svg>"},
             "blocks/block_a.svg: not well-formed XML"),
            ("no namespace", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": '<svg width="10" height="10" viewBox="0 0 10 10"/>'},
             "root element must be <svg> in the SVG namespace"),
            ("no size", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with("", 'viewBox="0 0 100 100"')}, "width and height must be positive"),
            ("no viewBox", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with("", 'width="100" height="100"')}, "viewBox must be four numbers"),
            ("viewBox differs", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with("", 'width="100" height="100" viewBox="0 0 50 50"')},
             "viewBox size 50x50 differs from width/height 100x100"),
            ("text", {"sprites": {"block_a": entry}}, {"blocks/block_a.svg": svg_with("<text>hi</text>")},
             "unsupported element <text>"),
            ("filter", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with('<defs><filter id="f"/></defs>')}, "unsupported element <filter>"),
            ("mask", {"sprites": {"block_a": entry}}, {"blocks/block_a.svg": svg_with('<mask id="m"/>')},
             "unsupported element <mask>"),
            ("clip path", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with('<clipPath id="c"/><rect width="1" height="1" clip-path="url(#c)"/>')},
             "unsupported element <clipPath>"),
            ("css block", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with("<style>rect{fill:red}</style>")}, "unsupported element <style>"),
            ("css class", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with('<rect class="x" width="1" height="1"/>')},
             "unsupported attribute class on <rect>"),
            ("inline style", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with('<rect style="fill:red" width="1" height="1"/>')},
             "unsupported attribute style on <rect>"),
            ("dangling gradient", {"sprites": {"block_a": entry}},
             {"blocks/block_a.svg": svg_with('<rect fill="url(#nope)" width="1" height="1"/>')},
             "reference url(#nope) has no matching id"),
        ]
        for label, manifest, files, expected in cases:
            with self.subTest(label):
                result = self.run_check(self.make_folder(manifest, files))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)

    def test_sheet_inlines_every_sprite_with_separate_ids(self):
        manifest = {"sprites": {"block_a": {"file": "blocks/block_a.svg"}, "block_b": {"file": "blocks/block_b.svg"}}}
        root = self.make_folder(manifest, {"blocks/block_a.svg": GOOD_SVG, "blocks/block_b.svg": GOOD_SVG})
        out = os.path.join(root, "sheet.svg")
        result = subprocess.run([sys.executable, TOOL, "--sheet", out, root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = open(out, encoding="utf-8").read()
        self.assertIn('id="s0_a"', text)
        self.assertIn('id="s1_a"', text)
        self.assertIn("url(#s1_a)", text)
        self.assertNotIn("url(#a)", text)


if __name__ == "__main__":
    unittest.main()
