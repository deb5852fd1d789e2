#!/usr/bin/env python3
# scenes.py: writes one SVG per picture of Кубырка into svg/, each composed from the shared pieces of kubyrka.py.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Each scene is authored in the pixel units of the picture's stored size (the size the screens were laid
# out with), so the SVG renders 1:1 to the JPEG. Run: python3 scenes.py [outdir]

import math
import os
import sys

from kubyrka import *  # noqa: F401,F403  (the shared character, palette, props and scenery)
from layout import PICTURES, drawn_scale, squeeze

SCENES = {}


class Canvas:
    """The frame a scene is composed in: as high as the stored picture and as wide as the shape it is
    drawn in on screen, so that circles composed here come out round where the picture is shown."""

    def __init__(self, name):
        self.name = name
        self.sw, self.sh, self.uses = PICTURES[name]
        self.w = self.sw * squeeze(name)
        self.h = float(self.sh)
        self.k = drawn_scale(name)      # drawn pixels per unit of the composition

    def host(self, ball_px, line_px=2.75):
        """The host's scale for a body ball_px high on screen; sets every line of the scene so the
        host's outline comes out line_px wide on screen."""
        s = ball_px / (195.5 * self.k)
        set_line_scale(line_px / ((LW + 0.5) * s * self.k))
        return s


def scene(name):
    def reg(fn):
        SCENES[name] = fn
        return fn
    return reg


# ---- guessing screens ----------------------------------------------------------------------------

def at(cx, cy, s, px, py):
    """Scene coordinates of the point (px, py) of a character placed at (cx, cy) with scale s."""
    return cx + s * px, cy + s * py


FEET = 112      # the soles, in the character's units below its centre
TOP = 150       # the top of the curl, in the character's units above its centre


def stand(c, ball, x, floor):
    """(x, y, s) of a host whose body is ball px high on screen and whose soles rest on floor."""
    s = c.host(ball)
    return x, floor - FEET * s, s


@scene("Img_privet")
def privet(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 104, 262, 608)
    bg = sky_meadow(w, h, 452)
    bg += moon_crescent(96, 118, 1.5, r=-15)
    bg += star(380, 70, 1.2) + star(70, 270, 0.9) + star(190, 56, 0.8)
    bg += grass_tufts(40, w - 40, 592, step=46, h=30)
    bg += soft_shadow(cx, 600, 190, 22)
    ch = kub(cx, cy, s, rot=-3, look=(0.1, -0.05), brows="up", mouth_kind="grin", cheeks=1.0,
             arms_back=[arm("R", (112, -104), via=(126, -4), hand_kind="open", a=-120),
                        arm("L", (-98, 84), via=(-106, 56), a=120)])
    hx, hy = at(cx, cy, s, 112, -104)
    wave = motion(hx - 20, hy - 40, 1.7, r=20, n=2) + motion(hx - 60, hy - 10, 1.6, r=-40, n=2)
    return vignette(w, h, bg) + ch + wave


@scene("Img_animate")
def animate(c):
    """The start of every game: "think of any word". The word is the player's: the host covers its
    eyes with both mittens and grins, it will not peek while the player thinks of one."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 100, w / 2, h - 7)
    bg = halo(w, h, w / 2, 84, 64, 76, "#CFE6FF", "#DDEEFC")
    bg += soft_shadow(cx, h - 10, 40, 4)
    # big mittens over the eyes, thumbs down at the inner corners; the arms come round the body's sides
    def palm(side):
        """A mitten flat over one eye, its tip leaning in towards the other, the thumb at the outside."""
        m = (g(ell(0, 0, 8, 12, BODY), side * 25, 16, r=side * -30) + ell(0, -4, 24, 31, BODY)
             + path(f"M {side * 14} 10 Q {side * 20} 20 {side * 14} 26", stroke=BODY_SH, w=3.5)
             + path("M -8 -30 Q 0 -26 8 -30", stroke=BODY_SH, w=3.5))
        return g(m, side * 38, -20, r=side * -22)
    ch = kub(cx, cy, s, eyes="closed", brows="up", mouth_kind="grin", mouth_at=(0, 40), cheeks=1.0,
             arms_front=[tube("M -96 34 Q -106 4 -60 2", BODY, 21), tube("M 96 34 Q 106 4 60 2", BODY, 21)],
             front=palm(-1) + palm(1))
    return bg + ch + sparkle(w - 16, 30, 0.5) + sparkle(16, 44, 0.4)


@scene("Img_zagadyvaj")
def zagadyvaj(c):
    """"Come on, think of one! I'll wait": fists on the hips, one foot tapping beside the hourglass."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 124, 218, 470)
    bg = halo(w, h, 200, 262, 240, 290, "#DDF3D2", "#E8F5E2")
    bg += soft_shadow(cx, 466, 150, 16) + soft_shadow(62, 466, 48, 8)
    ch = kub(cx, cy, s, rot=2, look=(-0.6, -0.55), lid=0.22, lid_tilt=0.1, brows=("up", "cross"), mouth_kind="pout",
             feet=((-44, 0, 0), (52, 8, -22)), feet_front=True,
             arms_back=[arm("L", (-100, 40), via=(-136, 20), hand_kind="fist", a=20),
                        arm("R", (98, 40), via=(130, 20), hand_kind="fist", a=160)])
    fx, fy = at(cx, cy, s, 84, 78)         # the tapping foot's toe, raised
    tap = motion(fx + 16, fy + 12, 0.9, r=85, n=2) + motion(fx + 8, fy + 30, 0.9, r=125, n=2)
    return bg + hourglass(62, 404, 0.95) + ch + tap


@scene("Image1")
def igrat_dalshe(c):
    """"Are you scared? Will you play with me?": a little scared itself, the host trembles, wide-eyed,
    its fists clutched together on its tummy and its knees knocking, and still puts on a brave smile."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 112, w / 2, 404)
    bg = halo(w, h, w / 2, 222, 200, 260, "#E3E8F6", "#ECEFF7")
    bg += soft_shadow(cx, 414, 110, 13)
    ch = kub(cx, cy, s, eyes="wide", look=(0.1, -0.1), brows="worried", mouth_kind="smile", mouth_at=(0, 40),
             cheeks=0.6, feet=((-30, 0, 18), (30, 0, -18)),
             arms_front=[arm_front("L", (-15, 76), via=(-72, 106), hand_kind="fist", a=-60),
                         arm_front("R", (17, 76), via=(72, 106), hand_kind="fist", a=-120)],
             face_extra=drop(-92, -60, 0.9, r=-10) + drop(94, -40, 0.7, r=12))
    # trembling: short double strokes close along both sides of the body
    shake = "".join(g(path("M 0 -14 L -5 -5 L 0 4 L -5 13", w=4.5, extra=' opacity="0.8"'), dx, dy, sx=sg)
                    for dx, dy, sg in ((-118, -20, 1), (-126, 30, 1), (118, -20, -1), (126, 30, -1)))
    fl, fr = at(cx, cy, s, -52, 108), at(cx, cy, s, 52, 108)
    knock = (motion(fl[0] - 14, fl[1] + 4, 0.9, r=-90, n=2) + motion(fr[0] + 14, fr[1] + 4, 0.9, r=90, n=2))
    return bg + ch + g(shake, cx, cy, s) + knock


@scene("Img_Chitaet")
def chitaet(c):
    """"I am bored, maybe I will read a book": the host peeps over an open book."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 122, w / 2, 404)
    bg = halo(w, h, w / 2, 222, 200, 260, "#EADFFF", "#F0E9FB")
    bg += soft_shadow(cx, 410, 116, 12)
    hl = hand("mitt", -92, 62, -60)
    hr = hand("mitt", 92, 62, -120)
    ch = kub(cx, cy, s, look=(0.55, 0.15), lid=0.3, lid_tilt=-0.05, brows=("up", "sly"), mouth_kind=None,
             arms_back=[arm_parts("L", (-92, 62), via=(-130, 60))[0], arm_parts("R", (92, 62), via=(130, 60))[0]],
             front=book_cover(0, 70, 1.0) + hl + hr)
    return bg + ch + sparkle(w - 56, 70, 0.8) + sparkle(54, 96, 0.6) + star(w - 40, 170, 0.5, SUN)


