#!/usr/bin/env python3
"""Checks the sprite set and lays it out for previewing.

The game rasterizes sprite SVGs at load time with SDL_image's built-in rasterizer, which
understands only plain shapes (path, rect, circle, ellipse, line, polyline, polygon), groups,
presentation attributes and linear/radial gradients. Anything else (text, filters, masks,
clip paths, CSS) is silently dropped there, so it is rejected here instead.

  bake_sprites.py --check content/sprites        validate sprites.json and every SVG
  bake_sprites.py --list content/sprites         print the sprite names by group
  bake_sprites.py --sheet out.svg content/sprites   one SVG with every sprite on a grid

Exit status: 0 when clean, 1 when problems were found (each printed as "file: problem"),
2 for bad usage.
"""

import argparse
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
MANIFEST = "sprites.json"
NAME_RE = re.compile(r"^[a-z0-9]+(_[a-z0-9]+)*$")
NUMBER_RE = re.compile(r"^\s*([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px)?\s*$")

# Elements the rasterizer draws or needs for gradients.
ALLOWED_ELEMENTS = {
    "svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
    "linearGradient", "radialGradient", "stop", "title", "desc",
}
# Attributes that only work through features the rasterizer lacks.
FORBIDDEN_ATTRIBUTES = {"class", "style", "clip-path", "mask", "filter"}
URL_RE = re.compile(r"url\(\s*#([^)\s]+)\s*\)")


class Problems:
    """Collects "where: what" messages."""

    def __init__(self):
        self.items = []

    def add(self, where, what):
        self.items.append("%s: %s" % (where, what))

    def __bool__(self):
        return bool(self.items)


def local_name(tag):
    return tag.split("}", 1)[1] if tag.startswith("{") else tag


def parse_length(text):
    if text is None:
        return None
    m = NUMBER_RE.match(text)
    return float(m.group(1)) if m else None


def load_manifest(root, problems):
    path = os.path.join(root, MANIFEST)
    where = MANIFEST

    def no_duplicates(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                problems.add(where, "sprite name '%s' appears more than once" % key)
            seen[key] = value
        return seen

    try:
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh, object_pairs_hook=no_duplicates)
    except FileNotFoundError:
        problems.add(where, "missing (looked in %s)" % root)
        return None
    except (json.JSONDecodeError, UnicodeDecodeError) as err:
        problems.add(where, "not valid JSON: %s" % err)
        return None
    sprites = data.get("sprites") if isinstance(data, dict) else None
    if not isinstance(sprites, dict):
        problems.add(where, 'top level must be an object with a "sprites" object')
        return None
    return sprites


def is_number_list(value, length):
    return (isinstance(value, list) and len(value) == length
            and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value))


def check_border_fits(name, entry, width, height, problems):
    """A nine-slice border's opposite sides must fit in the picture together."""
    border = entry.get("border")
    if not is_number_list(border, 4) or any(v < 0 for v in border):
        return  # absent, or already reported
    left, bottom, right, top = border
    if left + right > width or bottom + top > height:
        problems.add("%s: %s" % (MANIFEST, name),
                     "border %s is larger than the sprite (%gx%g)" % (border, width, height))


