# kubyrka.py: the one definition of Кубырка (body, eyes, brows, mouths, arms, feet) and the shared props and scenery.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every picture is composed from these pieces by scenes.py, so a change here changes every picture.
# The character is drawn in its own units: the body is a ball of radius about 100 centred on (0, 0), the
# feet stand at y = 107, the curl on top reaches y = -145. Scenes place it with kub(x, y, s, ...).

import math

# ---- palette (see CHARACTER.md) -------------------------------------------------------------------
OUT = "#4A2C1A"        # outline, brows, closed eyes: dark cocoa
BODY = "#F6A53C"       # fur: apricot orange
BODY_SH = "#E3832C"    # shade of the fur, feet
BODY_HI = "#FFC877"    # light on the fur
BELLY = "#FFE4B5"      # belly patch: cream
CHEEK = "#FF7E8A"      # blush
PUPIL = "#2A2446"      # pupils: ink blue
MOUTH = "#8E2A3A"      # inside of the mouth
TONGUE = "#FF8FA0"
WHITE = "#FFFFFF"
BG = "#EFEFEF"         # the window's button face, where every picture fades to

# scenery colours, shared by all pictures
SKY = "#BFE3F7"
SKY2 = "#E6F4FB"
GRASS = "#8CCB5E"
GRASS2 = "#6DB146"
NIGHT = "#27306B"
NIGHT2 = "#3D4A8F"
MOONC = "#F7E9A6"
MOON_SH = "#E3CF7E"
STONE = "#A9A6B4"
STONE_SH = "#85828F"
SUN = "#FFD54A"
WOOD = "#B97A45"
WOOD_SH = "#925A2E"
LEAF = "#5FAE4B"
LEAF_SH = "#468F38"
RED = "#E8514B"
BLUE = "#4C8FD8"
CREAM = "#FFF6E0"

LW = 5.0               # outline width in character units

_ids = [0]
_lk = [1.0]            # line scale of the scene being drawn: set so the host's outline is ~2.75 px on screen
_probes = []           # one circle per host drawn, in the host's own frame: render.sh measures its roundness


def set_line_scale(k):
    _lk[0] = k


def line_scale():
    return _lk[0]


def uid(prefix):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def reset_ids():
    _ids[0] = 0
    _lk[0] = 1.0
    del _probes[:]


def f(v):
    """Short number for SVG text."""
    return f"{v:.3f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def g(content, x=0, y=0, s=1.0, r=0, sx=None, extra=""):
    t = f"translate({f(float(x))} {f(float(y))})"
    if r:
        t += f" rotate({f(float(r))})"
    if sx is not None:
        t += f" scale({f(float(sx))} {f(float(s))})"
    elif s != 1:
        t += f" scale({f(float(s))})"
    return f'<g transform="{t}"{extra}>{content}</g>'


def path(d, fill="none", stroke=OUT, w=LW, extra="", lk=True):
    if lk:
        w = w * _lk[0]
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{f(float(w))}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def ell(cx, cy, rx, ry, fill, stroke=OUT, w=LW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(float(w * _lk[0]))}"' if stroke else ""
    return f'<ellipse cx="{f(float(cx))}" cy="{f(float(cy))}" rx="{f(float(rx))}" ry="{f(float(ry))}" fill="{fill}"{st}{extra}/>'


def circ(cx, cy, r, fill, stroke=OUT, w=LW, extra=""):
    return ell(cx, cy, r, r, fill, stroke, w, extra)


def rect(x, y, w_, h_, fill, rx=0, stroke=OUT, w=LW, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(float(w * _lk[0]))}"' if stroke else ""
    return (f'<rect x="{f(float(x))}" y="{f(float(y))}" width="{f(float(w_))}" height="{f(float(h_))}" '
            f'rx="{f(float(rx))}" fill="{fill}"{st} stroke-linejoin="round"{extra}/>')


def tube(d, fill, w_in, w_out=None, extra=""):
    """A thick outlined stroke: arms, the curl, stems, parachute lines."""
    if w_out is None:
        w_out = w_in + 2 * LW * _lk[0]
    return (path(d, stroke=OUT, w=w_out, extra=extra, lk=False) + path(d, stroke=fill, w=w_in, extra=extra, lk=False))


# ---- the character -------------------------------------------------------------------------------

def body_path(swell=1.0):
    rx, ry = 100 * swell, 95 * swell
    dy = (swell - 1) * -70          # a swollen head grows upwards, the feet stay put
    k = 0.5523
    cy = dy + 4
    return (f"M {f(-rx)} {f(cy)} C {f(-rx)} {f(cy - k * ry)} {f(-k * rx)} {f(cy - ry)} 0 {f(cy - ry)} "
            f"C {f(k * rx)} {f(cy - ry)} {f(rx)} {f(cy - k * ry)} {f(rx)} {f(cy)} "
            f"C {f(rx)} {f(cy + k * ry * 0.95)} {f(k * rx)} {f(cy + ry * 0.98)} 0 {f(cy + ry * 0.98)} "
            f"C {f(-k * rx)} {f(cy + ry * 0.98)} {f(-rx)} {f(cy + k * ry * 0.95)} {f(-rx)} {f(cy)} Z")


SHOULDER = {"L": (-86.0, 22.0), "R": (86.0, 22.0)}


def hand(kind, x, y, a=0.0, col=BODY):
    """A mitten hand at (x, y); a = direction (degrees, 0 = right, 90 = down) of the thumb or finger."""
    out = []
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    if kind in ("mitt", "open"):
        out.append(ell(x + 15 * ca, y + 15 * sa, 8, 8, col))
        out.append(circ(x, y, 17, col))
    elif kind == "point":
        d = f"M {f(x)} {f(y)} L {f(x + 28 * ca)} {f(y + 28 * sa)}"
        out.append(tube(d, col, 12))
        out.append(circ(x, y, 17, col))
    elif kind == "fist":
        out.append(circ(x, y, 18, col))
        for i in (-1, 0, 1):
            px, py = -sa, ca
            sx0, sy0 = x + 6 * ca + 7 * i * px, y + 6 * sa + 7 * i * py
            out.append(path(f"M {f(sx0)} {f(sy0)} L {f(sx0 + 9 * ca)} {f(sy0 + 9 * sa)}", w=3.2))
    else:
        out.append(circ(x, y, 17, col))
    return "".join(out)


def palm_up(x, y, s=1.0, flip=False, col=BODY):
    """An open hand held palm up at (x, y), as in a shrug: a cupped mitten with the thumb outwards."""
    d = "M -20 0 Q -22 18 0 20 Q 22 18 22 -2 Q 12 6 0 6 Q -12 6 -20 0 Z"
    thumb = ell(-22, -6, 7, 9, col)
    inner = path("M -12 8 Q 0 13 12 8", stroke=BODY_SH, w=3)
    return g(thumb + path(d, fill=col) + inner, x, y, s, sx=-s if flip else None)