@scene("Img_ugadal_da_net")
def ugadal_da_net(c):
    """"And I know which word you thought of!": a sly squint and both mittens rubbed together in front
    of the belly: it has it."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 120, 200, 478)
    bg = halo(w, h, 200, 262, 240, 290, "#E4DCFF", "#EEE9FB")
    bg += soft_shadow(cx, 472, 150, 16)
    ch = kub(cx, cy, s, rot=-5, look=(0.6, 0.1), lid=0.42, lid_tilt=-0.1, brows=("sly", "up"), mouth_kind="smirk",
             arms_front=[arm_front("L", (-14, 66), via=(-72, 104), a=-20),
                         arm_front("R", (14, 62), via=(72, 100), a=-160)])
    lx, ly = at(cx, cy, s, -36, 64)
    rx, ry = at(cx, cy, s, 36, 60)
    rub = motion(lx, ly, 0.8, r=-80, n=2) + motion(rx, ry, 0.8, r=80, n=2)
    return bg + ch + rub + sparkle(330, 84, 1.3) + sparkle(72, 96, 0.8) + sparkle(352, 196, 0.6)


@scene("Img_vopros")
def vopros(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 116, 168, 374)
    bg = halo(w, h, 170, 200, 200, 230, "#D6ECFF", "#E3F1FC")
    bg += soft_shadow(cx, 370, 120, 13)
    ch = kub(cx, cy, s, look=(0.1, -0.25), brows="worried", mouth_kind="small", cheeks=0.95,
             arms_back=[arm("R", (104, -118), via=(116, -20), hand_kind="mitt", a=-150),
                        arm("L", (-98, 80), via=(-108, 52), a=120)])
    hx, hy = at(cx, cy, s, 104, -118)
    return bg + qmark(54, 80, 1.2, r=-12) + ch + motion(hx - 2, hy - 10, 1.1, r=0, n=2)


@scene("Img_ugadal_1")
def ugadal_1(c):
    """After every guessed word: the host laughs with delight, jumping."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 112, w / 2, 362)
    bg = halo(w, h, w / 2, 208, 110, 190, "#FFF1C4", "#FFE7A8")
    bg += soft_shadow(cx, 374, 62, 8, 0.14)
    ch = kub(cx, cy, s, eyes="happy", brows="up", mouth_kind="laugh", cheeks=1.0,
             feet=((-44, 14, -18), (44, 14, 18)),
             arms_back=[arm("L", (-88, -118), via=(-118, -20), a=-60), arm("R", (88, -118), via=(118, -20), a=-120)])
    tx, ty = at(cx, cy, s, 70, -6)
    tears = drop(2 * cx - tx, ty, 0.9, r=20) + drop(tx, ty, 0.9, r=-20)
    spark = sparkle(28, 40, 0.9) + sparkle(206, 44, 0.8) + sparkle(20, 290, 0.55) + sparkle(214, 284, 0.5)
    bounce = motion(cx - 56, 356, 0.9, r=-100, n=2) + motion(cx + 56, 356, 0.9, r=100, n=2)
    bits = ((24, 96, RED, 20), (60, 22, BLUE, -30), (176, 20, "#3C9A4A", 40), (214, 100, "#C06AD0", -15),
            (18, 206, SUN, 35), (216, 214, RED, -40), (110, 14, SUN, 10))
    confetti = "".join(rect(-5, -3, 10, 6, col, rx=1.5, w=1.6, extra=f' transform="translate({x} {y}) rotate({r})"')
                       for x, y, col, r in bits)
    return bg + confetti + ch + tears + spark + bounce


@scene("Img_devochka")
def devochka(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 130, 140, 384)
    bg = halo(w, h, w / 2, 200, 190, 240, "#FFE0EC", "#FCEAF1")
    bg += soft_shadow(cx, 382, 120, 9)
    ch = kub(cx, cy, s, rot=-4, look=(0.15, -0.05), lid=0.3, brows=("cross", "up"), mouth_kind="smirk",
             arms_back=[arm("R", (100, -118), via=(124, -10), hand_kind="point", a=-90),
                        arm("L", (-92, 66), via=(-128, 40), a=30)])
    fx, fy = at(cx, cy, s, 104, -150)
    wag = motion(fx, fy - 4, 0.9, r=-60, n=2) + motion(fx, fy - 4, 0.9, r=60, n=2)
    return bg + ch + wag


@scene("Img_zagadal_2__Img_Lugok")
def lugok(c):
    """Sunshine, grass and birds: "think of another one", and the walk in the meadow. The host fills
    the frame's height up to the birds, cheering with both arms up."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 118, w / 2, 240)
    bg = sky_meadow(w, h, 182, hill=False)
    bg += sun(28, 30, 0.4) + cloud(116, 26, 0.24, WHITE, stroke="#C9DCEA", w=5)
    bg += flower(18, 216, 0.5) + flower(134, 212, 0.48, "#B59BFF")
    bg += soft_shadow(cx, 238, 50, 5)
    ch = kub(cx, cy, s, eyes="closed", brows="up", mouth_kind="grin", cheeks=1.0,
             arms_back=[arm("L", (-80, -112), via=(-116, -16), hand_kind="fist", a=-90),
                        arm("R", (80, -112), via=(116, -16), hand_kind="fist", a=-90)])
    birds = bird(120, 62, 0.62, "#5A6FC7", flip=True) + bird(28, 70, 0.56, "#E86A5A")
    tufts = "".join(big_tuft(tx, 242, tw) for tx, tw in ((28, 0.8), (46, 0.62), (108, 0.64), (126, 0.85)))
    return vignette(w, h, bg, radius=18, blur=3.2) + ch + tufts + birds


# ---- teaching screens ----------------------------------------------------------------------------

@scene("Img_sdayus")
def sdayus(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 130, 180, 590)
    bg = halo(w, h, w / 2, 330, 230, 360, "#E2E6EE", "#E9ECF2")
    bg += soft_shadow(cx, 586, 150, 16)
    hx, hy = 100, -64
    fl = white_flag(hx, hy + 52, 0.82, t=-10)
    ch = kub(cx, cy, s, rot=2, look=(0, 0.2), lid=0.38, lid_tilt=0.3, brows="worried", mouth_kind="wobbly",
             arms_back=[arm("L", (-100, 96), via=(-112, 60), a=120), arm_parts("R", (hx, hy), via=(136, 20))[0]],
             front=fl + hand("fist", hx, hy, 180), face_extra=drop(-80, -70, 0.9, r=-10))
    return bg + ch


@scene("Img_neznayu")
def neznayu(c):
    """"I don't know": open palms up, a shrug."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 124, w / 2, 452)
    bg = halo(w, h, w / 2, 250, 230, 270, "#E0EEFF", "#E9F1FB")
    bg += soft_shadow(cx, 448, 140, 15)
    palm_l = palm_up(-128, -14, 1.3)
    palm_r = palm_up(128, -14, 1.3, flip=True)
    ch = kub(cx, cy, s, rot=6, look=(-0.2, -0.5), brows=("up", "worried"), mouth_kind="wavy", cheeks=0.9,
             arms_back=[tube("M -86 22 Q -124 30 -130 -6", BODY, 21), tube("M 86 22 Q 124 30 130 -6", BODY, 21)],
             front=palm_l + palm_r, feet=((-40, 0, 0), (40, 0, 0)))
    shrug = motion(at(cx, cy, s, -118, -40)[0], at(cx, cy, s, -118, -40)[1], 1.0, r=-30, n=2) + \
        motion(at(cx, cy, s, 118, -40)[0], at(cx, cy, s, 118, -40)[1], 1.0, r=30, n=2)
    return bg + qmark(84, 64, 0.9, r=-15) + qmark(300, 72, 1.15, r=12) + qmark(340, 170, 0.7, r=20) + ch + shrug


