#!/usr/bin/env python3
# contact_sheet.py: writes an SVG that shows every rendered picture, scaled to a cell, labelled with its file name.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: contact_sheet.py <pictures dir> <out.svg>

import base64
import os
import struct
import sys


def jpeg_size(data):
    i = 2
    while i < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + struct.unpack(">H", data[i + 2:i + 4])[0]
    raise ValueError("no frame header")


def main():
    src, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(src) if n.endswith(".jpg"))
    cols, cw, ch, pic = 6, 300, 300, 260
    rows = (len(names) + cols - 1) // cols
    parts = []
    for k, n in enumerate(names):
        data = open(os.path.join(src, n), "rb").read()
        w, h = jpeg_size(data)
        sc = min(pic / w, (pic - 10) / h)
        dw, dh = w * sc, h * sc
        x0, y0 = (k % cols) * cw, (k // cols) * ch
        x, y = x0 + (cw - dw) / 2, y0 + 8 + (pic - 10 - dh) / 2
        b64 = base64.b64encode(data).decode()
        parts.append(f'<image x="{x:.1f}" y="{y:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                     f'href="data:image/jpeg;base64,{b64}"/>')
        parts.append(f'<text x="{x0 + cw / 2}" y="{y0 + ch - 18}" font-family="DejaVu Sans, sans-serif" font-size="13" '
                     f'text-anchor="middle" fill="#333">{n} ({w}x{h})</text>')
    W, H = cols * cw, rows * ch
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                 f'<rect width="{W}" height="{H}" fill="#EFEFEF"/>{"".join(parts)}</svg>\n')


if __name__ == "__main__":
    main()