def arm(side, to, via=None, hand_kind="mitt", a=None, col=BODY):
    return "".join(arm_parts(side, to, via, hand_kind, a, col))


def arm_front(side, to, via=None, hand_kind="mitt", a=None, col=BODY):
    """An arm that lies across the body: it starts at the body's edge so no joint shows on the fur."""
    return "".join(arm_parts(side, to, via, hand_kind, a, col, start=(-97.0 if side == "L" else 97.0, 30.0)))


def arm_parts(side, to, via=None, hand_kind="mitt", a=None, col=BODY, start=None):
    """(arm, hand) separately, for a hand that lies in front of the body while its arm is behind."""
    sx, sy = start or SHOULDER[side]
    if via is None:
        via = ((sx + to[0]) / 2, (sy + to[1]) / 2)
    d = f"M {f(sx)} {f(sy)} Q {f(via[0])} {f(via[1])} {f(to[0])} {f(to[1])}"
    if a is None:
        a = math.degrees(math.atan2(to[1] - via[1], to[0] - via[0])) - (60 if side == "R" else -60)
    return tube(d, col, 21), hand(hand_kind, to[0], to[1], a, col)


def eye(cx, cy, kind="open", look=(0, 0), lid=0.0, lid_tilt=0.0, side=1, size=1.0):
    """One eye. side = -1 for the eye on the viewer's left, +1 for the right one (tilts mirror)."""
    rx, ry = 26 * size, 33 * size
    if kind == "happy":          # laughing: an upward arch
        return path(f"M {f(cx - 21)} {f(cy + 8)} Q {f(cx)} {f(cy - 26)} {f(cx + 21)} {f(cy + 8)}", w=8)
    if kind == "closed":         # calm / asleep: a downward arch with lashes
        return (path(f"M {f(cx - 21)} {f(cy - 2)} Q {f(cx)} {f(cy + 20)} {f(cx + 21)} {f(cy - 2)}", w=8)
                + path(f"M {f(cx + side * 19)} {f(cy + 2)} L {f(cx + side * 27)} {f(cy - 4)}", w=5))
    if kind == "squeeze":        # screwed shut: > < (each points in, at the other eye)
        d = side
        return path(f"M {f(cx + d * 18)} {f(cy - 16)} L {f(cx - d * 14)} {f(cy)} L {f(cx + d * 18)} {f(cy + 16)}", w=8)
    if kind == "dizzy":
        return path(f"M {f(cx)} {f(cy)} m -3 0 a 3 3 0 1 1 6 0 a 8 8 0 1 1 -14 0 a 13 13 0 1 1 24 0 "
                    f"a 18 18 0 1 1 -33 2", w=5)
    if kind == "wide":
        rx, ry = 29 * size, 36 * size
    cid = uid("eye")
    px = cx + look[0] * rx * 0.42
    py = cy + look[1] * ry * 0.42
    pr = 15 * size if kind != "wide" else 11 * size
    inner = [ell(cx, cy, rx, ry, WHITE, stroke=None),
             circ(px, py, pr, PUPIL, stroke=None),
             circ(px - pr * 0.35, py - pr * 0.42, pr * 0.36, WHITE, stroke=None),
             circ(px + pr * 0.4, py + pr * 0.38, pr * 0.16, WHITE, stroke=None)]
    if lid > 0:
        ytop = cy - ry + lid * 2 * ry
        t = lid_tilt * ry * side     # lid_tilt > 0: the outer corner droops (sleepy, sad); < 0: angry
        x0, x1 = cx - rx - 4, cx + rx + 4
        y0 = ytop - t if side > 0 else ytop + t
        y1 = ytop + t if side > 0 else ytop - t
        inner.append(f'<path d="M {f(x0)} {f(cy - ry - 10)} L {f(x1)} {f(cy - ry - 10)} L {f(x1)} {f(y1)} '
                     f'L {f(x0)} {f(y0)} Z" fill="{BODY}"/>')
        inner.append(path(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", w=5))
    return (f'<clipPath id="{cid}"><ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{"".join(inner)}</g>'
            + ell(cx, cy, rx, ry, "none", w=5))


BROWS = {
    # (inner end dy, outer end dy, lift): negative is up
    "calm": (0, 0, 0),
    "up": (-5, -1, -5),          # surprised, hopeful
    "worried": (-10, 6, -4),     # inner ends up
    "angry": (12, -8, 2),        # inner ends down
    "cross": (8, -4, -2),        # mildly stern
    "sly": (6, -6, 0),
}


def brow(cx, cy, kind, side):
    di, do, lift = BROWS[kind]
    xi, xo = cx - side * 14, cx + side * 16
    yi, yo = cy + di + lift, cy + do + lift
    mx, my = (xi + xo) / 2, (yi + yo) / 2 - 6
    return path(f"M {f(xi)} {f(yi)} Q {f(mx)} {f(my)} {f(xo)} {f(yo)}", w=7)


def mouth(kind, x=0.0, y=30.0):
    if kind == "smile":
        return path(f"M {f(x - 22)} {f(y - 6)} Q {f(x)} {f(y + 16)} {f(x + 22)} {f(y - 6)}", w=6)
    if kind == "small":
        return path(f"M {f(x - 12)} {f(y - 2)} Q {f(x)} {f(y + 8)} {f(x + 12)} {f(y - 2)}", w=6)
    if kind in ("grin", "laugh", "tongue"):
        wdt, dep = (26, 34) if kind == "grin" else (34, 50) if kind == "laugh" else (24, 26)
        cid = uid("m")
        d = f"M {f(x - wdt)} {f(y - 8)} Q {f(x)} {f(y - 2)} {f(x + wdt)} {f(y - 8)} Q {f(x + wdt * 0.9)} {f(y + dep)} {f(x)} {f(y + dep)} Q {f(x - wdt * 0.9)} {f(y + dep)} {f(x - wdt)} {f(y - 8)} Z"
        tongue = ell(x + 3, y + dep * 0.92, wdt * 0.62, dep * 0.42, TONGUE, stroke=None)
        s = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
             f'<path d="{d}" fill="{MOUTH}"/><g clip-path="url(#{cid})">{tongue}</g>' + path(d, w=5))
        if kind == "tongue":      # tongue stuck out
            s += (path(f"M {f(x - 12)} {f(y + dep - 4)} Q {f(x - 14)} {f(y + dep + 24)} {f(x)} {f(y + dep + 24)} "
                       f"Q {f(x + 14)} {f(y + dep + 24)} {f(x + 12)} {f(y + dep - 4)}", fill=TONGUE, w=4.5)
                  + path(f"M {f(x)} {f(y + dep + 2)} L {f(x)} {f(y + dep + 14)}", stroke="#D9607A", w=3))
        return s
    if kind == "o":
        return ell(x, y + 4, 10, 12, MOUTH, w=5)
    if kind == "yawn":
        return ell(x, y + 10, 17, 25, MOUTH, w=5) + ell(x, y + 24, 10, 8, TONGUE, stroke=None)
    if kind == "frown":
        return path(f"M {f(x - 18)} {f(y + 8)} Q {f(x)} {f(y - 8)} {f(x + 18)} {f(y + 8)}", w=6)
    if kind == "pout":
        return (path(f"M {f(x - 14)} {f(y + 6)} Q {f(x)} {f(y - 6)} {f(x + 14)} {f(y + 6)}", w=6)
                + path(f"M {f(x - 6)} {f(y + 12)} Q {f(x)} {f(y + 15)} {f(x + 6)} {f(y + 12)}", w=4))
    if kind == "wavy":
        return path(f"M {f(x - 22)} {f(y + 2)} q 7 -9 14 0 t 14 0 t 14 0", w=6)
    if kind == "smirk":
        return (path(f"M {f(x - 22)} {f(y + 2)} Q {f(x + 2)} {f(y + 12)} {f(x + 24)} {f(y - 10)}", w=6)
                + path(f"M {f(x + 20)} {f(y - 14)} L {f(x + 28)} {f(y - 6)}", w=4))
    if kind == "teeth":
        return (rect(x - 24, y - 6, 48, 22, WHITE, rx=9, w=5)
                + path(f"M {f(x - 22)} {f(y + 5)} L {f(x + 22)} {f(y + 5)}", w=3)
                + path(f"M {f(x - 8)} {f(y - 5)} L {f(x - 8)} {f(y + 15)} M {f(x + 8)} {f(y - 5)} L {f(x + 8)} {f(y + 15)}", w=3))
    if kind == "lick":
        return (path(f"M {f(x - 22)} {f(y - 6)} Q {f(x)} {f(y + 16)} {f(x + 22)} {f(y - 6)}", w=6)
                + path(f"M {f(x + 4)} {f(y + 4)} Q {f(x + 16)} {f(y + 22)} {f(x + 22)} {f(y - 2)}", fill=TONGUE, w=4))
    if kind == "chew":
        return (path(f"M {f(x - 14)} {f(y)} Q {f(x)} {f(y + 8)} {f(x + 14)} {f(y)}", w=6)
                + path(f"M {f(x - 18)} {f(y - 4)} Q {f(x - 14)} {f(y)} {f(x - 18)} {f(y + 4)}", w=4)
                + path(f"M {f(x + 18)} {f(y - 4)} Q {f(x + 14)} {f(y)} {f(x + 18)} {f(y + 4)}", w=4))
    if kind == "wobbly":
        return path(f"M {f(x - 20)} {f(y + 6)} q 5 -7 10 -3 t 10 -2 t 10 2 t 10 3", w=6)
    raise ValueError(kind)


def curl(kind="curl"):
    """The curl on top of the head, Кубырка's mark (drawn behind the body, its root hidden)."""
    if kind == "none":
        return ""
    if kind == "wet":            # flattened by the rain, drooping to one side
        d = "M -6 -82 C -2 -110 30 -112 44 -96 C 52 -86 48 -74 40 -76"
    else:
        d = "M -6 -84 C -14 -120 14 -150 38 -132 C 52 -121 44 -104 32 -108 C 24 -111 26 -121 33 -121"
        # the spiral's heart turns tighter than the fur's half width: a stroke leaves a sliver of the
        # outline showing there, so the heart is filled with fur
        return tube(d, BODY, 14) + circ(32.5, -115, 6.5, BODY, stroke=None)
    return tube(d, BODY, 14)


def kub(x, y, s=1.0, rot=0, flip=False, eyes="open", look=(0, 0), lid=0.0, lid_tilt=0.0,
        brows="calm", mouth_kind="smile", mouth_at=(0, 38), cheeks=0.75, arms_back=(), arms_front=(),
        feet=((-40, 0, 0), (40, 0, 0)), feet_front=False, tuft="curl", swell=1.0, behind="", front="",
        face_extra="", eye_size=1.0, face_dy=0.0, belly=(0, 72, 56, 34)):
    """Кубырка at (x, y) (the centre of its body) at scale s.

    eyes: one kind for both eyes or a pair (viewer's left, right): open, wide, happy, closed, squeeze, dizzy.
    arms_back / arms_front: strings from arm(); behind / front: props in the character's own units.
    feet: (x offset, lift, rotation) per foot.
    belly: the cream patch (x, y, half width, half height); a larger, higher one puffs the chest out.
    """
    parts = [behind]
    parts.extend(arms_back)
    feet_svg = "".join(g(ell(0, 0, 30, 15, BODY_SH), fx, 94 - lift, r=fr) for fx, lift, fr in feet)
    if not feet_front:
        parts.append(feet_svg)
    top_shift = (swell - 1) * -70 - 95 * (swell - 1)
    parts.append(g(curl(tuft), 0, top_shift))
    bp = body_path(swell)
    cid = uid("body")
    parts.append(f'<clipPath id="{cid}"><path d="{bp}"/></clipPath>')
    parts.append(f'<path d="{bp}" fill="{BODY}"/>')
    # shade and light on the fur, kept inside the body outline
    cy0 = (swell - 1) * -70
    parts.append(f'<g clip-path="url(#{cid})">'
                 f'<rect x="-140" y="-200" width="280" height="330" fill="{BODY_SH}"/>'
                 + ell(-14 * swell, -12 * swell + cy0, 100 * swell, 94 * swell, BODY, stroke=None)
                 + ell(*belly, BELLY, stroke=None)
                 + g(ell(0, 0, 24, 12, BODY_HI, stroke=None), -54 * swell, -52 * swell + cy0, r=-38)
                 + "</g>")
    parts.append(path(bp, w=LW + 0.5))
    if feet_front:
        parts.append(feet_svg)
    # face (face_dy < 0 lifts it on the ball: chin up)
    face_at = len(parts)
    if cheeks:
        parts.append(ell(-66, 24, 14, 9, CHEEK, stroke=None, extra=f' opacity="{cheeks}"'))
        parts.append(ell(66, 24, 14, 9, CHEEK, stroke=None, extra=f' opacity="{cheeks}"'))
    ek = eyes if isinstance(eyes, (tuple, list)) else (eyes, eyes)
    lk = look if isinstance(look[0], (tuple, list)) else (look, look)
    bk = brows if isinstance(brows, (tuple, list)) else (brows, brows)
    for i, side in enumerate((-1, 1)):
        cx, cy = side * 38, -16
        parts.append(eye(cx, cy, ek[i], lk[i], lid, lid_tilt, side, eye_size))
        if bk[i] and bk[i] != "none":
            parts.append(brow(cx, cy - 43 * eye_size, bk[i], side))
    if mouth_kind:
        parts.append(mouth(mouth_kind, *mouth_at))
    parts.append(face_extra)
    if face_dy:
        parts[face_at:] = [g("".join(parts[face_at:]), 0, face_dy)]
    parts.extend(arms_front)
    parts.append(front)
    inner = "".join(parts)
    if flip:
        inner = f'<g transform="scale(-1 1)">{inner}</g>'
    # the probe: the body's own circle (grown with a swollen head), for render.sh to measure
    _probes.append(g(f'<circle cx="0" cy="{f((swell - 1) * -70 + 4.0)}" r="{f(100.0 * swell)}" fill="#FF00FF"/>',
                     x, y, s, rot))
    return g(inner, x, y, s, rot)


# ---- small shapes --------------------------------------------------------------------------------

def qmark(x, y, s=1.0, col=BLUE, r=0):
    d = "M -14 -22 C -14 -44 18 -44 18 -22 C 18 -8 2 -8 2 8"
    return g(tube(d, col, 11) + circ(2, 26, 8, col, w=4), x, y, s, r)


def motion(x, y, s=1.0, r=0, n=3, col=OUT):
    """Short arcs that say 'this moves'."""
    out = []
    for i in range(n):
        rr = 18 + i * 12
        out.append(path(f"M {f(-rr * 0.5)} {f(-rr * 0.87)} A {rr} {rr} 0 0 1 {f(rr * 0.5)} {f(-rr * 0.87)}",
                        stroke=col, w=4.5, extra=' opacity="0.8"'))
    return g("".join(out), x, y, s, r)


def sparkle(x, y, s=1.0, col=SUN):
    d = "M 0 -16 Q 3 -3 16 0 Q 3 3 0 16 Q -3 3 -16 0 Q -3 -3 0 -16 Z"
    return g(path(d, fill=col, w=3), x, y, s)


def star(x, y, s=1.0, col=MOONC, r=0):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = 16 if i % 2 == 0 else 7
        pts.append(f"{f(rr * math.cos(a))} {f(rr * math.sin(a))}")
    return g(f'<path d="M {" L ".join(pts)} Z" fill="{col}" stroke="{OUT}" stroke-width="{f(2.5 * _lk[0])}" stroke-linejoin="round"/>', x, y, s, r)


def dotstar(x, y, r=2.5, col="#FFFFFF", op=0.9):
    return circ(x, y, r, col, stroke=None, extra=f' opacity="{op}"')


def heart(x, y, s=1.0, col=RED, r=0):
    d = "M 0 14 C -30 -6 -22 -30 -6 -26 C -2 -25 0 -22 0 -18 C 0 -22 2 -25 6 -26 C 22 -30 30 -6 0 14 Z"
    return g(path(d, fill=col, w=4), x, y, s, r)


def drop(x, y, s=1.0, col="#7CC4F0", r=0):
    d = "M 0 -14 C 4 -6 10 0 10 6 C 10 12 5 16 0 16 C -5 16 -10 12 -10 6 C -10 0 -4 -6 0 -14 Z"
    return g(path(d, fill=col, w=3) + circ(-3, 6, 2.5, WHITE, stroke=None), x, y, s, r)


def cloud(x, y, s=1.0, col=WHITE, stroke=OUT, w=4):
    d = ("M -60 20 C -80 20 -80 -6 -58 -8 C -58 -30 -28 -36 -18 -20 C -10 -40 24 -40 28 -18 "
         "C 50 -28 70 -8 58 8 C 74 14 66 32 50 30 L -50 30 C -62 30 -66 22 -60 20 Z")
    return g(path(d, fill=col, stroke=stroke, w=w), x, y, s)


def thought(x, y, s=1.0, inner="", tail=((-70, 60, 9), (-92, 86, 6)), sx=None):
    """A thought cloud centred at (x, y) with small bubbles leading away (tail in cloud units)."""
    bubbles = "".join(circ(tx, ty, tr, WHITE, w=3.5) for tx, ty, tr in tail)
    return g(bubbles + cloud(0, 0, 1.0, WHITE, w=4) + inner, x, y, s, sx=sx)


def zee(x, y, s=1.0, col=BLUE):
    return g(path("M -10 -10 L 10 -10 L -10 10 L 10 10", stroke=col, w=6), x, y, s)


def sun(x, y, s=1.0, face=True):
    rays = "".join(path(f"M {f(36 * math.cos(math.radians(a)))} {f(36 * math.sin(math.radians(a)))} "
                        f"L {f(50 * math.cos(math.radians(a)))} {f(50 * math.sin(math.radians(a)))}", stroke="#F2A516", w=7)
                   for a in range(0, 360, 30))
    body = circ(0, 0, 28, SUN, stroke="#F2A516", w=4)
    if face:
        body += (path("M -13 -4 Q -9 -9 -5 -4", w=3.5) + path("M 5 -4 Q 9 -9 13 -4", w=3.5)
                 + path("M -9 7 Q 0 15 9 7", w=3.5))
    return g(rays + body, x, y, s)


def moon_crescent(x, y, s=1.0, r=0, bite=None):
    d = "M 10 -40 C -22 -40 -40 -16 -40 6 C -40 30 -18 44 6 44 C 22 44 34 36 40 26 C 8 34 -16 14 -14 -8 C -12 -28 2 -38 10 -40 Z"
    body = path(d, fill=MOONC, stroke=MOON_SH, w=4)
    craters = ell(-24, 10, 6, 5, MOON_SH, stroke=None) + ell(-12, 28, 4, 3.5, MOON_SH, stroke=None)
    out = body + craters
    if bite:   # a chip is missing (the stone Кубырка found); bite is the colour of the sky behind
        out += (f'<path d="M -46 -14 L -30 -12 L -26 0 L -34 12 L -48 10 Z" fill="{bite}" stroke="none"/>'
                + path("M -39 -13 L -30 -12 L -26 0 L -34 12 L -41 11", stroke=MOON_SH, w=4))
    return g(out, x, y, s, r)


def full_moon(x, y, rad, shade=True):
    out = circ(x, y, rad, MOONC, stroke=MOON_SH, w=rad * 0.06)
    for cx, cy, cr in ((-0.35, -0.2, 0.18), (0.3, 0.25, 0.13), (0.15, -0.45, 0.09), (-0.1, 0.5, 0.08)):
        out += ell(x + cx * rad, y + cy * rad, cr * rad, cr * rad * 0.85, MOON_SH, stroke=None)
    return out


def earth(x, y, rad):
    cid = uid("earth")
    land = (f'<clipPath id="{cid}"><circle cx="{f(float(x))}" cy="{f(float(y))}" r="{f(float(rad))}"/></clipPath>'
            f'<g clip-path="url(#{cid})">'
            + path(f"M {f(x - rad * 0.8)} {f(y - rad * 0.5)} q {f(rad * 0.4)} {f(-rad * 0.3)} {f(rad * 0.7)} 0 "
                   f"q {f(rad * 0.1)} {f(rad * 0.4)} {f(-rad * 0.3)} {f(rad * 0.6)} q {f(-rad * 0.4)} {f(rad * 0.1)} {f(-rad * 0.4)} {f(-rad * 0.6)} Z",
                   fill="#6DBE5A", stroke=None)
            + path(f"M {f(x + rad * 0.2)} {f(y + rad * 0.2)} q {f(rad * 0.5)} {f(-rad * 0.2)} {f(rad * 0.7)} {f(rad * 0.2)} "
                   f"q {f(-rad * 0.1)} {f(rad * 0.5)} {f(-rad * 0.5)} {f(rad * 0.6)} q {f(-rad * 0.3)} {f(-rad * 0.3)} {f(-rad * 0.2)} {f(-rad * 0.8)} Z",
                   fill="#6DBE5A", stroke=None)
            + "</g>")
    return circ(x, y, rad, "#4FA3E0", stroke="#2D6FA8", w=rad * 0.07) + land


def grass_tufts(x0, x1, y, step=26, h=18, col=GRASS2, w=4):
    out = []
    x = x0
    i = 0
    while x < x1:
        hh = h * (0.8 + 0.4 * ((i * 7) % 5) / 4)
        out.append(path(f"M {f(x - 6)} {f(y)} Q {f(x - 4)} {f(y - hh * 0.6)} {f(x - 9)} {f(y - hh)} "
                        f"M {f(x)} {f(y)} Q {f(x + 1)} {f(y - hh)} {f(x + 3)} {f(y - hh * 1.2)} "
                        f"M {f(x + 6)} {f(y)} Q {f(x + 7)} {f(y - hh * 0.6)} {f(x + 12)} {f(y - hh * 0.9)}",
                        stroke=col, w=w))
        x += step
        i += 1
    return "".join(out)


def big_tuft(x, y, s=1.0, col="#79BE50", light="#A6DC78"):
    """A big tuft of grass: five broad outlined blades fanning out from (x, y)."""
    blades = ""
    for a, ln, wd in ((-50, 26, 6), (-24, 36, 7), (0, 42, 7), (24, 34, 7), (52, 24, 6)):
        ca, sa = math.sin(math.radians(a)), -math.cos(math.radians(a))
        tx, ty = ca * ln, sa * ln
        nx, ny = -sa * wd / 2, ca * wd / 2
        bend = 0.3 * ln * (1 if a >= 0 else -1)
        d = (f"M {f(nx)} {f(ny)} Q {f(tx * 0.5 + nx + bend * 0.2)} {f(ty * 0.55)} {f(tx + bend * 0.3)} {f(ty)} "
             f"Q {f(tx * 0.5 - nx + bend * 0.2)} {f(ty * 0.55)} {f(-nx)} {f(-ny)} Z")
        blades += path(d, fill=col if a % 48 else light, stroke="#3F7A2C", w=1.6)
    return g(blades, x, y, s)


def flower(x, y, s=1.0, col="#FF8FB1", centre=SUN):
    petals = "".join(circ(9 * math.cos(math.radians(a)), 9 * math.sin(math.radians(a)), 7, col, w=2.5)
                     for a in range(0, 360, 72))
    stem = path("M 0 8 Q -2 26 0 40", stroke=LEAF_SH, w=4)
    return g(stem + petals + circ(0, 0, 6, centre, w=2.5), x, y, s)


def bird(x, y, s=1.0, col="#5A6FC7", flip=False):
    b = (ell(0, 0, 16, 11, col, w=3.5) + circ(13, -9, 8, col, w=3.5)
         + path("M 20 -10 L 29 -7 L 20 -4 Z", fill=SUN, w=2.5) + circ(15, -11, 2, OUT, stroke=None)
         + path("M -4 -4 Q -14 -24 -26 -16 Q -14 -8 -4 -4 Z", fill=col, w=3)
         + path("M 24 -22 q 4 -6 8 0 M 30 -28 q 4 -6 8 0", stroke=OUT, w=2.5))  # little notes: it sings
    return g(b, x, y, s, sx=-s if flip else None)


def soft_shadow(x, y, rx, ry, op=0.18):
    return ell(x, y, rx, ry, "#000000", stroke=None, extra=f' opacity="{op}"')


# ---- scenery frames ------------------------------------------------------------------------------

def vignette(w, h, content, margin=None, radius=None, blur=None):
    """Scenery inside a rounded panel whose edge fades softly into the button face."""
    b = blur if blur is not None else min(w, h) * 0.022
    # the blurred edge has faded out about 3.3 blur widths beyond the panel: start the panel so far in
    # (and a little more) that it reaches the background grey before the picture's edge
    m = margin if margin is not None else 3.4 * b + 6
    r = radius if radius is not None else min(w, h) * 0.12
    mid, fid = uid("vig"), uid("soft")
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{f(float(b))}"/></filter>'
            f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect x="{f(float(m))}" y="{f(float(m))}" width="{f(float(w - 2 * m))}" height="{f(float(h - 2 * m))}" '
            f'rx="{f(float(r))}" fill="#FFFFFF" filter="url(#{fid})"/></mask>'
            f'<g mask="url(#{mid})">{content}</g>')