@scene("Img_fantaser")
def fantaser(c):
    """"What a dreamer you are!": the dream is the player's, so its cloud trails off towards the
    player, out of the picture's corner; the host winks, sticks out its tongue and points at it."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 134, 124, 338)
    bg = halo(w, h, 150, 196, 140, 220, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(cx, 334, 112, 12)
    dream = thought(230, 70, 0.8, inner=rainbow(-4, 20, 1.0) + castle(22, 12, 0.5) + star(-38, -10, 0.5, SUN),
                    tail=((58, 56, 9), (84, 80, 6), (100, 104, 4)))
    ch = kub(cx, cy, s, rot=-6, eyes=("happy", "open"), look=(0.4, -0.2), brows=("up", "up"), mouth_kind="tongue",
             cheeks=1.0,
             arms_back=[arm("R", (118, -70), via=(140, 10), hand_kind="point", a=-50),
                        arm("L", (-100, 84), via=(-112, 56), a=120)])
    return bg + dream + ch


@scene("Img_kosmonavt")
def kosmonavt(c):
    w, h = c.w, c.h
    s = c.host(106)
    cx, cy = 130, 166
    bg = night_sky(w, h, seed=3, n=40)
    bg += full_moon(296, 206, 38) + rocket(292, 70, 0.55, r=35) + star(200, 40, 0.7) + star(44, 40, 0.5) + star(230, 236, 0.5)
    helmet = (circ(0, -24, 140, "#CFEFFF", stroke=None, extra=' opacity="0.16"')
              + circ(0, -24, 140, "none", stroke=WHITE, w=8, extra=' opacity="0.9"')
              + path("M -104 -70 A 116 116 0 0 1 -48 -130", stroke=WHITE, w=12, extra=' opacity="0.8"')
              + path("M -82 -44 A 90 90 0 0 1 -66 -72", stroke=WHITE, w=9, extra=' opacity="0.6"')
              + path("M -112 76 Q 0 118 112 76 L 106 102 Q 0 140 -106 102 Z", fill="#D5D8E6", w=5)
              + tube("M 0 -164 L 0 -186", "#D5D8E6", 6) + circ(0, -190, 9, RED, w=4))
    ch = kub(cx, cy, s, look=(0.55, -0.6), brows="up", mouth_kind="smile", cheeks=0.9,
             arms_front=[arm_front("L", (-16, 72), via=(-70, 96)), arm_front("R", (16, 72), via=(70, 96))],
             front=helmet)
    return vignette(w, h, bg, radius=36) + ch + sparkle(326, 140, 0.6, MOONC) + sparkle(222, 110, 0.5, MOONC)


@scene("Img_nu_i_ladno")
def nu_i_ladno(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 112, w / 2, 664)
    bg = halo(w, h, w / 2, 420, 240, 420, "#E6E3EE", "#ECEAF1")
    bg += soft_shadow(cx, 660, 150, 16)
    grump = cloud(190, 170, 1.3, "#9AA0B4", stroke="#5E6378", w=5)
    grump += path("M 142 170 q 12 -22 24 0 t 24 0 t 24 0 t 24 0", stroke="#4E5366", w=5)
    grump += path("M 162 218 l -10 26 l 16 0 l -10 28", stroke=SUN, w=6)
    # arms crossed on the chest, as a child folds them: the right forearm lies across the body, its
    # mitten tucked out of sight under the left arm, which lies over it with its mitten on the right
    # elbow; two bands and one mitten, nothing knotted
    arms_x = (tube("M 88 44 Q 40 98 -66 70", BODY, 21)
              + tube("M -88 44 Q -40 106 62 78", BODY, 21) + hand("mitt", 66, 76, -80))
    ch = kub(cx, cy, s, rot=-4, eyes="closed", brows="cross", mouth_kind="pout", mouth_at=(0, 30), cheeks=1.0,
             arms_front=[arms_x])
    return bg + grump + ch


@scene("Img_pomogi")
def pomogi(c):
    """"Write which question I must ask": a pencil up, a sheet with a question being written."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 122, 214, 484)
    bg = halo(w, h, w / 2, 262, 270, 290, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(cx, 480, 150, 16)
    hx, hy = 118, -40
    ch = kub(cx, cy, s, rot=-4, look=(0.1, -0.05), brows="up", mouth_kind="grin", cheeks=0.95,
             arms_back=[arm_parts("R", (hx, hy), via=(140, 20))[0]],
             arms_front=[arm_parts("L", (-36, 78), via=(-86, 104), start=(-97.0, 30.0))[0]],
             # the left mitten holds the sheet by its edge, in front of it
             front=note(-64, 84, 0.72, r=-10) + hand("mitt", -34, 76, -60) + pencil(hx + 2, hy - 36, 0.8, r=14)
             + hand("fist", hx, hy, 180))
    return bg + ch + sparkle(w - 64, 60, 1.2) + sparkle(w - 44, 170, 0.7) + sparkle(64, 100, 0.9) + star(60, 210, 0.7, SUN)


@scene("Img_slovo2")
def slovo2(c):
    """"And if the answer to your question is NO, which word must I say?": the host rests its cheek
    on its mitten, head on one side, and ponders a thought cloud that says no, then what?"""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 118, 170, 404)
    bg = halo(w, h, w / 2, 215, 340, 250, "#E0EEFF", "#EAF1FA")
    bg += soft_shadow(cx, 400, 130, 15)
    cross = circ(-40, 0, 34, "#FFE1E1", stroke=RED, w=6) + path("M -56 -16 L -24 16 M -24 -16 L -56 16", stroke=RED, w=9)
    arrow = path("M 4 0 L 34 0 M 24 -10 L 36 0 L 24 10", stroke=OUT, w=6)
    th = thought(436, 124, 1.7, inner=g(cross + arrow + qmark(70, 0, 0.95), 0, 2, 0.68),
                 tail=((-74, 26, 8), (-92, 22, 5)))   # clear of the tipped head
    # the right mitten props the cheek up from below; the left arm hugs the body
    ch = kub(cx, cy, s, rot=-12, look=(0.7, -0.5), lid=0.15, brows=("up", "worried"), mouth_kind="wavy",
             mouth_at=(-4, 40), cheeks=0.9,
             arms_back=[arm("L", (-102, 66), via=(-112, 44), a=120)],
             arms_front=[arm_front("R", (62, 44), via=(120, 120), a=-100)])
    return bg + th + ch