def check_entry(root, name, entry, problems):
    """Checks one manifest entry; returns the SVG's relative path when it is worth opening."""
    where = "%s: %s" % (MANIFEST, name)
    if not NAME_RE.match(name):
        problems.add(where, "name must be lowercase letters, digits and single underscores")
    if not isinstance(entry, dict):
        problems.add(where, "entry must be an object")
        return None
    for key in entry:
        if key not in ("file", "pivot", "ppu", "border"):
            problems.add(where, "unknown key '%s'" % key)
    pivot = entry.get("pivot", [0.5, 0.5])
    if not is_number_list(pivot, 2):
        problems.add(where, "pivot must be [x, y] numbers")
    elif not all(0.0 <= v <= 1.0 for v in pivot):
        problems.add(where, "pivot %s is outside [0, 1]" % pivot)
    ppu = entry.get("ppu", 100)
    if isinstance(ppu, bool) or not isinstance(ppu, (int, float)) or ppu <= 0:
        problems.add(where, "ppu must be a positive number")
    border = entry.get("border")
    if border is not None:
        if not is_number_list(border, 4):
            problems.add(where, "border must be [left, bottom, right, top] numbers")
        elif any(v < 0 for v in border):
            problems.add(where, "border %s has a negative width" % border)
    rel = entry.get("file")
    if not isinstance(rel, str) or not rel:
        problems.add(where, "file is missing")
        return None
    parts = rel.split("/")
    if rel.startswith("/") or ".." in parts or "\\" in rel:
        problems.add(where, "file '%s' must be a relative path inside the sprite folder" % rel)
        return None
    if len(parts) != 2 or not rel.endswith(".svg"):
        problems.add(where, "file '%s' must be <group>/<name>.svg" % rel)
    elif parts[1][:-4] != name:
        problems.add(where, "file '%s' is not named after the sprite (expected %s/%s.svg)" % (rel, parts[0], name))
    if not os.path.isfile(os.path.join(root, rel)):
        problems.add(where, "file '%s' does not exist" % rel)
        return None
    return rel


def check_svg(root, rel, problems):
    """Checks that an SVG parses and uses only what the rasterizer supports."""
    try:
        tree = ET.parse(os.path.join(root, rel))
    except ET.ParseError as err:
        problems.add(rel, "not well-formed XML: %s" % err)
        return None
    svg = tree.getroot()
    if svg.tag != "{%s}svg" % SVG_NS:
        problems.add(rel, "root element must be <svg> in the SVG namespace (xmlns=\"%s\")" % SVG_NS)
        return None
    width, height = parse_length(svg.get("width")), parse_length(svg.get("height"))
    if not width or not height:
        problems.add(rel, "width and height must be positive pixel sizes")
    box = (svg.get("viewBox") or "").replace(",", " ").split()
    try:
        box = [float(v) for v in box]
    except ValueError:
        box = []
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        problems.add(rel, "viewBox must be four numbers with a positive size")
    elif width and height and (not math.isclose(box[2], width) or not math.isclose(box[3], height)):
        problems.add(rel, "viewBox size %gx%g differs from width/height %gx%g" % (box[2], box[3], width, height))
    ids, refs = set(), set()
    for el in svg.iter():
        tag = local_name(el.tag)
        if not isinstance(el.tag, str) or el.tag.startswith("{") and not el.tag.startswith("{%s}" % SVG_NS):
            problems.add(rel, "element <%s> is not SVG" % tag)
            continue
        if tag not in ALLOWED_ELEMENTS:
            problems.add(rel, "unsupported element <%s>" % tag)
        for attr, value in el.attrib.items():
            attr = local_name(attr)
            if attr in FORBIDDEN_ATTRIBUTES:
                problems.add(rel, "unsupported attribute %s on <%s>" % (attr, tag))
            if attr == "id":
                ids.add(value)
            refs.update(URL_RE.findall(value))
    for ref in sorted(refs - ids):
        problems.add(rel, "reference url(#%s) has no matching id" % ref)
    return (width, height) if width and height else None