def halo(w, h, cx, cy, rx, ry, col="#FFE9B8", col2=None, margin=7):
    """A soft round glow behind the character on the plain dialogue screens; it fades out entirely
    at least margin inside the picture, so it never ends in a straight line at an edge."""
    rx = min(rx, cx - margin, w - cx - margin)
    ry = min(ry, cy - margin, h - cy - margin)
    gid = uid("halo")
    c2 = col2 or col
    return (f'<radialGradient id="{gid}" cx="{f(float(cx))}" cy="{f(float(cy))}" r="1" gradientUnits="userSpaceOnUse" '
            f'gradientTransform="translate({f(float(cx))} {f(float(cy))}) scale({f(float(rx))} {f(float(ry))}) translate({f(float(-cx))} {f(float(-cy))})">'
            f'<stop offset="0" stop-color="{col}"/><stop offset="0.6" stop-color="{c2}"/>'
            f'<stop offset="1" stop-color="{BG}" stop-opacity="0"/></radialGradient>'
            f'<rect x="0" y="0" width="{f(float(w))}" height="{f(float(h))}" fill="url(#{gid})"/>')


def lin_grad(x1, y1, x2, y2, stops):
    gid = uid("lg")
    st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return gid, (f'<linearGradient id="{gid}" x1="{f(float(x1))}" y1="{f(float(y1))}" x2="{f(float(x2))}" y2="{f(float(y2))}" '
                 f'gradientUnits="userSpaceOnUse">{st}</linearGradient>')