@scene("Img_proverka")
def proverka(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 100, w / 2, h - 6)
    bg = halo(w, h, w / 2, 92, 92, 100, "#FFE0EC", "#FCEAF1")
    bg += soft_shadow(cx, h - 9, 44, 5)
    ch = kub(cx, cy, s, eyes="happy", brows="up", mouth_kind="grin", cheeks=1.0,
             arms_front=[arm_front("L", (-14, 64), via=(-70, 100)), arm_front("R", (14, 64), via=(70, 100))])
    return bg + ch + heart(w - 26, 26, 0.6) + heart(24, 32, 0.42, r=-15) + sparkle(w - 20, 78, 0.4)


@scene("Img_kulak")
def kulak(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 120, 230, 486)
    bg = halo(w, h, w / 2, 270, 290, 300, "#FFD9D2", "#FFE6DF")
    bg += soft_shadow(cx, 482, 150, 17)
    ch = kub(cx, cy, s, rot=4, look=(0.15, 0.05), lid=0.3, lid_tilt=-0.35, brows="angry",
             mouth_kind="teeth", cheeks=1.0,
             arms_back=[arm("L", (-96, 64), via=(-140, 36), a=30),
                        arm("R", (128, -70), via=(146, 20), hand_kind="fist", a=-90)])
    fx, fy = at(cx, cy, s, 128, -72)
    shake = motion(fx - 4, fy - 36, 1.5, r=-24) + motion(fx + 44, fy + 6, 1.5, r=70)
    return bg + ch + shake


@scene("Img_spasibo")
def spasibo(c):
    """"Thank you very much": the host hugs a big heart, laughing-eyed, hearts floating up."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 122, w / 2, 508)
    bg = halo(w, h, w / 2, 290, 260, 300, "#FFE3EA", "#FCECF0")
    bg += soft_shadow(cx, 504, 150, 16)
    big = heart(0, 86, 2.6, r=-4)
    ch = kub(cx, cy, s, rot=-4, eyes="happy", brows=("up", "up"), mouth_kind="grin", mouth_at=(0, 34), cheeks=1.0,
             arms_front=[arm_front("L", (-62, 84), via=(-104, 96), a=-40), arm_front("R", (62, 84), via=(104, 96), a=-140)],
             front=big + hand("mitt", -62, 84, -40) + hand("mitt", 62, 84, -140))
    hearts = heart(70, 150, 0.9, r=-14) + heart(52, 80, 0.6, r=8) + heart(w - 66, 110, 0.8, r=12) + heart(w - 92, 44, 0.5, r=-8)
    return bg + hearts + ch + sparkle(w - 40, 200, 0.6) + sparkle(44, 230, 0.5)


# ---- interludes ----------------------------------------------------------------------------------

@scene("Img_dogdik")
def dogdik(c):
    """Soaked in the rain beside a puddle; the rain falls behind the host, never across its face."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 100, 118, 300)
    gid, gd = lin_grad(0, 0, 0, h, [(0, "#8E9AB4"), (0.7, "#C3CCDD"), (1, "#B7C4D2")])
    bg = gd + f'<rect x="0" y="0" width="{f(w)}" height="{f(h)}" fill="url(#{gid})"/>'
    bg += f'<rect x="0" y="272" width="{f(w)}" height="{f(h - 272)}" fill="#9FB59A"/>'
    bg += cloud(70, 40, 1.0, "#6F7891", stroke="#4E566C") + cloud(200, 50, 1.1, "#7C85A0", stroke="#4E566C")
    puddle = ell(196, 314, 70, 17, "#7FB6E6", stroke="#4F7FB0", w=4) + ell(190, 311, 36, 7, "none", stroke="#B8DCF8", w=3)
    puddle += ell(224, 316, 14, 4, "none", stroke="#B8DCF8", w=2.5)
    rain = ""
    k = 0
    for row in range(8):
        for col_ in range(9):
            k += 1
            x = col_ * 34 + (row % 2) * 17 - 6 + (k * 7) % 9
            y = 76 + row * 30 + (k * 13) % 11
            rain += path(f"M {f(x)} {f(y)} l -6 16", stroke="#EAF4FF", w=3)
    splash = path("M 150 302 l -6 -10 M 214 298 l 4 -12 M 248 306 l 8 -8", stroke="#B8DCF8", w=3)
    drips = drop(-96, 40, 0.8) + drop(100, 50, 0.7) + drop(-60, 100, 0.7) + drop(20, -130, 0.8)
    ch = kub(cx, cy, s, tuft="wet", look=(0.55, 0.6), lid=0.2, lid_tilt=0.3, brows="worried", mouth_kind="wobbly",
             arms_back=[arm("L", (-104, 92), via=(-110, 60), a=120), arm("R", (104, 92), via=(110, 60), a=60)],
             face_extra=drop(-40, -58, 0.7) + drop(58, -70, 0.6))
    return vignette(w, h, bg + rain + puddle + splash) + soft_shadow(cx, 300, 70, 8, 0.2) + ch + g(drips, cx, cy, s)


@scene("Img_multik")
def multik(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 98, 350, 352)
    bg = room(w, h, 290)
    bg += rect(40, 310, 250, 56, "#E87F6E", rx=26, stroke=None, extra=' opacity="0.6"')  # a rug
    bg += tv(150, 180, 0.96, cartoon_on_screen())
    bg += soft_shadow(cx, 350, 110, 12)
    ch = kub(cx, cy, s, rot=-6, look=(-0.75, -0.1), eye_size=1.05, brows="up", mouth_kind="grin", cheeks=1.0,
             feet=((-46, -6, -14), (34, -4, 8)), feet_front=True,
             arms_front=[arm_front("L", (-30, 76), via=(-84, 100)), arm_front("R", (14, 80), via=(70, 104))])
    return vignette(w, h, bg) + ch + sparkle(252, 54, 0.8) + sparkle(296, 84, 0.5)


