#!/usr/bin/env python3
"""Writes the fusion chamber's sprites: the machine's body in its animation frames, its cover and
its switch (content/sprites/props/prop_fusion_chamber_*.svg), the catalogue icon (props/prop_fusion_chamber.svg)
and the formula panel's placeholders (content/sprites/ui/ui_fusion_*.svg).

The machine is 3 x 3 world units around its root (100 px per unit): a glass chamber on the left
between two walls, a control column with lamps and a dial on the right with the switch on top and
an output spout on its right face. The frames differ only in the lamps, the dial and the glow in
the glass. Run from the repository root after changing the drawing:

    python3 tools/sprites/make_fusion_sprites.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites")

OUTLINE = "#1E1E28"
METAL, METAL_DARK, METAL_LIGHT = "#9AA4B1", "#5E6673", "#E3E8EF"
GLASS = "#A9D8F0"
ACCENT = "#FF9F1C"
RED, YELLOW, GREEN, OFF = "#D63C28", "#F2B632", "#5FAF4A", "#444955"
GLOW, GLOW_LIGHT = "#7A5CC7", "#B6A5E0"

# Body canvas: x from -1.55 to 1.75 units, y from -1.55 to 1.45 (the root sits at px 155, 145).
BODY_W, BODY_H = 330, 300


def X(x):
    return round((x + 1.55) * 100, 1)


def Y(y):
    return round((1.45 - y) * 100, 1)


def rect(x0, y0, x1, y1, fill, rx=0, stroke=True, width=4, opacity=None):
    """A rectangle between two world points (any corners)."""
    left, right = min(X(x0), X(x1)), max(X(x0), X(x1))
    top, bottom = min(Y(y0), Y(y1)), max(Y(y0), Y(y1))
    s = '<rect x="%g" y="%g" width="%g" height="%g"' % (left, top, right - left, bottom - top)
    if rx:
        s += ' rx="%g" ry="%g"' % (rx, rx)
    s += ' fill="%s"' % fill
    if opacity is not None:
        s += ' fill-opacity="%g"' % opacity
    if stroke:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round"' % (OUTLINE, width)
    return s + "/>"


def circle(cx, cy, r, fill, stroke=True, width=3, opacity=None):
    s = '<circle cx="%g" cy="%g" r="%g" fill="%s"' % (cx, cy, r, fill)
    if opacity is not None:
        s += ' fill-opacity="%g"' % opacity
    if stroke:
        s += ' stroke="%s" stroke-width="%g"' % (OUTLINE, width)
    return s + "/>"


def svg(width, height, parts):
    body = "\n".join("  " + p for p in parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def star(cx, cy, inner, outer, points, angle):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180.0 / points)
        pts.append("%.1f %.1f" % (cx + r * math.sin(a), cy - r * math.cos(a)))
    return "M" + " L".join(pts) + " Z"


def glass(glow):
    """The chamber's back glass with the energy inside; glow 0 (calm) to 1 (fusing)."""
    cx, cy = X(-0.4), Y(0.0)
    parts = [rect(-1.3, 1.0, 0.5, -1.1, GLASS, stroke=False, opacity=0.6)]
    parts.append(circle(cx, cy, 40 + 40 * glow, GLOW, stroke=False, opacity=0.2 + 0.25 * glow))
    parts.append(circle(cx, cy, 24 + 26 * glow, GLOW_LIGHT, stroke=False, opacity=0.5 + 0.4 * glow))
    if glow > 0:
        parts.append('<path d="%s" fill="#FFFFFF" fill-opacity="%g"/>'
                     % (star(cx, cy, 10 + 8 * glow, 30 + 40 * glow, 6, 30 * glow * 3), 0.55 + 0.4 * glow))
    parts.append(circle(cx, cy, 10 + 8 * glow, "#FFFFFF", stroke=False, opacity=0.95))
    parts.append(rect(-1.2, 0.9, -1.12, -1.0, "#FFFFFF", rx=4, stroke=False, opacity=0.6))
    parts.append(rect(-1.3, 1.0, 0.5, -1.1, "none"))
    return parts


