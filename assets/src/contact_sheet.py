#!/usr/bin/env python3
# contact_sheet.py: writes an SVG that shows every picture as drawn at each of its places, labelled.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: contact_sheet.py <pictures dir> <factor> <out.svg>
# At factor 2 the sheet is meant to be rendered twice as large and takes the @2x files, as a window at
# a device pixel ratio of 2 would.

import base64
import os
import sys

from layout import PICTURES

COLS, CELL_W, CELL_H, LABEL = 5, 300, 366, 40


def main():
    src, factor, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    cells = [(name, use) for name, (_, _, uses) in PICTURES.items() for use in uses]
    rows = (len(cells) + COLS - 1) // COLS
    parts = []
    for i, (name, (place, mode, dw, dh)) in enumerate(cells):
        x0, y0 = (i % COLS) * CELL_W, (i // COLS) * CELL_H
        x, y = x0 + (CELL_W - dw) / 2, y0 + 10 + (CELL_H - LABEL - 10 - dh) / 2
        file = os.path.join(src, f"{name}.jpg" if factor == 1 else f"{name}@{factor}x.jpg")
        data = base64.b64encode(open(file, "rb").read()).decode()
        parts.append(f'<image x="{x:.0f}" y="{y:.0f}" width="{dw}" height="{dh}" preserveAspectRatio="none" '
                     f'href="data:image/jpeg;base64,{data}"/>')
        label = name.replace("Image1__", "").replace("Img_", "")
        parts.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H - 20}" font-family="DejaVu Sans, sans-serif" '
                     f'font-size="12" text-anchor="middle" fill="#333">{label}</text>'
                     f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H - 6}" font-family="DejaVu Sans, sans-serif" '
                     f'font-size="10" text-anchor="middle" fill="#666">{place}, {mode} {dw} x {dh}, {factor}x</text>')
    w, h = COLS * CELL_W, rows * CELL_H
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                 f'<rect width="{w}" height="{h}" fill="#EFEFEF"/>{"".join(parts)}</svg>\n')


if __name__ == "__main__":
    main()