@scene("Img_Plushki")
def plushki(c):
    """Hungry: golden buns held out on a plate, a drool drop and a rumbling tummy. No steam: over the
    body it would cross the face or the arms."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 106, w / 2, 358)
    bg = halo(w, h, w / 2, 214, 240, 260, "#FFE6B8", "#FCEEDA")
    bg += soft_shadow(cx, 392, 150, 14)
    plate = plate_of_buns(0, 124, 1.08, steam=False)
    rumble = path("M 112 72 l 10 -8 l 4 12 l 10 -8 l 4 12 l 10 -8", stroke=OUT, w=4.5)
    ch = kub(cx, cy, s, look=(0, 0.8), eye_size=1.08, brows="up", mouth_kind="lick", cheeks=1.0,
             arms_back=[arm_parts("L", (-106, 144), via=(-128, 100))[0], arm_parts("R", (106, 144), via=(128, 100))[0]],
             front=plate + hand("mitt", -106, 144, -60) + hand("mitt", 106, 144, -120),
             face_extra=rumble, mouth_at=(0, 30))
    ch += g(drop(0, 0, 0.7), *at(cx, cy, s, -24, 50), s=s)
    return bg + ch + sparkle(54, 300, 0.7) + sparkle(w - 54, 290, 0.6)


@scene("Img_Parashut")
def parashut(c):
    """"I jumped with a parachute and got stuck in a tree": the canopy lies draped over the top of the
    crown, leaves over its edge; the host hangs below it by the lines, holding them at its head's
    height, in the breeze, grinning."""
    w, h = c.w, c.h
    s = c.host(96)
    cx, cy = 286, 380
    bg = sky_meadow(w, h, 500)
    bg += cloud(372, 92, 0.5, WHITE, stroke="#C9DCEA") + cloud(150, 470, 0.42, WHITE, stroke="#C9DCEA")
    bg += tree(82, 660, 1.1)
    # the canopy is drawn over the scene's fade, whole; it sits on the crown's top, tipped to the right
    kx, ky, ks, kr = 176, 142, 0.86, 14
    canopy = parachute_canopy(kx, ky, ks, r=kr)

    def rim(u):
        """A point of the canopy's rim, u from -1 (left end) to 1 (right end), in scene units."""
        a = math.radians(kr)
        return kx + 130 * u * ks * math.cos(a), ky + 130 * u * ks * math.sin(a)
    hl, hr = (-88, -74), (88, -74)
    lh, rh = at(cx, cy, s, *hl), at(cx, cy, s, *hr)
    lines = path(" ".join(f"M {f(ex)} {f(ey)} L {f(hx)} {f(hy)}"
                          for (ex, ey), (hx, hy) in zip((rim(-0.2), rim(0.3), rim(0.75), rim(1)), (lh, lh, rh, rh))),
                 stroke=OUT, w=3.4)
    # the crown's leaves come over the canopy's left end: it is caught
    leaves = (circ(82, 152, 30, LEAF, w=5) + circ(62, 180, 22, LEAF, w=5) + circ(104, 120, 20, LEAF, w=5)
              + path("M 70 150 q 10 -10 20 0", stroke=LEAF_SH, w=4))
    belt = path("M -88 52 Q 0 116 88 52", stroke="#4C6FB8", w=11)
    ch = kub(cx, cy, s, rot=5, look=(-0.3, -0.4), brows="up", mouth_kind="grin", cheeks=0.95,
             feet=((-34, -16, 22), (40, -22, -16)),
             arms_back=[arm("L", hl, via=(-118, -20), hand_kind="fist", a=-80),
                        arm("R", hr, via=(118, -20), hand_kind="fist", a=-100)],
             front=belt)
    breeze = (path("M 300 150 q 24 -12 48 0 t 48 0", stroke=WHITE, w=5, extra=' opacity="0.9"')
              + path("M 318 182 q 20 -9 40 0", stroke=WHITE, w=4, extra=' opacity="0.8"'))
    sway = motion(*at(cx, cy, s, 0, 150), 0.8, r=180, n=2)
    return vignette(w, h, bg + breeze) + lines + canopy + leaves + ch + sway + sparkle(410, 190, 0.6)


@scene("Img_Trava")
def trava(c):
    """"The grass is so tasty here, try it!": the host holds a bunch out to the viewer."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 108, 126, 338)
    bg = sky_meadow(w, h, 226, hill=False)
    fence = ""
    for i in range(9):
        x = 10 + i * 36
        fence += path(f"M {x} 246 L {x} 176 L {x + 13} 162 L {x + 26} 176 L {x + 26} 246 Z", fill="#E8C48F", stroke=WOOD_SH, w=4)
    fence += rect(-10, 192, w + 20, 12, "#D6A96E", stroke=WOOD_SH, w=3.5)
    bg += fence
    bg += path(f"M -10 240 Q {f(w / 2)} 230 {f(w + 10)} 242 L {f(w + 10)} {f(h + 10)} L -10 {f(h + 10)} Z", fill=GRASS, stroke=None)
    bg += grass_tufts(16, w - 10, 344, step=26, h=20) + grass_tufts(20, w - 10, 296, step=42, h=15, col="#7DBF52")
    bg += flower(40, 292, 0.6, "#FFFFFF") + flower(w - 40, 298, 0.6)
    bg += soft_shadow(cx, 336, 100, 10)
    hx, hy = 136, 34
    bunch = g(big_tuft(0, 0, 1.0) + g(big_tuft(0, 0, 1.0), -8, 4, 0.8, r=-24) + g(big_tuft(0, 0, 1.0), 10, 4, 0.8, r=26)
              + path("M -8 4 Q 0 12 8 4", stroke="#D9A04A", w=5), hx + 2, hy - 14, 1.9, r=14)
    ch = kub(cx, cy, s, rot=-3, look=(0.15, 0.05), brows="up", mouth_kind="grin", cheeks=1.0,
             arms_back=[arm("L", (-100, 80), via=(-110, 54), a=120),
                        arm("R", (hx, hy), via=(130, 70), hand_kind="fist", a=-90)], front=bunch)
    offer = motion(*at(cx, cy, s, hx + 30, hy - 86), 0.9, r=50, n=2)
    return vignette(w, h, bg) + ch + offer + sparkle(w - 46, 56, 0.7) + sparkle(44, 66, 0.6)


@scene("Img_V_okno")
def v_okno(c):
    """"This window is called a porthole": the host points through it at the Earth and the Moon. The
    porthole is drawn over the scene's fade, its rim whole; nothing stands behind the pointing mitten."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 100, 314, 456)
    wall = f'<rect x="0" y="0" width="{f(w)}" height="{f(h)}" fill="#C9D3E3"/>'
    for yy in (110, 290, 430):
        wall += path(f"M 0 {yy} L {f(w)} {yy}", stroke="#AEB9CC", w=4)
    for xx in range(20, int(w), 60):
        for yy in (126, 306, 446):
            wall += circ(xx, yy, 4, "#AEB9CC", stroke=None)
    px, py, pr = 178, 200, 110
    space = night_sky(w, h, seed=7, n=60, col_top="#1D2258", col_bot="#323C80")
    space += earth(px + 26, py + 10, 52) + full_moon(px - 58, py - 58, 17) + star(px - 60, py + 60, 0.6, SUN)
    port = porthole(px, py, pr, inside=space)
    ch = kub(cx, cy, s, rot=-5, look=(-0.55, -0.3), brows="up", mouth_kind="grin", cheeks=0.95,
             arms_back=[arm("R", (96, 70), via=(130, 44), a=150)],
             arms_front=[arm_front("L", (-146, -44), via=(-134, 14), hand_kind="point", a=-70)])
    return (vignette(w, h, wall) + soft_shadow(cx, 452, 100, 10, 0.2) + port + ch
            + sparkle(w - 50, 60, 0.8) + sparkle(w - 80, 170, 0.5))