def sky_meadow(w, h, horizon, hill=True):
    gid, gd = lin_grad(0, 0, 0, horizon, [(0, "#A9D8F5"), (1, SKY2)])
    out = gd + f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>'
    if hill:
        out += path(f"M -10 {f(horizon + 10)} Q {f(w * 0.3)} {f(horizon - h * 0.06)} {f(w * 0.6)} {f(horizon + 4)} "
                    f"Q {f(w * 0.85)} {f(horizon - h * 0.04)} {f(w + 10)} {f(horizon + 6)} L {f(w + 10)} {f(h + 10)} L -10 {f(h + 10)} Z",
                    fill="#A6DA7C", stroke=None)
    out += path(f"M -10 {f(horizon + h * 0.05)} Q {f(w * 0.5)} {f(horizon - h * 0.02)} {f(w + 10)} {f(horizon + h * 0.06)} "
                f"L {f(w + 10)} {f(h + 10)} L -10 {f(h + 10)} Z", fill=GRASS, stroke=None)
    return out


def night_sky(w, h, seed=1, n=28, col_top=NIGHT, col_bot=NIGHT2):
    gid, gd = lin_grad(0, 0, 0, h, [(0, col_top), (1, col_bot)])
    out = gd + f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>'
    rnd = seed * 9301 + 49297
    for i in range(n):
        rnd = (rnd * 9301 + 49297) % 233280
        x = rnd / 233280 * w
        rnd = (rnd * 9301 + 49297) % 233280
        y = rnd / 233280 * h
        rnd = (rnd * 9301 + 49297) % 233280
        r = 1.2 + 2.2 * rnd / 233280
        out += dotstar(x, y, r * max(w, h) / 400)
    return out


