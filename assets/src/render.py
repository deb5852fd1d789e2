#!/usr/bin/env python3
# render.py: renders every picture at 1x, 2x and 3x, checks them, and only then replaces the embedded files.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: render.py <svg dir> <probe dir> <work dir> <pictures dir>
# The checks, each failing with the picture's name:
#   - every file has exactly its stored size times its factor;
#   - nothing but the background grey lies within 3 px of an edge as the picture is drawn on screen
#     (3 drawn pixels in the stored pixels of its smallest place, and never less than 3 stored pixels;
#     times the factor at 2x and 3x), so no figure is cut or grazes the edge at any scale and every
#     fade reaches the grey before the edge; the corners of the JPEG stay that grey;
#   - at every place the picture is drawn, the host's own circle, rendered in the drawn shape, comes out
#     round within the picture's tolerance (2 %; see layout.tolerance for the shared pictures).

import json
import math
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from layout import FACTORS, PICTURES, tolerance

BG = (0xEF, 0xEF, 0xEF)
EDGE_PX = 3          # on screen at scale 1; in each file's own pixels see margins()
BG_SLACK = 2         # antialiasing of a gradient that ends in the grey may be off by this much
PROBE_ZOOM = 8       # the host's circle is measured at 8 times the drawn size
# JPEG settings per factor: 1x keeps full colour resolution for crisp outlines; the larger variants
# have three or more device pixels per outline, so halved colour resolution costs nothing visible.
JPEG = {1: ["-quality", "92", "-sample", "1x1"],
        2: ["-quality", "86", "-sample", "2x1"],
        3: ["-quality", "82", "-sample", "2x2"]}


def file_name(name, k):
    return f"{name}.jpg" if k == 1 else f"{name}@{k}x.jpg"


def read_ppm(data):
    """(width, height, rgb bytes) of a binary PPM."""
    fields, pos = [], 2
    assert data[:2] == b"P6", "not a binary PPM"
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    pos += 1
    w, h, _ = fields
    return w, h, data[pos:pos + 3 * w * h]


def run(cmd, stdin=None):
    return subprocess.run(cmd, input=stdin, stdout=subprocess.PIPE, check=True).stdout


def rasterise(svg, w, h, bg=None):
    cmd = ["rsvg-convert", "-w", str(w), "-h", str(h)]
    if bg:
        cmd += ["-b", bg]
    return run(["pngtopnm"], run(cmd + [svg]))


def margins(name):
    """The clear margin (left and right, top and bottom) in the stored pixels of the 1x file: 3 px as
    the picture is drawn at the smallest of its places, so a picture shrunk on screen keeps 3 px there."""
    w, h, uses = PICTURES[name]
    mx = max(EDGE_PX * w / dw for _, _, dw, _ in uses)
    my = max(EDGE_PX * h / dh for _, _, _, dh in uses)
    return math.ceil(max(EDGE_PX, mx) - 1e-9), math.ceil(max(EDGE_PX, my) - 1e-9)


def edge_faults(w, h, rgb, mx, my):
    """Where non-background pixels come within mx of the left or right edge or my of the top or
    bottom: a list of 'side at (x, y)'."""
    def off(i):
        return max(abs(rgb[i] - BG[0]), abs(rgb[i + 1] - BG[1]), abs(rgb[i + 2] - BG[2])) > BG_SLACK
    found = {}
    rows = list(range(my)) + list(range(h - my, h))
    for y in rows:
        for x in range(w):
            if off(3 * (y * w + x)):
                found.setdefault("top" if y < my else "bottom", (x, y))
                break
    for y in range(h):
        for x in list(range(mx)) + list(range(w - mx, w)):
            if off(3 * (y * w + x)):
                found.setdefault("left" if x < mx else "right", (x, y))
                break
    return [f"{side} at {xy}" for side, xy in sorted(found.items())]


def roundness(ppm):
    """Width / height of the magenta circle in a probe render, and its height in pixels."""
    w, h, rgb = read_ppm(ppm)
    green = rgb[1::3]
    inside = bytes(1 if v < 128 else 0 for v in range(256))
    marks = green.translate(inside)
    top = bottom = None
    left, right = w, -1
    for y in range(h):
        row = marks[y * w:(y + 1) * w]
        a = row.find(1)
        if a < 0:
            continue
        top = y if top is None else top
        bottom = y
        left = min(left, a)
        right = max(right, row.rfind(1))
    if top is None:
        return None, 0
    return (right - left + 1) / (bottom - top + 1), (bottom - top + 1) / PROBE_ZOOM