@scene("Img_Gulyat")
def gulyat(c):
    """"I know more words than you! Like this one... sykhro-phasotron!": a word as a child sees it,
    made of letters one by one: a tower of alphabet blocks, taller than the host, which leans on it
    proudly, a fist on its hip. The blocks carry shapes, not letters."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 100, 186, 464)
    bg = halo(w, h, w / 2, 250, 200, 290, "#FFF0C9", "#FCF2DC")
    floor_ = path(f"M 26 466 Q {f(w / 2)} 458 {f(w - 26)} 466", stroke="#D8C7A0", w=5)
    bg += floor_ + soft_shadow(cx, 462, 100, 10) + soft_shadow(66, 462, 44, 6, 0.14)
    marks = (lambda: circ(0, 0, 11, WHITE, w=3.5),
             lambda: path("M 0 -13 L 13 10 L -13 10 Z", fill=WHITE, w=3.5),
             lambda: star(0, 0, 0.9, WHITE),
             lambda: heart(0, 2, 0.55, WHITE),
             lambda: rect(-10, -10, 20, 20, WHITE, rx=3, w=3.5),
             lambda: path("M -12 0 L 0 -12 L 12 0 L 0 12 Z", fill=WHITE, w=3.5))
    cols = (RED, BLUE, "#3C9A4A", "#FFB43C", "#C06AD0", RED, BLUE, "#3C9A4A")
    side = 46
    tower = ""
    for i in range(8):
        bx = 66 + (-3, 3, -2, 4, -3, 2, -4, 3)[i]
        by = 464 - side / 2 - i * (side - 1)
        block = rect(-side / 2, -side / 2, side, side, cols[i], rx=7, w=4.5) + g(marks[i % 6](), 0, 0, 1.0)
        tower += g(block, bx, by, r=(-4, 3, -2, 5, -3, 2, -5, 4)[i])
    ch = kub(cx, cy, s, rot=-6, eyes="closed", brows="up", mouth_kind="grin", mouth_at=(0, 34), cheeks=0.95,
             face_dy=-14,
             arms_back=[arm("R", (96, 68), via=(134, 40), hand_kind="fist", a=150)],
             arms_front=[arm_front("L", (-128, -30), via=(-134, 30), hand_kind="mitt", a=-90)])
    return bg + tower + ch + sparkle(w - 40, 52, 0.9) + sparkle(w - 64, 150, 0.6) + star(130, 70, 0.6, SUN)


@scene("Img_Tupoy")
def tupoy(c):
    """"Nothing comes to mind today": the host scratches its head under an empty thought cloud."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 116, 236, 508)
    bg = halo(w, h, w / 2, 290, 260, 300, "#E6E3EE", "#ECEAF1")
    bg += soft_shadow(cx, 504, 150, 16)
    hx, hy = 74, -104
    ch = kub(cx, cy, s, rot=6, look=(-0.45, -0.7), brows=("up", "worried"), mouth_kind="wavy", mouth_at=(-2, 40),
             cheeks=0.8,
             arms_back=[arm_parts("R", (hx, hy), via=(150, -50))[0]],
             arms_front=[arm_front("L", (-30, 76), via=(-84, 104), a=-40)],
             behind=hand("mitt", hx, hy, 150), face_extra=drop(-92, -62, 0.9, r=-10))
    sx_, sy_ = at(cx, cy, s, hx, hy)
    scratch = motion(sx_ + 22, sy_ - 34, 1.1, r=30, n=2)
    # the thought cloud holds nothing but three dots
    dots = "".join(circ(dx, 0, 6, "#B8B4C8", stroke=None) for dx in (-26, 0, 26))
    think = thought(118, 92, 1.15, inner=dots, tail=((70, 50, 9), (92, 70, 6)))
    return bg + think + ch + scratch


@scene("Img_Kamen")
def kamen(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 96, 116, 344)
    bg = night_sky(w, h, seed=5, n=26, col_top="#222B66", col_bot="#5A63A3")
    bg += moon_crescent(w - 64, 60, 1.0, r=-20, bite="#2A3370")
    bg += path(f"M -10 296 Q {f(w / 2)} 278 {f(w + 10)} 300 L {f(w + 10)} {f(h + 10)} L -10 {f(h + 10)} Z", fill="#4E8A45", stroke=None)
    bg += soft_shadow(cx, 342, 80, 9, 0.25)
    hx, hy = 100, -104
    ch = kub(cx, cy, s, rot=-4, look=(0.55, -0.55), eyes="wide", brows="up", mouth_kind="o", cheeks=0.9,
             arms_back=[arm_parts("R", (hx, hy), via=(136, 10))[0], arm("L", (-100, 80), via=(-110, 54), a=120)],
             front=moon_stone(hx + 6, hy - 36, 1.1, r=10) + hand("mitt", hx, hy, 180))
    stx, sty = at(cx, cy, s, hx + 6, hy - 36)
    return (vignette(w, h, bg, radius=30) + ch + sparkle(stx + 34, sty - 20, 0.6, MOONC)
            + sparkle(stx - 30, sty - 26, 0.45, MOONC))


@scene("Img_Duraki")
def duraki(c):
    """"My head will soon swell from your words": the head swells while squiggly words fly in."""
    w, h = c.w, c.h
    sw = 1.42
    s = c.host(70)
    cx, cy = w / 2, h - 10 - FEET * s
    bg = halo(w, h, w / 2, h / 2, 130, 130, "#E9E0FF", "#F0EBFA")
    rings = (path(body_path(sw * 1.06), stroke=OUT, w=4, extra=' stroke-dasharray="16 12" opacity="0.45"')
             + path(body_path(sw * 1.12), stroke=OUT, w=3.5, extra=' stroke-dasharray="10 14" opacity="0.25"'))
    ch = kub(cx, cy, s, swell=sw, eyes="squeeze", brows="worried", mouth_kind="wobbly", cheeks=1.0, behind=rings,
             face_dy=-26,
             arms_back=[arm_parts("L", (-140, -40), via=(-150, 40))[0], arm_parts("R", (140, -40), via=(150, 40))[0]],
             front=hand("mitt", -140, -40, -60) + hand("mitt", 140, -40, -120))
    throb = "".join(motion(*at(cx, cy, s, dx, -150), 0.9, r=r_, n=2) for dx, r_ in ((-120, -50), (120, 50)))

    def word(x, y, sc, r, col):
        return g(path("M -22 0 q 5 -10 10 0 t 10 0 t 10 0 t 10 0", stroke=col, w=4)
                 + path("M -40 -8 L -30 -8 M -44 0 L -32 0 M -40 8 L -30 8", stroke=OUT, w=2.5, extra=' opacity="0.6"'),
                 x, y, sc, r)
    words = (word(44, 58, 0.66, 36, RED) + word(w - 44, 56, 0.66, 144, BLUE) + word(40, 124, 0.6, 8, "#3C9A4A")
             + word(w - 40, 126, 0.6, 172, "#C06AD0") + word(88, 32, 0.52, 62, BLUE) + word(w - 90, 30, 0.52, 118, RED))
    return bg + ch + throb + words


