#!/usr/bin/env python3
"""Writes the line icons of the main window bars, the camera tiles and the
acquisition strip as SVG files beside this script.

Every bar icon comes in the look of its button state: silver for normal,
amber for checked ("_chk"), dim grey for disabled ("_dsb") and white for
hover ("_hvr"). Run it after changing a shape; the SVGs are what the build
renders and what is committed."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

STATES = {"": "#D8D8D8", "_chk": "#FFAA34", "_dsb": "#5A5A5A", "_hvr": "#FFFFFF"}
RED = "#E04848"


def svg(w, h, body, view=None):
    view = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">\n'
            f'{body}</svg>\n')


def line_group(c, inner, width=3.5):
    return (f'  <g fill="none" stroke="{c}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">\n{inner}  </g>\n')


def tri(points, c):
    return f'  <polygon points="{points}" fill="{c}"/>\n'


# 64 x 64 shapes, each a function of the colour.
SHAPES = {
    "left": lambda c: line_group(c, '    <path d="M38 16 L22 32 L38 48"/>\n', 5),
    "right": lambda c: line_group(c, '    <path d="M26 16 L42 32 L26 48"/>\n', 5),
    "system": lambda c: line_group(c, (
        '    <circle cx="32" cy="32" r="8"/>\n'
        '    <path d="M32 12v7M32 45v7M12 32h7M45 32h7M17.9 17.9l5 5M41.1 41.1l5 5'
        'M17.9 46.1l5-5M41.1 22.9l5-5"/>\n')),
    "timestamp": lambda c: line_group(c, (
        '    <circle cx="32" cy="32" r="18"/>\n    <path d="M32 21v11l8 6"/>\n')),
    "enum": lambda c: line_group(c, (
        '    <rect x="16" y="24" width="26" height="18" rx="3"/>\n'
        '    <path d="M42 29l8-5v18l-8-5"/>\n'
        '    <path d="M20 16a16 16 0 0 1 24 0"/>\n    <path d="M44 12v4h-4"/>\n')),
    "camcfgld": lambda c: line_group(c, (
        '    <path d="M12 22h14l4 4h22v22H12z"/>\n    <path d="M32 44V30M26 36l6-6 6 6"/>\n')),
    "camcfgsv": lambda c: line_group(c, (
        '    <path d="M14 14h30l6 6v30H14z"/>\n    <rect x="22" y="14" width="16" height="11"/>\n'
        '    <rect x="21" y="34" width="22" height="16"/>\n')),
    "save": lambda c: line_group(c, (
        '    <path d="M32 12v24M22 27l10 10 10-10"/>\n    <path d="M14 40v10h36V40"/>\n')),
    "savefld": lambda c: line_group(c, (
        '    <path d="M10 20h14l4 4h20v8"/>\n    <path d="M10 20v26h18"/>\n'
        '    <path d="M34 48l2-7 12-12 5 5-12 12z"/>\n')),
    "zoom": lambda c: line_group(c, (
        '    <circle cx="28" cy="28" r="13"/>\n    <path d="M38 38l12 12M22 28h12M28 22v12"/>\n')),
    "rec": lambda c: (line_group(c, '    <circle cx="32" cy="32" r="20"/>\n') +
                      f'  <circle cx="32" cy="32" r="12" fill="{RED if c == STATES[""] else c}"/>\n'),
    "pb_first": lambda c: line_group(c, '    <path d="M18 18v28"/>\n') +
        tri("46,18 24,32 46,46", c),
    "pb_prev": lambda c: tri("40,18 20,32 40,46", c) + line_group(c, '    <path d="M44 18v28"/>\n'),
    "pb_rew": lambda c: tri("32,18 12,32 32,46", c) + tri("52,18 32,32 52,46", c),
    "pb_stop": lambda c: f'  <rect x="20" y="20" width="24" height="24" rx="2" fill="{c}"/>\n',
    "pb_fwd": lambda c: tri("12,18 32,32 12,46", c) + tri("32,18 52,32 32,46", c),
    "pb_next": lambda c: line_group(c, '    <path d="M20 18v28"/>\n') + tri("24,18 44,32 24,46", c),
    "pb_last": lambda c: tri("18,18 40,32 18,46", c) + line_group(c, '    <path d="M46 18v28"/>\n'),
    "pb_zero": lambda c: line_group(c, (
        '    <ellipse cx="32" cy="36" rx="9" ry="13"/>\n    <path d="M26 45l12-18"/>\n'
        '    <path d="M14 14h36"/>\n')) + tri("26,14 38,14 32,20", c),
    "pb_loop": lambda c: line_group(c, (
        '    <path d="M16 34v-6a8 8 0 0 1 8-8h24"/>\n    <path d="M42 14l6 6-6 6"/>\n'
        '    <path d="M48 30v6a8 8 0 0 1-8 8H16"/>\n    <path d="M22 38l-6 6 6 6"/>\n')),
    # The speed button carries its own text; its picture is only a quiet frame.
    "pb_speed": lambda c: line_group(c, '    <rect x="6" y="14" width="52" height="36" rx="6"/>\n', 2),
    "ll": lambda c: line_group(c, (
        '    <path d="M38 12a20 20 0 1 0 14 30a16 16 0 0 1-14-30z"/>\n'
        '    <path d="M46 14v6M43 17h6"/>\n')),
    "ae": lambda c: line_group(c, (
        '    <circle cx="32" cy="32" r="22"/>\n    <path d="M22 44l10-24 10 24M26 36h12"/>\n')),
    "trash": lambda c: line_group(c, (
        '    <path d="M16 20h32M26 20v-5h12v5"/>\n    <path d="M20 20l2 30h20l2-30"/>\n'
        '    <path d="M28 27v16M36 27v16"/>\n')),
    "trashred": lambda c: line_group(RED if c == STATES[""] else c, (
        '    <path d="M16 20h32M26 20v-5h12v5"/>\n    <path d="M20 20l2 30h20l2-30"/>\n'
        '    <path d="M27 29l10 12M37 29l-10 12"/>\n')),
    "info": lambda c: line_group(c, (
        '    <circle cx="32" cy="32" r="20"/>\n    <path d="M32 29v14"/>\n')) +
        f'  <circle cx="32" cy="21.5" r="2.8" fill="{c}"/>\n',
}

# Which variants each bar image needs: the image styles name them.
VARIANTS = {name: ["", "_chk", "_dsb"] for name in SHAPES}
VARIANTS["ll"] = VARIANTS["ae"] = ["", "_chk", "_dsb", "_hvr"]


def battery(level, charge=False):
    c = STATES[""]
    fill = "#FFAA34" if charge else ("#4CC04C" if level > 1 else RED)
    bars = "".join(f'  <rect x="{4 + i * 3.6:.1f}" y="7" width="2.6" height="6" fill="{fill}"/>\n'
                   for i in range(level))
    bolt = (f'  <polygon points="12,5 8,11 11,11 9,16 15,9 12,9 14,5" fill="{fill}"/>\n'
            if charge else "")
    body = (f'  <rect x="2" y="5" width="20" height="10" rx="1.5" fill="none" stroke="{c}" stroke-width="1.5"/>\n'
            f'  <rect x="22" y="8" width="2" height="4" fill="{c}"/>\n' + bars + bolt)
    return svg(26, 20, body)


def arrow(direction):
    d = "M13 12 L7 20 L13 28" if direction == "left" else "M7 12 L13 20 L7 28"
    return svg(20, 40, line_group(STATES[""], f'    <path d="{d}"/>\n', 2.5))


# Tile buttons sit over the picture; they are drawn on a dark plate so they
# read over any camera picture.
def tile_button(w, h, inner):
    plate = f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="3" fill="#201F1F" fill-opacity="0.75"/>\n'
    return svg(w, h, plate + inner)


def camera(body_w, body_h, lens_r, top=None, grip=False, fins=0, accent="#FFAA34"):
    """A camera seen slightly from the front: body, lens, optional handle."""
    c = "#C8C8C8"
    x = (112 - body_w) / 2 - 6
    y = (112 - body_h) / 2 + 6
    parts = [f'  <rect x="{x}" y="{y}" width="{body_w}" height="{body_h}" rx="6" fill="#3A3A3A" '
             f'stroke="{c}" stroke-width="2.5"/>\n']
    if top == "handle":
        parts.append(f'  <path d="M{x + 12} {y} v-12 h{body_w - 24} v12" fill="none" stroke="{c}" '
                     f'stroke-width="3" stroke-linejoin="round"/>\n')
    elif top == "block":
        parts.append(f'  <rect x="{x + body_w * 0.55}" y="{y - 10}" width="{body_w * 0.3}" height="10" '
                     f'fill="#2C2C2C" stroke="{c}" stroke-width="2"/>\n')
    if grip:
        parts.append(f'  <rect x="{x - 8}" y="{y + 6}" width="8" height="{body_h - 12}" rx="3" '
                     f'fill="#2C2C2C" stroke="{c}" stroke-width="2"/>\n')
    for i in range(fins):
        fx = x + 10 + i * 7
        parts.append(f'  <path d="M{fx} {y + body_h - 14} v8" stroke="#8A8A8A" stroke-width="2.5" '
                     f'stroke-linecap="round"/>\n')
    cx = x + body_w
    cy = y + body_h / 2
    parts.append(f'  <rect x="{cx}" y="{cy - lens_r}" width="{lens_r * 0.9}" height="{lens_r * 2}" '
                 f'rx="2" fill="#2C2C2C" stroke="{c}" stroke-width="2.5"/>\n')
    parts.append(f'  <circle cx="{cx + lens_r * 0.9}" cy="{cy}" r="{lens_r * 0.75}" fill="#151515" '
                 f'stroke="{c}" stroke-width="2.5"/>\n')
    parts.append(f'  <circle cx="{cx + lens_r * 0.9}" cy="{cy}" r="{lens_r * 0.3}" fill="#3C5A80"/>\n')
    parts.append(f'  <circle cx="{x + 10}" cy="{y + 10}" r="3" fill="{accent}"/>\n')
    return svg(112, 112, "".join(parts))


FAMILIES = {
    1: dict(body_w=56, body_h=44, lens_r=14),
    2: dict(body_w=50, body_h=50, lens_r=15, top="handle"),
    3: dict(body_w=50, body_h=50, lens_r=15, top="block"),
    4: dict(body_w=50, body_h=50, lens_r=15),
    5: dict(body_w=62, body_h=40, lens_r=13, fins=4),
    6: dict(body_w=46, body_h=46, lens_r=16, grip=True),
    7: dict(body_w=46, body_h=46, lens_r=16, grip=True, top="block"),
    8: dict(body_w=64, body_h=34, lens_r=12, fins=5),
    9: dict(body_w=64, body_h=34, lens_r=12, fins=5, top="handle"),
    10: dict(body_w=44, body_h=56, lens_r=13, accent="#4CC04C"),
    11: dict(body_w=40, body_h=40, lens_r=12, accent="#4C9CE0"),
}


def write(name, text):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


def main():
    for name, shape in SHAPES.items():
        for suffix in VARIANTS[name]:
            write(name + suffix, svg(64, 64, shape(STATES[suffix])))
    for level in range(6):
        write(f"batt_{level:02d}", battery(level))
    write("batt_charge", battery(3, charge=True))
    write("m_arr_left", arrow("left"))
    write("m_arr_right", arrow("right"))
    silver = STATES[""]
    write("reset", tile_button(56, 31, line_group(silver, (
        '    <path d="M20 10a8 8 0 1 0 9 3"/>\n    <path d="M29 8v5h-5"/>\n'
        '    <path d="M36 12h8M36 16h8M36 20h8"/>\n'), 2.2)))
    write("erase", tile_button(56, 31, line_group(silver, (
        '    <rect x="20" y="8" width="16" height="15" rx="2"/>\n'
        '    <path d="M24 12l8 7M32 12l-8 7"/>\n'), 2.2)))
    write("3d", tile_button(48, 48, line_group(silver, (
        '    <circle cx="16" cy="26" r="7"/>\n    <circle cx="32" cy="26" r="7"/>\n'
        '    <path d="M23 26h2M9 26l-3-8M39 26l3-8"/>\n'), 2.5)))
    for family, look in FAMILIES.items():
        write(f"camfam{family:02d}", camera(**look))


if __name__ == "__main__":
    main()