def render_picture(name, svg_dir, probe_dir, work):
    w, h, uses = PICTURES[name]
    faults, report = [], []
    svg = os.path.join(svg_dir, name + ".svg")
    mx, my = margins(name)
    for k in FACTORS:
        ppm = rasterise(svg, w * k, h * k, "#EFEFEF")
        pw, ph, rgb = read_ppm(ppm)
        edges = edge_faults(pw, ph, rgb, mx * k, my * k)
        if edges:
            faults.append(f"{name} at {k}x: not background within {mx * k} px of the sides or {my * k} px "
                          f"of the top and bottom: {', '.join(edges)}")
        out = os.path.join(work, file_name(name, k))
        with open(out, "wb") as fh:
            fh.write(run(["cjpeg", *JPEG[k], "-optimize", "-baseline"], ppm))
        jw, jh, jrgb = read_ppm(run(["djpeg", "-pnm", out]))
        if (jw, jh) != (w * k, h * k):
            faults.append(f"{name} at {k}x: came out {jw} x {jh}, not {w * k} x {h * k}")
        for cx, cy in ((0, 0), (jw - 1, 0), (0, jh - 1), (jw - 1, jh - 1)):
            i = 3 * (cy * jw + cx)
            if max(abs(jrgb[i + c] - BG[c]) for c in range(3)) > 1:
                faults.append(f"{name} at {k}x: corner ({cx}, {cy}) is not the background grey")
    tol = tolerance(name)
    for place, mode, dw, dh in uses:
        ratio, ball = roundness(rasterise(os.path.join(probe_dir, name + ".svg"), dw * PROBE_ZOOM, dh * PROBE_ZOOM))
        if ratio is None:
            faults.append(f"{name} on {place}: no host found to measure")
            continue
        report.append(f"{name} on {place} ({mode} {dw} x {dh}): host {100 * (ratio - 1):+.1f} % out of round, "
                      f"body {ball * 195.5 / 200:.0f} px high")
        if abs(ratio - 1) > tol:
            faults.append(f"{name} on {place}: host {100 * (ratio - 1):+.1f} % out of round "
                          f"(allowed {100 * tol:.1f} %)")
    return faults, report


def main():
    svg_dir, probe_dir, work, pictures = sys.argv[1:5]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda n: render_picture(n, svg_dir, probe_dir, work), PICTURES))
    faults = [f for fs, _ in results for f in fs]
    with open(os.path.join(work, "report.txt"), "w", encoding="utf-8") as fh:
        fh.write("# measured.txt: the host's roundness and size at every place a picture is drawn; written by render.sh.\n"
                 "# SPDX-License-Identifier: GPL-3.0-or-later\n")
        fh.write("\n".join(r for _, rs in results for r in rs) + "\n")
    if os.environ.get("KUBYRKA_RENDER_REPORT"):
        print(open(os.path.join(work, "report.txt"), encoding="utf-8").read(), end="")
    if faults:
        for fault in faults:
            print(f"render.sh: {fault}", file=sys.stderr)
        sys.exit(1)
    total = {k: 0 for k in FACTORS}
    for name in PICTURES:
        for k in FACTORS:
            src = os.path.join(work, file_name(name, k))
            total[k] += os.path.getsize(src)
            shutil.move(src, os.path.join(pictures, file_name(name, k)))
    # a picture renamed or split leaves no stale file for the build to miss
    keep = {file_name(name, k) for name in PICTURES for k in FACTORS}
    for stale in sorted(set(os.listdir(pictures)) - keep):
        if stale.endswith(".jpg"):
            os.remove(os.path.join(pictures, stale))
    print("render.sh: " + ", ".join(f"{k}x {total[k] / 1024:.0f} KiB" for k in FACTORS))
    json.dump(total, open(os.path.join(work, "sizes.json"), "w"))


if __name__ == "__main__":
    main()