def room(w, h, floor_y, wall="#FCE7C8", floor="#D9A877", stripes="#F6D9B0"):
    out = f'<rect x="0" y="0" width="{w}" height="{h}" fill="{wall}"/>'
    step = w / 9
    for i in range(10):
        out += f'<rect x="{f(i * step + step * 0.35)}" y="0" width="{f(step * 0.3)}" height="{f(floor_y)}" fill="{stripes}"/>'
    out += f'<rect x="0" y="{f(floor_y)}" width="{w}" height="{f(h - floor_y)}" fill="{floor}"/>'
    out += path(f"M 0 {f(floor_y)} L {w} {f(floor_y)}", stroke=WOOD_SH, w=4)
    return out


def svg_doc(w, h, body, wv=None, probe=False):
    """The picture's SVG at its stored size w x h. A scene composed wv wide (the shape it is drawn in
    on screen) is squeezed to w here, so that stretching it back to its rectangle makes it round again.
    probe: instead of the picture, the hosts' frame circles in magenta on white, for measuring."""
    wv = wv or w
    sq = f' transform="scale({w / wv:.6f} 1)"' if abs(wv - w) > 1e-6 else ""
    if probe:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<rect x="0" y="0" width="{w}" height="{h}" fill="#FFFFFF"/><g{sq}>{"".join(_probes)}</g></svg>\n')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="{BG}"/><g{sq}>{body}</g></svg>\n')


