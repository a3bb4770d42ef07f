#!/usr/bin/env python3
"""Writes the icons of Dovrel's bars, playback bar and camera tiles as SVG
files beside this script, in the look of the shared bar icons: silver normal,
amber checked ("_chk"), dim grey disabled ("_dsb"). Run it after changing a
shape; the SVGs are what the build renders and what is committed."""

from gen_bar_icons import RED, STATES, camera, line_group, svg, tile_button, tri, write

AMBER = "#FFAA34"


def card(c, label):
    """A storage card outline with a short label."""
    return line_group(c, (
        '    <path d="M20 12h18l8 8v32H20z"/>\n'
        '    <path d="M26 12v7M31 12v7M36 12v7"/>\n')) + (
        f'  <text x="33" y="44" font-family="Liberation Sans, sans-serif" font-size="11" '
        f'font-weight="bold" fill="{c}" text-anchor="middle">{label}</text>\n')


def save_to(c, inner):
    """A download arrow into a tray, with a small target mark beside it."""
    return line_group(c, '    <path d="M22 10v20M14 22l8 8 8-8"/>\n    <path d="M8 36v8h28v-8"/>\n') + inner


def text(c, x, y, size, label):
    return (f'  <text x="{x}" y="{y}" font-family="Liberation Sans, sans-serif" font-size="{size}" '
            f'font-weight="bold" fill="{c}" text-anchor="middle">{label}</text>\n')


SHAPES = {
    # Also the left and minus arrow of the configuration pages, beside "fwd":
    # a plain chevron, the mirror of that one, reads as both.
    "back": lambda c: line_group(c, '    <path d="M40 16L24 32l16 16"/>\n', 4),
    "idle": lambda c: (line_group(c, '    <circle cx="32" cy="32" r="20"/>\n') +
                       f'  <circle cx="32" cy="32" r="12" fill="{"#707070" if c == STATES[""] else c}"/>\n'),
    "sd": lambda c: card(c, "SD"),
    "ssd": lambda c: line_group(c, '    <rect x="12" y="18" width="40" height="28" rx="3"/>\n'
                                   '    <path d="M18 46v4M26 46v4M34 46v4M42 46v4"/>\n') + text(c, 32, 37, 12, "SSD"),
    "temp": lambda c: line_group(c, '    <path d="M28 40V14a4 4 0 0 1 8 0v26"/>\n    <circle cx="32" cy="46" r="7"/>\n'
                                    '    <path d="M40 18h6M40 24h4M40 30h6"/>\n', 3),
    "bmd": lambda c: line_group(c, '    <rect x="10" y="20" width="44" height="24" rx="3"/>\n'
                                   '    <circle cx="20" cy="32" r="4"/>\n    <circle cx="32" cy="32" r="4"/>\n'
                                   '    <path d="M42 28h6M42 36h6M18 44v6M46 44v6"/>\n'),
    "vcapture": lambda c: line_group(c, '    <rect x="10" y="18" width="32" height="28" rx="3"/>\n'
                                        '    <path d="M42 28l12-7v22l-12-7"/>\n') + f'  <circle cx="19" cy="27" r="3" fill="{RED if c == STATES[""] else c}"/>\n',
    "opt_rec": lambda c: line_group(c, '    <rect x="8" y="20" width="34" height="26" rx="3"/>\n'
                                       '    <path d="M42 29l12-7v22l-12-7"/>\n    <circle cx="25" cy="33" r="6"/>\n'),
    "opt_pb": lambda c: line_group(c, '    <rect x="10" y="14" width="44" height="36" rx="4"/>\n') + tri("26,22 26,42 42,32", c),
    "cfg_cam": lambda c: line_group(c, '    <circle cx="32" cy="32" r="18"/>\n') + text(c, 32, 38, 16, "REC"),
    "cfg_paint": lambda c: line_group(c, '    <path d="M14 50c8 0 10-4 10-8a6 6 0 0 1 6-6l18-20-6-6-20 18a6 6 0 0 1-6 6c-4 0-2 16-2 16z"/>\n', 3) + text(c, 50, 52, 14, "1"),
    "cfg_paint2": lambda c: line_group(c, '    <path d="M14 50c8 0 10-4 10-8a6 6 0 0 1 6-6l18-20-6-6-20 18a6 6 0 0 1-6 6c-4 0-2 16-2 16z"/>\n', 3) + text(c, 50, 52, 14, "2"),
    "cfg_color": lambda c: line_group(c, '    <circle cx="26" cy="26" r="12"/>\n    <circle cx="38" cy="26" r="12"/>\n'
                                         '    <circle cx="32" cy="38" r="12"/>\n', 3),
    "cfg_lut": lambda c: line_group(c, '    <path d="M12 12v40h40"/>\n    <path d="M12 52C28 48 30 20 52 14"/>\n', 3),
    "cfg_mt": lambda c: line_group(c, '    <circle cx="38" cy="32" r="10"/>\n'
                                      '    <path d="M10 24h12M8 32h14M10 40h12"/>\n', 3),
    "cfg_ae": lambda c: line_group(c, '    <circle cx="32" cy="32" r="20"/>\n    <path d="M32 12v40"/>\n') + (
        f'  <path d="M32 12a20 20 0 0 1 0 40z" fill="{c}"/>\n') + text("#201F1F" if c != STATES["_dsb"] else "#333", 41, 37, 13, "A"),
    "cfg_sync": lambda c: line_group(c, '    <rect x="10" y="14" width="26" height="20"/>\n'
                                        '    <path d="M28 48h8v-8h8v8h8M8 48h8v-8h8v8"/>\n', 3),
    "cfg_options": lambda c: line_group(c, '    <path d="M12 18h40M12 32h40M12 46h40"/>\n') + (
        f'  <circle cx="22" cy="18" r="5" fill="{c}"/>\n  <circle cx="42" cy="32" r="5" fill="{c}"/>\n'
        f'  <circle cx="28" cy="46" r="5" fill="{c}"/>\n'),
    "cfg_lens": lambda c: line_group(c, '    <circle cx="32" cy="32" r="20"/>\n    <circle cx="32" cy="32" r="10"/>\n'
                                        '    <path d="M32 12l8 12M52 32l-12 8M32 52l-8-12M12 32l12-8"/>\n', 3),
    "save_raw": lambda c: save_to(c, text(c, 48, 30, 12, "RAW")),
    "save_zip": lambda c: save_to(c, text(c, 48, 30, 12, "ZIP")),
    "save_jpg": lambda c: save_to(c, text(c, 48, 30, 12, "JPG")),
    "save_sdi": lambda c: save_to(c, text(c, 48, 30, 12, "SDI")),
    "save_sdcard": lambda c: save_to(c, line_group(c, '    <path d="M42 36h10l6 6v16H42z"/>\n', 2.5)),
    "save_ssd": lambda c: save_to(c, line_group(c, '    <rect x="40" y="40" width="20" height="16" rx="2"/>\n', 2.5)),
    "pb_pause": lambda c: f'  <rect x="20" y="16" width="8" height="32" rx="2" fill="{c}"/>\n'
                          f'  <rect x="36" y="16" width="8" height="32" rx="2" fill="{c}"/>\n',
    "pb_ff": lambda c: tri("14,18 14,46 32,32", c) + tri("32,18 32,46 50,32", c),
    "trim_left": lambda c: line_group(c, '    <path d="M20 12v40"/>\n    <path d="M48 32H28M36 24l-8 8 8 8"/>\n'),
    "trim_right": lambda c: line_group(c, '    <path d="M44 12v40"/>\n    <path d="M16 32h20M28 24l8 8-8 8"/>\n'),
    "trim_reset": lambda c: line_group(c, '    <path d="M12 14v36M52 14v36"/>\n'
                                          '    <path d="M22 32h20M28 26l-6 6 6 6M36 26l6 6-6 6"/>\n'),
}