def walls_and_base():
    parts = []
    for x0, x1 in ((-1.5, -1.3), (0.5, 0.7)):
        parts.append(rect(x0, 1.0, x1, -1.1, METAL, rx=4))
        parts.append(rect(x1 - 0.06, 0.96, x1 - 0.02, -1.06, METAL_DARK, stroke=False))
    parts.append(rect(-1.5, 1.14, -1.3, 1.0, METAL_DARK, rx=3))  # the hinge's bracket
    parts.append(rect(-1.5, -1.1, 1.5, -1.5, METAL_DARK, rx=8))
    parts.append(rect(-1.44, -1.14, 1.44, -1.2, METAL, stroke=False))
    for i in range(6):  # hazard stripes along the base's front
        x = -1.2 + i * 0.22
        parts.append('<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="%s"/>'
                     % (X(x), Y(-1.3), X(x + 0.1), Y(-1.3), X(x + 0.04), Y(-1.42), X(x - 0.06), Y(-1.42), ACCENT))
    for x in (-1.38, 1.38):
        parts.append(circle(X(x), Y(-1.34), 4, METAL_LIGHT, width=2))
    return parts


def column(lamps, needle):
    """The control column: lamps on a dark screen (colours left to right) and a dial."""
    parts = [rect(0.7, -0.2, 1.5, -1.1, METAL, rx=6)]
    parts.append(rect(1.42, -0.26, 1.46, -1.04, METAL_DARK, stroke=False))
    parts.append(rect(0.82, -0.32, 1.38, -0.66, OUTLINE, rx=5, stroke=False))
    for i, colour in enumerate(lamps):
        parts.append(circle(X(0.94 + i * 0.16), Y(-0.49), 6.5, colour, width=2))
    dx, dy = X(1.1), Y(-0.86)
    parts.append(circle(dx, dy, 13, "#FFFFFF", width=3))
    a = math.radians(needle)
    parts.append('<path d="M%g %g L%.1f %.1f" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                 % (dx, dy, dx + 10 * math.sin(a), dy - 10 * math.cos(a), RED))
    parts.append(circle(dx, dy, 3, OUTLINE, stroke=False))
    # The output spout on the right face, where a result comes out.
    parts.append(rect(1.5, -0.24, 1.72, -0.56, METAL_DARK, rx=4))
    parts.append(rect(1.62, -0.3, 1.7, -0.5, OUTLINE, rx=2, stroke=False))
    return parts


def body(glow, lamps, needle):
    return svg(BODY_W, BODY_H, glass(glow) + walls_and_base() + column(lamps, needle))


def cover():
    """The lid, pivot on its hinge at the left end; 2.2 units long."""
    parts = [
        '<rect x="6" y="10" width="228" height="20" rx="6" ry="6" fill="%s" stroke="%s" stroke-width="4" '
        'stroke-linejoin="round"/>' % (METAL, OUTLINE),
        '<rect x="14" y="13" width="212" height="4" rx="2" ry="2" fill="%s"/>' % METAL_LIGHT,
        '<rect x="96" y="19" width="60" height="7" rx="3" ry="3" fill="%s"/>' % ACCENT,
        '<rect x="204" y="2" width="26" height="10" rx="4" ry="4" fill="%s" stroke="%s" stroke-width="3" '
        'stroke-linejoin="round"/>' % (METAL_DARK, OUTLINE),
        circle(12, 20, 9, METAL_DARK),
        circle(12, 20, 3, METAL_LIGHT, stroke=False),
    ]
    return svg(240, 40, parts)


def switch():
    """The big red button, pivot at the middle of its foot."""
    parts = [
        '<rect x="10" y="52" width="60" height="14" rx="5" ry="5" fill="%s" stroke="%s" stroke-width="4" '
        'stroke-linejoin="round"/>' % (METAL_DARK, OUTLINE),
        '<rect x="30" y="34" width="20" height="20" fill="%s" stroke="%s" stroke-width="4"/>' % (METAL, OUTLINE),
        '<path d="M12 38 Q12 6 40 6 Q68 6 68 38 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
        % (RED, OUTLINE),
        '<path d="M22 30 Q24 14 40 13 Q30 18 28 30 Z" fill="#E0533F"/>',
    ]
    return svg(80, 70, parts)


def icon():
    """The catalogue icon: the machine closed and calm, with its switch, on one canvas."""
    inner = glass(0.3) + walls_and_base() + column([OFF, OFF, GREEN], -40)
    lid = '<g transform="translate(%g %g)">%s</g>' % (X(-1.5) - 12, Y(1.1) - 20, "".join(cover().split("\n")[1:-2]))
    button = '<g transform="translate(%g %g)">%s</g>' % (X(1.1) - 40, Y(-0.2) - 66, "".join(switch().split("\n")[1:-2]))
    return '<svg xmlns="http://www.w3.org/2000/svg" width="330" height="330" viewBox="0 -30 330 330">\n%s\n</svg>\n' % (
        "\n".join("  " + p for p in inner + [lid, button]))


def question(cx, cy, size, colour, width):
    """A question mark drawn as strokes (sprites carry no text)."""
    s = size / 100.0
    d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g" % (
        cx - 22 * s, cy - 22 * s, cx - 22 * s, cy - 48 * s, cx, cy - 48 * s,
        cx + 24 * s, cy - 48 * s, cx + 24 * s, cy - 26 * s, cx + 24 * s, cy - 10 * s, cx, cy + 2 * s)
    d += " L%g %g" % (cx, cy + 14 * s)
    return ['<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OUTLINE, width + 8 * s),
            '<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, colour, width),
            circle(cx, cy + 36 * s, 9 * s, colour, width=4 * s)]