# ---- props (each in its own units, placed with g()) ----------------------------------------------

def hourglass(x, y, s=1.0):
    glass = ("M -30 -44 L 30 -44 C 30 -14 6 -8 6 0 C 6 8 30 14 30 44 L -30 44 C -30 14 -6 8 -6 0 "
             "C -6 -8 -30 -14 -30 -44 Z")
    sand = (path("M -22 -30 L 22 -30 C 18 -18 4 -12 0 -4 C -4 -12 -18 -18 -22 -30 Z", fill=SUN, stroke=None)
            + path("M -26 42 L 26 42 C 22 30 8 22 0 22 C -8 22 -22 30 -26 42 Z", fill=SUN, stroke=None)
            + path("M 0 -2 L 0 22", stroke=SUN, w=3))
    return g(path(glass, fill="#DDF2FF", w=4) + sand
             + rect(-40, -56, 80, 14, WOOD, rx=5, w=4) + rect(-40, 42, 80, 14, WOOD, rx=5, w=4)
             + path("M -34 -42 L -34 42 M 34 -42 L 34 42", stroke=WOOD_SH, w=6), x, y, s)


def book_cover(x, y, s=1.0, col=BLUE):
    """An open book seen from its back: two covers meeting at the spine, pages showing on top."""
    pages = (path("M -86 -46 Q -44 -62 0 -48 Q 44 -62 86 -46 L 86 -36 L -86 -36 Z", fill=CREAM, w=4))
    covers = (path("M 0 -44 L -90 -38 L -92 56 L 0 50 Z", fill=col, w=5)
              + path("M 0 -44 L 90 -38 L 92 56 L 0 50 Z", fill=col, w=5)
              + rect(-8, -46, 16, 98, "#3568A8", rx=5, w=4))
    deco = star(-46, 6, 1.4, SUN) + moon_crescent(46, 6, 0.55, r=10)
    return g(pages + covers + deco, x, y, s)


def pencil(x, y, s=1.0, r=0):
    p = (rect(-12, -70, 24, 110, "#FFCC3D", rx=3, w=4)
         + path("M -4 -68 L -4 38 M 4 -68 L 4 38", stroke="#E9A92A", w=3)
         + rect(-12, -92, 24, 22, "#FF9DB0", rx=8, w=4) + rect(-13, -74, 26, 8, "#C9C9D6", rx=2, w=3)
         + path("M -12 40 L 12 40 L 0 70 Z", fill="#F3C894", w=4) + path("M -5 56 L 5 56 L 0 70 Z", fill=OUT, w=3))
    return g(p, x, y, s, r)