@scene("Img_krokodil")
def krokodil(c):
    """Walking the little crocodile: the leash in the host's hand, a clear gap between the two."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 92, 146, 462)
    bg = sky_meadow(w, h, 320)
    bg += sun(w - 80, 72, 0.8) + cloud(150, 74, 0.8, WHITE, stroke="#C9DCEA") + cloud(320, 110, 0.5, WHITE, stroke="#C9DCEA")
    bg += grass_tufts(30, w - 30, 492, step=44, h=22)
    bg += flower(40, 448, 0.7) + flower(w - 40, 440, 0.7, "#B59BFF")
    bg += soft_shadow(cx, 458, 110, 12) + soft_shadow(384, 460, 100, 11)
    hx, hy = 112, 20
    hsx, hsy = at(cx, cy, s, hx + 12, hy)
    cs = 0.74
    croc = crocodile(w - 14 - 126 * cs, 462, cs, step=1)
    kx, ky = w - 14 - 126 * cs - 40 * cs, 462 - 24 * cs
    leash = path(f"M {f(hsx)} {f(hsy)} Q {f((hsx + kx) / 2)} {f(max(hsy, ky) + 46)} {f(kx)} {f(ky)}", stroke=RED, w=5)
    ch = kub(cx, cy, s, rot=3, look=(0.75, 0.4), brows="up", mouth_kind="grin", cheeks=0.95,
             feet=((-44, 0, 0), (40, 10, -14)),
             arms_back=[arm("L", (-100, 82), via=(-110, 54), a=120),
                        arm("R", (hx, hy), via=(132, 60), hand_kind="fist", a=0)])
    hearts = heart(kx - 30, ky - 96, 0.62, r=-10) + heart(kx + 4, ky - 128, 0.44, r=12)
    return vignette(w, h, bg) + croc + leash + ch + hearts


@scene("Img_Luna")
def luna(c):
    w, h = c.w, c.h
    s = c.host(98)
    cx, cy = w / 2, 200
    bg = night_sky(w, h, seed=11, n=40, col_top="#141a48", col_bot="#2C3578")
    bg += earth(62, 74, 30)
    ground = path(f"M -10 318 Q 80 300 160 314 Q 240 326 {f(w + 10)} 306 L {f(w + 10)} {f(h + 10)} L -10 {f(h + 10)} Z",
                  fill="#D9D5C8", stroke=None)
    ground += ell(60, 350, 30, 8, "#B9B4A6", stroke=None) + ell(220, 362, 36, 9, "#B9B4A6", stroke=None)
    ground += ell(140, 380, 20, 5, "#B9B4A6", stroke=None) + ell(104, 330, 10, 4, "#B9B4A6", stroke=None)
    bg += ground + soft_shadow(cx, 332, 56, 8, 0.25)
    # a slow hop in the Moon's light pull, high over its own shadow: it waves the player over, "come!"
    ch = kub(cx, cy - 14, s, rot=6, look=(-0.1, 0.05), brows="up", mouth_kind="grin", cheeks=1.0,
             feet=((-40, 10, 16), (44, 4, -10)),
             arms_back=[arm("R", (100, -110), via=(126, -10), hand_kind="open", a=-120),
                        arm("L", (-118, 44), via=(-116, 14), hand_kind="open", a=200)])
    hx, hy = at(cx, cy - 14, s, 100, -110)
    wave = motion(hx + 4, hy - 14, 0.8, r=30, n=2)
    dust = "".join(ell(dx, 324 + dy, rr * 1.4, rr, "#F4F1E8", stroke=None, extra=' opacity="0.9"')
                   for dx, dy, rr in ((cx - 44, 0, 6), (cx - 28, -5, 4), (cx + 40, -2, 5)))
    return (vignette(w, h, bg, radius=34) + dust + ch + wave + star(150, 44, 0.8, SUN)
            + star(w - 34, 206, 0.6, SUN))


@scene("Img_Spat")
def spat(c):
    w, h = c.w, c.h
    cx, cy, s = stand(c, 106, w / 2, 352)
    bg = night_sky(w, h, seed=2, n=30, col_top="#2A3273", col_bot="#46508F")
    bg += moon_crescent(70, 70, 1.0, r=-20)
    bg += f'<rect x="0" y="330" width="{f(w)}" height="{f(h - 330)}" fill="#5B4C8C"/>'
    bg += soft_shadow(cx, 372, 120, 13, 0.25)
    ch = kub(cx, cy, s, rot=-7, lid=0.62, lid_tilt=0.18, look=(0, 0.3), brows="worried", mouth_kind="yawn", cheeks=0.9,
             arms_back=[arm_parts("L", (-92, 104), via=(-126, 90))[0], arm_parts("R", (94, 110), via=(126, 96))[0]],
             front=pillow(0, 108, 1.0, r=4) + hand("mitt", -92, 104, -30) + hand("mitt", 94, 110, -150))
    # the Zs climb inside the night panel, the largest well clear of its fading edge
    zz = zee(w - 124, 150, 1.0, "#BFD3FF") + zee(w - 100, 116, 1.25, "#BFD3FF") + zee(w - 76, 78, 1.45, "#BFD3FF")
    return vignette(w, h, bg, radius=34) + ch + zz


@scene("Img_Hvastun")
def hvastun(c):
    """"You know how clever I am!": chin up, eyes half shut with pride and looking down the nose, the
    chest puffed out with a medal on its ribbon round the neck, a thumb at its own chest, a fist on
    the hip."""
    w, h = c.w, c.h
    cx, cy, s = stand(c, 118, 204, 484)
    bg = halo(w, h, w / 2, 262, 240, 290, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(cx, 480, 150, 16)
    # the ribbon comes from behind the body at both sides and meets low on the chest, where the medal hangs
    band = "M -98 8 Q -66 52 -8 54 M 98 8 Q 66 52 8 54"
    ribbon = path(band, stroke=OUT, w=16) + path(band, stroke=RED, w=9) + path("M -12 52 L 0 63 L 12 52", fill=RED, w=4)
    medal = ribbon + circ(0, 75, 16, SUN, w=4.5) + star(0, 75, 0.66, "#FFB43C")     # inside the body's outline
    ch = kub(cx, cy, s, rot=-6, look=(0.25, -0.2), lid=0.3, lid_tilt=0.08, brows=("up", "up"), mouth_kind="smile",
             mouth_at=(2, 30), cheeks=1.0, face_dy=-12, belly=(0, 60, 74, 48), feet=((-44, 0, 0), (44, 0, 0)),
             arms_back=[arm("R", (100, 72), via=(144, 36), hand_kind="fist", a=160)],
             arms_front=[arm_front("L", (-52, 70), via=(-92, 96), hand_kind="point", a=-30)],
             front=medal)
    return (bg + ch + sparkle(w - 52, 70, 1.2) + sparkle(w - 36, 250, 0.7) + sparkle(56, 96, 0.9)
            + star(50, 230, 0.8, SUN) + star(w - 96, 36, 0.6, SUN))


# ---- the icon -------------------------------------------------------------------------------------

def icon_figure():
    """Кубырка as on the icon: the plain friendly face, waving a little."""
    return kub(0, 0, 1.0, look=(0.05, 0), brows="up", mouth_kind="grin", cheeks=0.9,
               arms_back=[arm("L", (-124, 60), via=(-126, 40), a=120), arm("R", (128, -46), via=(146, 20), a=-150)])


SMALL_ICON_SIZES = (16, 22, 24, 32)


def small_icon(n, book=False):
    """Кубырка for an icon of n x n pixels below 48: the face and the curl only, no arms or feet, and
    big dark eyes with a white highlight, so the face still reads at 16 px. Drawn on a 16-unit grid
    (n / 16 pixels a unit) with the eyes snapped to whole pixels at every size; at 16 px the
    highlights are the pixels (5, 9) and (10, 9) and the pupils' lower parts (5, 10) and (10, 10).

    book: the Словарик's small icon: the same face one grid line higher, peeping over an open book
    that covers the mouth; the book is whole pixels too (its outline, two pages with a line of words
    each, the blue cover under them), and the highlights are (5, 8) and (10, 8)."""
    k = n / 16
    up = 1 if book else 0

    def px(v):
        """A whole-pixel edge of the n-pixel icon for the grid line v."""
        return math.floor(v * k + 0.5)

    def box(x0, y0, x1, y1, fill, r=0, mirror=True):
        """The box on the grid (for an eye, and its mirror image for the other one)."""
        a, b, c_, d = px(x0), px(y0), max(px(x1), px(x0) + 1), max(px(y1), px(y0) + 1)
        return "".join(f'<rect x="{xa}" y="{b}" width="{c_ - a}" height="{d - b}" rx="{f(r * k)}" fill="{fill}"/>'
                       for xa in ((a, n - c_) if mirror else (a,)))
    body = "M 1.2 9.8 C 1.2 6.6 4.2 4.2 8 4.2 C 11.8 4.2 14.8 6.6 14.8 9.8 C 14.8 13.3 11.8 15.4 8 15.4 C 4.2 15.4 1.2 13.3 1.2 9.8 Z"
    curl = "M 7.5 5.2 C 7.3 3.1 9.3 2.1 10.7 2.9 C 11.8 3.6 11.3 5 10.2 4.6"
    cid = "smallbody"
    # the curl rises less than the face, so that its top stays inside the icon
    unit = (f'<g transform="translate(0 {f(up * 0.5)})">'
            f'<path d="{curl}" fill="none" stroke="{OUT}" stroke-width="3.2" stroke-linecap="round"/>'
            f'<path d="{curl}" fill="none" stroke="{BODY}" stroke-width="1.5" stroke-linecap="round"/></g>'
            f'<clipPath id="{cid}"><path d="{body}"/></clipPath>'
            f'<path d="{body}" fill="{BODY_SH}"/>'
            f'<g clip-path="url(#{cid})"><ellipse cx="7.3" cy="9.2" rx="6.8" ry="5.7" fill="{BODY}"/>'
            f'<ellipse cx="0" cy="0" rx="1.5" ry="0.8" fill="{BODY_HI}" transform="translate(4.4 6.2) rotate(-38)"/></g>'
            f'<path d="{body}" fill="none" stroke="{OUT}" stroke-width="1"/>'
            f'<ellipse cx="2.7" cy="12.3" rx="1.2" ry="0.75" fill="{CHEEK}" opacity="0.85"/>'
            f'<ellipse cx="13.3" cy="12.3" rx="1.2" ry="0.75" fill="{CHEEK}" opacity="0.85"/>'
            f'<path d="M 6.5 12.3 Q 8 12.8 9.5 12.3 Q 9.3 14.5 8 14.5 Q 6.7 14.5 6.5 12.3 Z" fill="{MOUTH}" '
            f'stroke="{OUT}" stroke-width="0.5" stroke-linejoin="round"/>')
    # the pupils fill the lower inner part of the eyes: they look at the viewer
    eyes = (box(3, 7 - up, 7, 12 - up, WHITE, 1.4) + box(4, 8 - up, 7, 12 - up, PUPIL, 1.1)
            + box(5, 9 - up, 6, 10 - up, WHITE))
    if book:
        # the Словарик's book (the colours of its larger icons): rows 11 and 15 its outline, 12 and
        # 13 the pages with a blue and an orange line of words, 14 the cover; the spine in the middle
        ink, cover = "#1a1a1a", "#1f5fbf"
        eyes += (box(1, 11, 15, 16, ink, mirror=False) + box(2, 12, 7.5, 14, WHITE, mirror=False)
                 + box(8.5, 12, 14, 14, WHITE, mirror=False) + box(2, 14, 14, 15, cover, mirror=False)
                 + box(3, 12, 6, 13, cover, mirror=False) + box(10, 12, 13, 13, "#e0662a", mirror=False))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">'
            f'<g transform="translate(0 {f(-up * k)}) scale({f(k)})">{unit}</g>{eyes}</svg>\n')


# The pictures are licensed apart from the code that draws them.
SPDX_LINE = "<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->\n"


def icon_svg(w, h, vb):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f'{icon_figure()}</svg>\n')


def main():
    args = sys.argv[1:]
    if args and args[0] == "--list":
        for name, (w, h, _) in PICTURES.items():
            print(name, w, h)
        return
    probes = None
    if args and args[0] == "--probes":
        probes = args[1]
        args = args[2:]
    out = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
    os.makedirs(out, exist_ok=True)
    missing = set(PICTURES) ^ set(SCENES)
    if missing:
        sys.exit(f"scenes.py: no scene or no layout for {' '.join(sorted(missing))}")
    for name in PICTURES:
        reset_ids()
        c = Canvas(name)
        body = SCENES[name](c)
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(f"<!-- {name}: Кубырка, {c.sw} x {c.sh}; generated by scenes.py from kubyrka.py -->\n")
            fh.write(SPDX_LINE)
            fh.write(svg_doc(c.sw, c.sh, body, c.w))
        if probes:
            os.makedirs(probes, exist_ok=True)
            with open(os.path.join(probes, name + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(svg_doc(c.sw, c.sh, body, c.w, probe=True))
    # the figure spans x -160..160 (arms), y -150..112 (curl to feet); both views centre it
    reset_ids()
    with open(os.path.join(out, "icon_kubyrka.svg"), "w", encoding="utf-8") as fh:
        fh.write("<!-- icon_kubyrka: Кубырка, 89 x 120 window icon; generated by scenes.py -->\n")
        fh.write(SPDX_LINE)
        fh.write(icon_svg(89, 120, "-152 -224 304 410"))
    reset_ids()
    with open(os.path.join(out, "icon_square.svg"), "w", encoding="utf-8") as fh:
        fh.write("<!-- icon_square: Кубырка, square desktop icon; generated by scenes.py -->\n")
        fh.write(SPDX_LINE)
        fh.write(icon_svg(256, 256, "-162 -181 324 324"))
    for n in SMALL_ICON_SIZES:
        with open(os.path.join(out, f"icon_small_{n}.svg"), "w", encoding="utf-8") as fh:
            fh.write(f"<!-- icon_small_{n}: Кубырка, {n} x {n} small desktop icon; generated by scenes.py -->\n")
            fh.write(SPDX_LINE)
            fh.write(small_icon(n))
        with open(os.path.join(out, f"slovarik_small_{n}.svg"), "w", encoding="utf-8") as fh:
            fh.write(f"<!-- slovarik_small_{n}: the Словарик, {n} x {n} small desktop icon; generated by scenes.py -->\n")
            fh.write(SPDX_LINE)
            fh.write(small_icon(n, book=True))


if __name__ == "__main__":
    main()
