#!/usr/bin/env python3
"""Writes the title-bar icons of Dovrel's video capture window as SVG files
beside this script: the window buttons (close, minimise, maximise) and the
tile and view buttons in their normal, checked ("_chk") and disabled
("_dsb") looks. Run it after changing a shape; the SVGs are what the build
renders and what is committed."""

from gen_bar_icons import STATES, line_group, svg, write


def text(c, label):
    return (f'  <text x="32" y="44" font-family="Liberation Sans, sans-serif" font-size="34" '
            f'font-weight="bold" fill="{c}" text-anchor="middle">{label}</text>\n')


WINDOW = {
    "close": lambda c: line_group(c, '    <path d="M18 18l28 28M46 18L18 46"/>\n', 6),
    "minimize": lambda c: line_group(c, '    <path d="M16 46h32"/>\n', 6),
    "maximize": lambda c: line_group(c, '    <rect x="16" y="16" width="32" height="32" rx="2"/>\n'
                                        '    <path d="M16 24h32"/>\n', 5),
}

CHECKABLE = {
    "tile": lambda c: line_group(c, '    <rect x="12" y="12" width="17" height="17"/>\n'
                                    '    <rect x="35" y="12" width="17" height="17"/>\n'
                                    '    <rect x="12" y="35" width="17" height="17"/>\n'
                                    '    <rect x="35" y="35" width="17" height="17"/>\n', 4),
}
for n in range(1, 5):
    CHECKABLE[f"view{n}"] = (lambda label: lambda c: line_group(
        c, '    <rect x="8" y="8" width="48" height="48" rx="4"/>\n', 4) + text(c, label))(str(n))


def main():
    for name, shape in WINDOW.items():
        write(name, svg(64, 64, shape(STATES[""])))
    for name, shape in CHECKABLE.items():
        for suffix in ("", "_chk", "_dsb"):
            write(name + suffix, svg(64, 64, shape(STATES[suffix])))


if __name__ == "__main__":
    main()