def note(x, y, s=1.0, r=0):
    """A sheet of paper with a line of squiggles and a question mark: a question being written."""
    sheet = path("M -44 -34 L 40 -38 L 46 34 L -40 38 Z", fill=WHITE, w=4.5)
    lines = (path("M -30 -16 q 5 -8 10 0 t 10 0 t 10 0 t 10 0", stroke=BLUE, w=3.5)
             + path("M -30 6 q 5 -8 10 0 t 10 0 t 10 0", stroke=RED, w=3.5) + qmark(28, 8, 0.42))
    return g(sheet + lines, x, y, s, r)


def white_flag(x, y, s=1.0, t=0.0):
    """A stick with a white flag; (x, y) is the bottom of the stick, the stick is 300 long."""
    cloth = ("M 0 -292 C -40 -310 -70 -272 -120 -290 L -126 -196 C -76 -178 -46 -216 0 -198 Z")
    return g(tube("M 0 0 L 0 -300", WOOD, 9) + circ(0, -302, 9, WOOD_SH, w=4)
             + path(cloth, fill=WHITE, w=5) + path("M -40 -270 C -56 -262 -70 -262 -84 -268", stroke="#C9CCD8", w=4)
             + path("M -44 -226 C -60 -218 -74 -218 -90 -224", stroke="#C9CCD8", w=4), x, y, s, t)


def bun(x, y, s=1.0):
    b = (circ(0, 0, 30, "#EFAE4E", w=4.5)
         + path("M -2 -2 C 8 -10 16 2 8 10 C -2 20 -20 10 -16 -6 C -12 -22 12 -24 20 -10", stroke="#B8702A", w=4.5)
         + g(ell(0, 0, 10, 5, "#F6C77E", stroke=None), -12, -16, r=-30))
    for dx, dy in ((-18, 6), (12, -16), (18, 14), (-4, 20), (-14, -14)):
        b += circ(dx, dy, 2.2, WHITE, stroke=None)
    return g(b, x, y, s)


def plate_of_buns(x, y, s=1.0, steam=True):
    p = ell(0, 22, 104, 22, "#FFFFFF", w=5) + ell(0, 20, 80, 12, "#E8EEF6", stroke=None)
    p += bun(-50, 2, 0.95) + bun(50, 2, 0.95) + bun(0, -22, 1.05)
    p += "" if not steam else "".join(path(f"M {dx} -40 q -8 -12 0 -24 t 0 -24", stroke="#FFFFFF", w=5, extra=' opacity="0.9"')
                                       for dx in (-84, 84))
    return g(p, x, y, s)


def tv(x, y, s=1.0, screen=""):
    """An old television on legs; (x, y) is the centre of its screen (160 x 110)."""
    body = (path("M -30 -80 L -60 -130 M 30 -80 L 66 -126", stroke=OUT, w=5) + circ(-60, -130, 6, RED, w=3)
            + circ(66, -126, 6, RED, w=3)
            + path("M -70 80 L -84 120 M 70 80 L 84 120", stroke=OUT, w=7)
            + rect(-120, -84, 240, 168, WOOD, rx=22, w=6)
            + rect(-100, -66, 172, 130, "#303446", rx=18, w=4))
    cid = uid("tv")
    scr = (f'<clipPath id="{cid}"><rect x="-94" y="-60" width="160" height="118" rx="14"/></clipPath>'
           f'<g clip-path="url(#{cid})"><rect x="-94" y="-60" width="160" height="118" fill="#A9E0FF"/>{screen}</g>')
    knobs = circ(96, -30, 11, "#E7C08F", w=4) + circ(96, 8, 11, "#E7C08F", w=4) + rect(86, 34, 20, 30, WOOD_SH, rx=4, stroke=None)
    glare = path("M -80 -44 Q -70 -54 -56 -54", stroke=WHITE, w=5, extra=' opacity="0.7"')
    return g(body + scr + knobs + glare, x, y, s)


def cartoon_on_screen():
    """What plays on the television: a bouncing ball over green hills under a smiling sun."""
    return (path("M -100 40 Q -50 10 -10 34 Q 30 14 80 36 L 80 70 L -100 70 Z", fill=GRASS, stroke=None)
            + sun(42, -26, 0.42)
            + circ(-40, -6, 16, RED, w=3) + path("M -56 -6 Q -40 4 -24 -6", stroke=WHITE, w=3)
            + path("M -62 30 Q -58 10 -52 22", stroke=OUT, w=3, extra=' opacity="0.5"')
            + motion(-40, 18, 0.5, r=180, n=2))


def tree(x, y, s=1.0):
    """(x, y) is the foot of the trunk; the crown is about 300 wide and sits 300 to 520 up."""
    trunk = path("M -28 0 C -20 -120 -30 -220 -10 -300 L 24 -300 C 22 -220 22 -100 30 0 Z", fill=WOOD, w=5)
    branch = tube("M 10 -250 Q 80 -290 130 -300", WOOD, 16) + tube("M -6 -230 Q -70 -260 -110 -300", WOOD, 14)
    blobs = [(-90, -360, 80), (40, -390, 100), (-10, -470, 90), (130, -350, 70), (110, -450, 70), (-120, -440, 60)]
    crown = "".join(circ(bx, by, br, LEAF, w=5) for bx, by, br in blobs)
    crown_in = "".join(circ(bx + 8, by + 10, br - 6, LEAF, stroke=None) for bx, by, br in blobs)
    leaves = "".join(path(f"M {bx - 20} {by + 20} q 10 -10 20 0", stroke=LEAF_SH, w=4) for bx, by, br in blobs)
    return g(trunk + branch + crown + crown_in + leaves, x, y, s)


def parachute_canopy(x, y, s=1.0, r=0):
    """A striped canopy, (x, y) is the middle of its rim; 260 wide, 130 high."""
    cid = uid("chute")
    dome = "M -130 0 C -130 -90 -60 -130 0 -130 C 60 -130 130 -90 130 0 Q 97 -16 65 0 Q 32 -16 0 0 Q -32 -16 -65 0 Q -97 -16 -130 0 Z"
    stripes = "".join(f'<rect x="{-130 + 52 * i}" y="-140" width="26" height="150" fill="{WHITE}"/>' for i in range(5))
    return g(f'<clipPath id="{cid}"><path d="{dome}"/></clipPath>' + path(dome, fill=RED, stroke=None)
             + f'<g clip-path="url(#{cid})">{stripes}</g>' + path(dome, w=5)
             + path("M -65 0 Q -50 -80 0 -130 M 65 0 Q 50 -80 0 -130 M 0 0 L 0 -130", stroke=OUT, w=3, extra=' opacity="0.5"'),
             x, y, s, r)