WIDE = ("opt_rec", "opt_pb")

FAMILIES = {
    "camera-sdi": dict(body_w=56, body_h=44, lens_r=14, top="handle", accent=RED),
    "camera-hs": dict(body_w=62, body_h=40, lens_r=13, fins=4),
    "camera-mini": dict(body_w=40, body_h=40, lens_r=12, accent="#4C9CE0"),
    "camera-gen": dict(body_w=50, body_h=50, lens_r=15),
}


def logo():
    # 8:5, drawn at 40 x 25.
    return svg(40, 25, (f'  <rect x="1" y="1" width="38" height="23" rx="4" fill="none" stroke="{AMBER}" stroke-width="2"/>\n'
                        + text(AMBER, 20, 17, 12, "KXV")))


def main():
    for name, shape in SHAPES.items():
        for suffix in ("", "_chk", "_dsb"):
            if name in WIDE:
                # Tab buttons stretch across their bar: a wide plate keeps the
                # symbol round when the border image is stretched.
                body = f'  <g transform="translate(60 0) scale(0.625)">\n{shape(STATES[suffix])}  </g>\n'
                write(name + suffix, svg(160, 40, body))
            else:
                write(name + suffix, svg(64, 64, shape(STATES[suffix])))
    for name, look in FAMILIES.items():
        write(name, camera(**look))
    # The tile's select button: an empty box until checked, then ticked, so
    # the picture itself tells whether the camera opens with the others.
    box = '    <rect x="18" y="7" width="17" height="17" rx="2"/>\n'
    write("select", tile_button(56, 31, line_group(STATES[""], box, 2.2)))
    write("select_chk", tile_button(56, 31, line_group(STATES["_chk"], (
        box + '    <path d="M22 15l4 4 8-9"/>\n'), 2.2)))
    write("logo", logo())


if __name__ == "__main__":
    main()