def placeholder():
    """One anonymous material of a locked or secret formula."""
    parts = ['<rect x="6" y="6" width="84" height="84" rx="18" ry="18" fill="%s" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/>' % (METAL_LIGHT, OUTLINE)]
    parts += question(48, 50, 70, METAL, 9)
    return svg(96, 96, parts)


def secret():
    """The hidden result of a secret formula."""
    parts = [circle(64, 64, 54, GLOW, width=6),
             circle(64, 64, 40, GLOW_LIGHT, stroke=False, opacity=0.6),
             '<path d="%s" fill="#FFFFFF" fill-opacity="0.35"/>' % star(64, 64, 20, 52, 6, 0)]
    parts += question(64, 66, 100, "#FFFFFF", 12)
    return svg(128, 128, parts)


FRAMES = {
    "prop_fusion_chamber_ready": (0.0, [OFF, OFF, GREEN], -40),
    "prop_fusion_chamber_wait": (0.0, [OFF, YELLOW, OFF], 0),
    "prop_fusion_chamber_busy": (0.15, [RED, OFF, OFF], 40),
    "prop_fusion_chamber_output_1": (0.35, [RED, OFF, OFF], 70),
    "prop_fusion_chamber_output_2": (0.6, [OFF, YELLOW, OFF], 100),
    "prop_fusion_chamber_output_3": (0.85, [OFF, OFF, GREEN], 120),
    "prop_fusion_chamber_output_4": (1.0, [RED, YELLOW, GREEN], 130),
}


def write(rel, text):
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for name, (glow, lamps, needle) in FRAMES.items():
        write("props/%s.svg" % name, body(glow, lamps, needle))
    write("props/prop_fusion_chamber_cover.svg", cover())
    write("props/prop_fusion_chamber_switch.svg", switch())
    write("props/prop_fusion_chamber.svg", icon())
    write("ui/ui_fusion_placeholder.svg", placeholder())
    write("ui/ui_fusion_secret.svg", secret())


if __name__ == "__main__":
    main()