def porthole(x, y, rad, inside=""):
    cid = uid("port")
    out = circ(x, y, rad * 1.22, "#C98F3A", stroke=OUT, w=rad * 0.04)
    out += circ(x, y, rad * 1.08, "#E5B45E", stroke=None)
    for i in range(8):
        a = math.radians(22.5 + i * 45)
        out += circ(x + rad * 1.15 * math.cos(a), y + rad * 1.15 * math.sin(a), rad * 0.05, "#8C5E22", stroke=OUT, w=rad * 0.02)
    out += (f'<clipPath id="{cid}"><circle cx="{f(float(x))}" cy="{f(float(y))}" r="{f(float(rad))}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{inside}</g>')
    out += circ(x, y, rad, "none", stroke=OUT, w=rad * 0.04)
    out += path(f"M {f(x - rad * 0.7)} {f(y - rad * 0.35)} A {f(rad * 0.78)} {f(rad * 0.78)} 0 0 1 {f(x - rad * 0.3)} {f(y - rad * 0.72)}",
                stroke=WHITE, w=rad * 0.07, extra=' opacity="0.6"')
    return out


def moon_stone(x, y, s=1.0, r=0):
    d = "M -34 -6 C -36 -30 -10 -40 10 -34 C 34 -30 42 -10 36 8 C 30 30 6 36 -14 30 C -30 26 -34 12 -34 -6 Z"
    return g(path(d, fill=STONE, w=5) + ell(-10, -12, 9, 7, STONE_SH, stroke=None) + ell(16, 8, 7, 6, STONE_SH, stroke=None)
             + ell(-14, 16, 5, 4, STONE_SH, stroke=None) + g(ell(0, 0, 9, 4, "#D3D1DB", stroke=None), -18, -22, r=-30), x, y, s, r)


def crocodile(x, y, s=1.0, step=0):
    """A little green crocodile with a big head, walking to the left; (x, y) is the ground under it.
    It spans about -150 (snout) to 125 (tail tip); placed mirrored it walks to the right."""
    cg, cd, cl = "#7BC85A", "#4F9A3A", "#CDEB9E"
    legs_back = "".join(g(ell(0, 0, 12, 15, cd), lx, -10) for lx in (-14, 56))
    tail = path("M 60 -56 C 96 -60 116 -70 126 -96 C 132 -62 110 -24 64 -14 Z", fill=cg, w=5)
    body = ell(10, -38, 72, 34, cg)
    belly = path("M -46 -14 C -10 0 30 0 64 -16", stroke=cl, w=9)
    bumps = "".join(path(f"M {bx - 10} {by} q 10 -16 20 0", fill=cg, w=4)
                    for bx, by in ((-20, -70), (6, -72), (32, -70), (56, -64), (84, -64), (106, -78)))
    legs = "".join(g(ell(0, 0, 13, 17, cd), lx, -10 - (7 if (i + step) % 2 else 0), r=(12 if i % 2 else -12))
                   for i, lx in enumerate((-30, 40)))
    head = (path("M -40 -70 C -70 -84 -120 -76 -146 -58 C -160 -46 -154 -26 -130 -24 L -70 -22 C -50 -22 -34 -32 -34 -48 Z",
                 fill=cg, w=5)
            + path("M -148 -42 Q -112 -30 -80 -38 Q -70 -40 -64 -48", w=4.5)
            + circ(-142, -60, 3.2, OUT, stroke=None) + circ(-132, -62, 3.2, OUT, stroke=None))
    teeth = path("M -134 -38 l 5 7 l 5 -8 M -116 -34 l 5 7 l 5 -8", fill=WHITE, w=2.5)
    eyes = ""
    for ex, ey, er in ((-98, -86, 17), (-66, -88, 16)):
        eyes += circ(ex, ey, er + 3, cg, w=4.5) + circ(ex, ey - 2, er - 2, WHITE, stroke=None)
        eyes += circ(ex + 5, ey, er * 0.45, PUPIL, stroke=None) + circ(ex + 3, ey - 3, er * 0.16, WHITE, stroke=None)
    collar = path("M -48 -74 C -38 -56 -36 -40 -40 -24", stroke=RED, w=10) + circ(-40, -22, 5.5, SUN, w=2.5)
    blush = ell(-96, -50, 9, 5, CHEEK, stroke=None, extra=' opacity="0.85"')
    return g(legs_back + tail + body + belly + bumps + legs + head + teeth + collar + eyes + blush, x, y, s)


def pillow(x, y, s=1.0, r=0):
    d = "M -70 -36 Q 0 -48 70 -36 Q 84 0 70 36 Q 0 48 -70 36 Q -84 0 -70 -36 Z"
    return g(path(d, fill="#DCE6FF", w=5) + path("M -40 -10 q 10 -8 20 0 M 10 12 q 10 -8 20 0", stroke="#AFC0EE", w=4)
             + star(30, -14, 0.55, SUN) + star(-40, 16, 0.45, SUN), x, y, s, r)


def rainbow(x, y, s=1.0):
    out = ""
    for i, c in enumerate((RED, "#FFB43C", SUN, "#7BC85A", BLUE)):
        rr = 40 - i * 7
        out += path(f"M {-rr} 0 A {rr} {rr} 0 0 1 {rr} 0", stroke=c, w=7.5)
    return g(out, x, y, s)


def castle(x, y, s=1.0):
    c = (rect(-30, -30, 60, 40, "#F7C6E0", w=3.5) + rect(-42, -50, 20, 60, "#F7C6E0", w=3.5) + rect(22, -50, 20, 60, "#F7C6E0", w=3.5)
         + path("M -44 -50 L -32 -68 L -20 -50 Z M 20 -50 L 32 -68 L 44 -50 Z", fill=BLUE, w=3.5)
         + path("M -8 10 L -8 -8 Q 0 -16 8 -8 L 8 10", fill=OUT, w=3) + path("M 32 -68 L 32 -80 L 42 -76 L 32 -72", fill=RED, w=2.5))
    return g(c, x, y, s)


def rocket(x, y, s=1.0, r=0):
    rk = (path("M 0 -60 C 22 -40 24 0 18 30 L -18 30 C -24 0 -22 -40 0 -60 Z", fill="#F2F2F8", w=4.5)
          + path("M -18 6 L -34 34 L -16 28 Z M 18 6 L 34 34 L 16 28 Z", fill=RED, w=4)
          + circ(0, -14, 10, "#7CC4F0", w=4)
          + path("M -10 32 Q 0 62 10 32 Z", fill="#FFB43C", w=3.5) + path("M -5 34 Q 0 50 5 34 Z", fill=SUN, stroke=None))
    return g(rk, x, y, s, r)