def list_svgs(root):
    found = set()
    for dirpath, _, files in os.walk(root):
        for f in files:
            if f.endswith(".svg"):
                found.add(os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/"))
    return found


def check(root):
    """Returns (problems, {name: (rel, width, height, pivot)})."""
    problems = Problems()
    sprites = load_manifest(root, problems)
    good = {}
    if sprites is None:
        return problems, good
    for name, entry in sprites.items():
        rel = check_entry(root, name, entry, problems)
        if rel:
            size = check_svg(root, rel, problems)
            if size:
                check_border_fits(name, entry, size[0], size[1], problems)
                good[name] = (rel, size[0], size[1], entry.get("pivot", [0.5, 0.5]))
    listed = {e.get("file") for e in sprites.values() if isinstance(e, dict)}
    for rel in sorted(list_svgs(root) - listed):
        problems.add(rel, "SVG is not listed in %s" % MANIFEST)
    return problems, good


def prefixed(el, prefix):
    """Copies an element tree, renaming ids (and references to them) so sheets can mix files."""
    out = ET.Element(el.tag, {})
    for attr, value in el.attrib.items():
        if local_name(attr) == "id":
            value = prefix + value
        else:
            value = URL_RE.sub(lambda m: "url(#%s%s)" % (prefix, m.group(1)), value)
            if local_name(attr) == "href" and value.startswith("#"):
                value = "#" + prefix + value[1:]
        out.set(attr, value)
    for child in el:
        out.append(prefixed(child, prefix))
    return out


def sheet(root, good, out_path, columns, cell):
    """Writes one SVG with every sprite scaled into a grid cell, in manifest order."""
    ET.register_namespace("", SVG_NS)
    pad = cell // 10
    rows = (len(good) + columns - 1) // columns
    width, height = columns * cell, max(1, rows) * cell
    doc = ET.Element("{%s}svg" % SVG_NS, {"width": str(width), "height": str(height),
                                          "viewBox": "0 0 %d %d" % (width, height)})
    ET.SubElement(doc, "{%s}rect" % SVG_NS, {"width": str(width), "height": str(height), "fill": "#DDE3EA"})
    for i, (name, (rel, w, h, _)) in enumerate(good.items()):
        x, y = (i % columns) * cell, (i // columns) * cell
        ET.SubElement(doc, "{%s}rect" % SVG_NS, {"x": str(x + 2), "y": str(y + 2), "width": str(cell - 4),
                                                 "height": str(cell - 4), "rx": "6", "fill": "#F4F6F9"})
        scale = min(1.0, (cell - 2 * pad) / w, (cell - 2 * pad) / h)
        ox, oy = x + (cell - w * scale) / 2, y + (cell - h * scale) / 2
        group = ET.SubElement(doc, "{%s}g" % SVG_NS,
                              {"transform": "translate(%.2f %.2f) scale(%.4f)" % (ox, oy, scale)})
        src = prefixed(ET.parse(os.path.join(root, rel)).getroot(), "s%d_" % i)
        for child in src:
            group.append(child)
    ET.ElementTree(doc).write(out_path, encoding="utf-8", xml_declaration=False)


def main(argv):
    ap = argparse.ArgumentParser(description="Check the sprite set and lay it out for previewing.")
    ap.add_argument("root", help="sprite folder holding sprites.json")
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true", help="validate the manifest and every SVG")
    mode.add_argument("--list", action="store_true", help="print sprite names grouped by folder")
    mode.add_argument("--sheet", metavar="OUT.svg", help="write a contact sheet SVG")
    ap.add_argument("--columns", type=int, default=12)
    ap.add_argument("--cell", type=int, default=140)
    args = ap.parse_args(argv)
    if args.columns < 1 or args.cell < 16:
        ap.error("--columns must be at least 1 and --cell at least 16")

    problems, good = check(args.root)
    for line in problems.items:
        print(line, file=sys.stderr)
    if args.list:
        groups = {}
        for name, (rel, _, _, _) in good.items():
            groups.setdefault(rel.split("/")[0], []).append(name)
        for grp, names in groups.items():
            print("%s (%d): %s" % (grp, len(names), " ".join(names)))
    elif args.sheet:
        sheet(args.root, good, args.sheet, args.columns, args.cell)
    if problems:
        print("%d problem(s) in %s" % (len(problems.items), args.root), file=sys.stderr)
        return 1
    if args.check:
        print("%d sprites OK" % len(good))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
