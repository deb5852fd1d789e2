#!/usr/bin/env python3
# scenes.py: writes one SVG per picture of Кубырка into svg/, each composed from the shared pieces of kubyrka.py.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Each scene is authored in the pixel units of the picture's stored size (the size the screens were laid
# out with), so the SVG renders 1:1 to the JPEG. Run: python3 scenes.py [outdir]

import os
import sys

from kubyrka import *  # noqa: F401,F403  (the shared character, palette, props and scenery)

SCENES = {}


def scene(name, w, h):
    def reg(fn):
        SCENES[name] = (w, h, fn)
        return fn
    return reg


# ---- guessing screens ----------------------------------------------------------------------------

def at(cx, cy, s, px, py):
    """Scene coordinates of the point (px, py) of a character placed at (cx, cy) with scale s."""
    return cx + s * px, cy + s * py


@scene("Img_privet", 563, 640)
def privet(w, h):
    bg = sky_meadow(w, h, 470)
    bg += moon_crescent(100, 110, 1.4, r=-15)
    bg += star(455, 80, 1.2) + star(60, 250, 0.8) + star(250, 60, 0.7)
    bg += grass_tufts(20, w, 560, step=44, h=26)
    bg += soft_shadow(270, 590, 150, 20)
    cx, cy, s = 272, 385, 1.72
    ch = kub(cx, cy, s, rot=-3, look=(0.1, -0.05), brows="up", mouth_kind="grin",
             arms_back=[arm("R", (134, -100), via=(150, 10), hand_kind="mitt", a=-150),
                        arm("L", (-124, 76), via=(-120, 46), a=120)])
    hx, hy = at(cx, cy, s, 134, -100)
    wave = motion(hx + 8, hy - 20, 1.5, r=62) + motion(hx - 40, hy + 6, 1.5, r=-70)
    return vignette(w, h, bg) + ch + wave


@scene("Img_animate", 119, 142)
def animate(w, h):
    bg = halo(w, h, 60, 76, 80, 90, "#D6ECFF", "#E3F1FC")
    cx, cy, s = 52, 82, 0.43
    ch = kub(cx, cy, s, look=(0.45, -0.55), brows=("calm", "up"), mouth_kind="smile",
             arms_back=[arm("R", (126, -48), via=(140, 20), hand_kind="point", a=-90),
                        arm("L", (-118, 70), via=(-112, 48), a=120)])
    return bg + qmark(100, 28, 0.62) + ch + sparkle(16, 22, 0.45)


@scene("Img_zagadyvaj", 398, 500)
def zagadyvaj(w, h):
    bg = halo(w, h, 210, 260, 250, 300, "#DDF3D2", "#E8F5E2")
    bg += soft_shadow(232, 446, 120, 15) + soft_shadow(56, 450, 46, 8)
    cx, cy, s = 232, 304, 1.24
    ch = kub(cx, cy, s, rot=3, look=(-0.5, -0.6), lid=0.22, lid_tilt=0.1, brows=("up", "cross"), mouth_kind="pout",
             feet=((-40, 0, 0), (46, 16, -22)),
             arms_back=[arm("L", (-100, 66), via=(-152, 40), a=30), arm("R", (100, 66), via=(152, 40), a=150)])
    fx, fy = at(cx, cy, s, 70, 94)
    tap = motion(fx + 30, fy + 4, 1.1, r=100, n=2) + motion(fx + 10, fy - 14, 1.1, r=70, n=2)
    return bg + hourglass(56, 392, 0.9) + ch + tap


@scene("Image1__Img_Chitaet", 308, 433)
def chitaet(w, h):
    bg = halo(w, h, 154, 220, 200, 260, "#EADFFF", "#F0E9FB")
    bg += soft_shadow(154, 392, 110, 14)
    cx, cy, s = 154, 250, 1.22
    hl = hand("mitt", -92, 62, -60)
    hr = hand("mitt", 92, 62, -120)
    ch = kub(cx, cy, s, look=(0.55, 0.15), lid=0.3, lid_tilt=-0.05, brows=("up", "sly"), mouth_kind=None,
             arms_back=[arm_parts("L", (-92, 62), via=(-130, 60))[0], arm_parts("R", (92, 62), via=(130, 60))[0]],
             front=book_cover(0, 70, 1.0) + hl + hr)
    return bg + ch + sparkle(258, 70, 0.8) + sparkle(50, 96, 0.6)


@scene("Img_ugadal_da_net", 400, 500)
def ugadal_da_net(w, h):
    bg = halo(w, h, 200, 260, 240, 290, "#E4DCFF", "#EEE9FB")
    bg += soft_shadow(200, 455, 130, 16)
    cx, cy, s = 194, 302, 1.32
    ch = kub(cx, cy, s, rot=-5, look=(0.6, 0.1), lid=0.42, lid_tilt=-0.1, brows=("sly", "up"), mouth_kind="smirk",
             arms_back=[arm("R", (104, 66), via=(154, 40), a=150)],
             arms_front=[arm_front("L", (14, 70), via=(-70, 110), hand_kind="point", a=-75)])
    return bg + ch + sparkle(320, 90, 1.3) + sparkle(80, 90, 0.8) + sparkle(350, 190, 0.6)


@scene("Img_vopros", 338, 391)
def vopros(w, h):
    bg = halo(w, h, 170, 210, 200, 230, "#D6ECFF", "#E3F1FC")
    bg += soft_shadow(160, 360, 110, 13)
    cx, cy, s = 160, 235, 1.12
    ch = kub(cx, cy, s, look=(0.1, -0.25), brows="worried", mouth_kind="small", cheeks=0.95,
             arms_back=[arm("R", (118, -150), via=(118, -30), hand_kind="mitt", a=-150),
                        arm("L", (-120, 72), via=(-116, 48), a=120)])
    hx, hy = at(cx, cy, s, 118, -150)
    return bg + qmark(58, 70, 1.25, r=-12) + ch + motion(hx - 4, hy - 8, 1.1, r=0, n=2)


@scene("Img_ugadal_1", 234, 390)
def ugadal_1(w, h):
    bg = halo(w, h, 117, 200, 150, 220, "#FFF1C4", "#FFE7A8")
    bg += soft_shadow(117, 352, 70, 10, 0.16)
    cx, cy, s = 117, 212, 0.9
    ch = kub(cx, cy, s, eyes="happy", brows="up", mouth_kind="laugh", cheeks=1.0,
             feet=((-44, 14, -18), (44, 14, 18)),
             arms_back=[arm("L", (-112, -104), via=(-136, -10), a=-60), arm("R", (112, -104), via=(136, -10), a=-120)])
    tx, ty = at(cx, cy, s, 70, -6)
    tears = drop(2 * cx - tx, ty, 0.9, r=20) + drop(tx, ty, 0.9, r=-20)
    spark = sparkle(26, 46, 1.0) + sparkle(210, 52, 0.8) + sparkle(212, 300, 0.7) + sparkle(20, 290, 0.6)
    return bg + ch + tears + spark


@scene("Img_devochka", 290, 400)
def devochka(w, h):
    bg = halo(w, h, 145, 210, 190, 240, "#FFE0EC", "#FCEAF1")
    bg += soft_shadow(136, 360, 110, 13)
    cx, cy, s = 130, 240, 1.02
    ch = kub(cx, cy, s, rot=-4, look=(0.15, -0.05), lid=0.3, brows=("cross", "up"), mouth_kind="smirk",
             arms_back=[arm("R", (122, -78), via=(146, 0), hand_kind="point", a=-90),
                        arm("L", (-100, 66), via=(-150, 40), a=30)])
    fx, fy = at(cx, cy, s, 124, -110)
    wag = motion(fx, fy - 6, 1.0, r=-60, n=2) + motion(fx, fy - 6, 1.0, r=60, n=2)
    return bg + ch + wag


@scene("Img_zagadal_2__Img_Lugok", 150, 250)
def lugok(w, h):
    bg = sky_meadow(w, h, 168)
    bg += sun(30, 34, 0.5)
    bg += cloud(110, 30, 0.32, WHITE, stroke="#C9DCEA", w=5)
    bg += grass_tufts(4, w, 246, step=16, h=14, w=3)
    bg += flower(18, 212, 0.55) + flower(132, 206, 0.5, "#B59BFF") + flower(120, 236, 0.45, "#FFFFFF")
    bg += soft_shadow(74, 232, 48, 6)
    cx, cy, s = 72, 178, 0.5
    ch = kub(cx, cy, s, eyes="closed", brows="calm", mouth_kind="grin",
             arms_back=[arm("L", (-132, -50), via=(-140, 20), a=-60), arm("R", (132, -50), via=(140, 20), a=-120)])
    birds = bird(112, 74, 0.55, "#5A6FC7", flip=True) + bird(34, 98, 0.45, "#E86A5A")
    return vignette(w, h, bg, margin=4, radius=18, blur=4) + ch + birds


# ---- teaching screens ----------------------------------------------------------------------------

@scene("Img_sdayus", 371, 615)
def sdayus(w, h):
    bg = halo(w, h, 185, 330, 230, 360, "#E2E6EE", "#E9ECF2")
    bg += soft_shadow(180, 570, 130, 16)
    cx, cy, s = 168, 426, 1.3
    hx, hy = 104, -60
    fl = white_flag(hx, hy + 52, 0.92, t=-12)
    ch = kub(cx, cy, s, rot=2, look=(0, 0.2), lid=0.38, lid_tilt=0.3, brows="worried", mouth_kind="wobbly",
             arms_back=[arm("L", (-112, 96), via=(-118, 60), a=120), arm_parts("R", (hx, hy), via=(140, 20))[0]],
             front=fl + hand("fist", hx, hy, 180), face_extra=drop(-80, -70, 0.9, r=-10))
    return bg + ch


@scene("Img_neznayu", 384, 480)
def neznayu(w, h):
    bg = halo(w, h, 192, 250, 230, 270, "#E0EEFF", "#E9F1FB")
    bg += soft_shadow(192, 436, 130, 15)
    cx, cy, s = 192, 296, 1.14
    ch = kub(cx, cy, s, rot=7, look=(-0.25, -0.55), brows=("up", "worried"), mouth_kind="wavy",
             arms_back=[arm("L", (-142, -24), via=(-146, 50), a=-150), arm("R", (142, -24), via=(146, 50), a=-30)])
    return bg + qmark(92, 60, 0.9, r=-15) + qmark(300, 66, 1.15, r=12) + qmark(345, 170, 0.7, r=20) + ch


@scene("Img_fantaser", 321, 358)
def fantaser(w, h):
    bg = halo(w, h, 175, 200, 200, 220, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(180, 330, 100, 12)
    dream = thought(82, 62, 0.78, inner=rainbow(-4, 20, 1.0) + castle(22, 12, 0.5) + star(-38, -10, 0.5, SUN),
                    tail=((58, 52, 8), (76, 74, 5)))
    cx, cy, s = 182, 222, 0.98
    ch = kub(cx, cy, s, rot=-6, eyes=("happy", "open"), look=(0, 0), brows=("up", "up"), mouth_kind="tongue", cheeks=1.0,
             arms_back=[arm("L", (-126, -40), via=(-140, 30), hand_kind="open", a=-110),
                        arm("R", (126, -40), via=(140, 30), hand_kind="open", a=-70)])
    lx, ly = at(cx, cy, s, -126, -40)
    rx, ry = at(cx, cy, s, 126, -40)
    wiggle = motion(lx - 4, ly - 6, 0.8, r=-50, n=2) + motion(rx + 4, ry - 6, 0.8, r=50, n=2)
    return bg + dream + ch + wiggle


@scene("Img_kosmonavt", 356, 280)
def kosmonavt(w, h):
    bg = night_sky(w, h, seed=3, n=40)
    bg += full_moon(300, 210, 40) + rocket(290, 64, 0.55, r=35) + star(190, 40, 0.7) + star(40, 40, 0.5) + star(230, 240, 0.5)
    cx, cy, s = 132, 172, 0.7
    helmet = (circ(0, -28, 150, "#CFEFFF", stroke=None, extra=' opacity="0.16"')
              + circ(0, -28, 150, "none", stroke=WHITE, w=8, extra=' opacity="0.9"')
              + path("M -112 -78 A 124 124 0 0 1 -52 -140", stroke=WHITE, w=12, extra=' opacity="0.8"')
              + path("M -88 -48 A 96 96 0 0 1 -70 -78", stroke=WHITE, w=9, extra=' opacity="0.6"')
              + path("M -118 74 Q 0 120 118 74 L 112 104 Q 0 146 -112 104 Z", fill="#D5D8E6", w=5)
              + tube("M 0 -178 L 0 -204", "#D5D8E6", 6) + circ(0, -208, 9, RED, w=4))
    ch = kub(cx, cy, s, look=(0.55, -0.6), brows="up", mouth_kind="smile", cheeks=0.9,
             arms_front=[arm_front("L", (-16, 72), via=(-70, 96)), arm_front("R", (16, 72), via=(70, 96))],
             front=helmet)
    return vignette(w, h, bg, radius=36) + ch + sparkle(330, 140, 0.6, MOONC) + sparkle(220, 110, 0.5, MOONC)


@scene("Img_nu_i_ladno", 368, 699)
def nu_i_ladno(w, h):
    bg = halo(w, h, 184, 420, 240, 420, "#E6E3EE", "#ECEAF1")
    bg += soft_shadow(184, 636, 130, 16)
    grump = cloud(190, 150, 1.35, "#9AA0B4", stroke="#5E6378", w=5)
    grump += path("M 140 150 q 12 -22 24 0 t 24 0 t 24 0 t 24 0", stroke="#4E5366", w=5)
    grump += path("M 160 200 l -10 26 l 16 0 l -10 28", stroke=SUN, w=6)
    cx, cy, s = 184, 480, 1.45
    arms_x = (arm_parts("L", (70, 66), via=(-10, 112), a=-70, start=(-96, 46))[0] + hand("mitt", 70, 66, -70)
              + arm_parts("R", (-70, 78), via=(10, 122), a=-110, start=(96, 46))[0] + hand("mitt", -70, 78, -110))
    ch = kub(cx, cy, s, rot=-9, eyes="closed", brows="cross", mouth_kind="pout", mouth_at=(0, 34), cheeks=1.0,
             arms_front=[arms_x])
    return bg + grump + ch


@scene("Img_pomogi__Img_Hvastun", 456, 511)
def pomogi(w, h):
    bg = halo(w, h, 228, 260, 270, 290, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(214, 466, 140, 16)
    cx, cy, s = 210, 304, 1.4
    hx, hy = 130, -36
    ch = kub(cx, cy, s, rot=-4, look=(0.1, -0.05), brows="up", mouth_kind="grin", cheeks=0.95,
             arms_back=[arm_parts("R", (hx, hy), via=(150, 20))[0]],
             arms_front=[arm_front("L", (-26, 70), via=(-80, 100), a=-40)],
             front=pencil(hx + 2, hy - 36, 0.8, r=14) + hand("fist", hx, hy, 180))
    return bg + ch + sparkle(396, 60, 1.2) + sparkle(420, 160, 0.7) + sparkle(70, 100, 0.9) + star(60, 200, 0.7, SUN)


@scene("Img_slovo2", 600, 429)
def slovo2(w, h):
    bg = halo(w, h, 300, 215, 340, 250, "#E0EEFF", "#EAF1FA")
    bg += soft_shadow(160, 398, 125, 15)
    cross = circ(-40, 0, 34, "#FFE1E1", stroke=RED, w=6) + path("M -56 -16 L -24 16 M -24 -16 L -56 16", stroke=RED, w=9)
    arrow = path("M 4 0 L 34 0 M 24 -10 L 36 0 L 24 10", stroke=OUT, w=6)
    th = thought(436, 124, 1.75, inner=g(cross + arrow + qmark(70, 0, 0.95), 0, 2, 0.68),
                 tail=((-84, 34, 9), (-104, 50, 6)))
    cx, cy, s = 160, 262, 1.24
    ch = kub(cx, cy, s, rot=5, look=(0.6, -0.65), brows=("calm", "up"), mouth_kind="wavy",
             arms_back=[arm("R", (106, 70), via=(150, 50), a=150)],
             arms_front=[arm_front("L", (4, 74), via=(-60, 120), hand_kind="point", a=-70)])
    return bg + th + ch


@scene("Img_proverka", 148, 177)
def proverka(w, h):
    bg = halo(w, h, 74, 92, 92, 100, "#FFE0EC", "#FCEAF1")
    bg += soft_shadow(70, 160, 46, 6)
    cx, cy, s = 70, 104, 0.5
    ch = kub(cx, cy, s, eyes="happy", brows="up", mouth_kind="grin", cheeks=1.0,
             arms_front=[arm_front("L", (-14, 64), via=(-70, 100)), arm_front("R", (14, 64), via=(70, 100))])
    return bg + ch + heart(124, 36, 0.8) + heart(22, 48, 0.5, r=-15) + sparkle(128, 92, 0.5)


@scene("Img_kulak", 488, 511)
def kulak(w, h):
    bg = halo(w, h, 244, 270, 290, 300, "#FFD9D2", "#FFE6DF")
    bg += soft_shadow(232, 468, 140, 17)
    cx, cy, s = 228, 300, 1.45
    ch = kub(cx, cy, s, rot=4, look=(0.15, 0.05), lid=0.3, lid_tilt=-0.35, brows="angry",
             mouth_kind="teeth", cheeks=1.0,
             arms_back=[arm("L", (-98, 64), via=(-156, 36), a=30),
                        arm("R", (150, -70), via=(158, 20), hand_kind="fist", a=-90)])
    fx, fy = at(cx, cy, s, 150, -72)
    shake = motion(fx - 4, fy - 34, 1.5, r=-24) + motion(fx + 44, fy + 6, 1.5, r=70)
    return bg + ch + shake


@scene("Img_spasibo__Img_Tupoy", 430, 541)
def spasibo(w, h):
    bg = halo(w, h, 215, 290, 260, 300, "#FFE9C8", "#FCEFDD")
    bg += soft_shadow(222, 490, 140, 16)
    dots = circ(-30, 0, 8, OUT, stroke=None) + circ(0, 0, 8, OUT, stroke=None) + circ(30, 0, 8, OUT, stroke=None)
    th = thought(110, 84, 1.05, inner=dots, tail=((56, 58, 9), (78, 84, 6)))
    cx, cy, s = 228, 330, 1.45
    hx, hy = 66, -92
    ch = kub(cx, cy, s, rot=6, eyes="happy", brows="worried", mouth_kind="smile", cheeks=1.0,
             arms_back=[arm_parts("R", (hx, hy), via=(170, -40))[0]],
             arms_front=[arm_front("L", (-20, 72), via=(-80, 104), a=-40)],
             front=hand("mitt", hx, hy, 150))
    sx_, sy_ = at(cx, cy, s, hx, hy)
    scratch = motion(sx_ + 10, sy_ - 26, 1.1, r=20, n=2)
    return bg + th + ch + scratch


# ---- interludes ----------------------------------------------------------------------------------

@scene("Img_dogdik", 264, 344)
def dogdik(w, h):
    gid, gd = lin_grad(0, 0, 0, h, [(0, "#8E9AB4"), (0.7, "#C3CCDD"), (1, "#B7C4D2")])
    bg = gd + f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>'
    bg += f'<rect x="0" y="276" width="{w}" height="{h - 276}" fill="#9FB59A"/>'
    bg += cloud(70, 34, 1.0, "#6F7891", stroke="#4E566C") + cloud(196, 44, 1.1, "#7C85A0", stroke="#4E566C")
    puddle = ell(182, 312, 76, 18, "#7FB6E6", stroke="#4F7FB0", w=4) + ell(176, 309, 40, 8, "none", stroke="#B8DCF8", w=3)
    puddle += ell(212, 314, 16, 4, "none", stroke="#B8DCF8", w=2.5)
    rain = ""
    k = 0
    for row in range(9):
        for col_ in range(8):
            k += 1
            x = col_ * 36 + (row % 2) * 18 - 10 + (k * 7) % 9
            y = 62 + row * 34 + (k * 13) % 11
            rain += path(f"M {x} {y} l -7 18", stroke="#EAF4FF", w=3.2)
    cx, cy, s = 104, 222, 0.82
    drips = drop(-70, 60, 0.8) + drop(80, 70, 0.7) + drop(-30, 116, 0.7)
    ch = kub(cx, cy, s, tuft="wet", look=(0.55, 0.6), lid=0.2, lid_tilt=0.3, brows="worried", mouth_kind="wobbly",
             arms_back=[arm("L", (-112, 92), via=(-114, 60), a=120), arm("R", (112, 92), via=(114, 60), a=60)],
             face_extra=drop(-40, -58, 0.7) + drop(58, -70, 0.6))
    splash = path("M 150 300 l -6 -10 M 206 296 l 4 -12 M 236 304 l 8 -8", stroke="#B8DCF8", w=3)
    return vignette(w, h, bg + puddle + splash) + ch + vignette(w, h, rain) + g(drips, cx, cy, s)


@scene("Img_multik", 479, 400)
def multik(w, h):
    bg = room(w, h, 300)
    bg += rect(40, 316, 250, 56, "#E87F6E", rx=26, stroke=None, extra=' opacity="0.6"')  # a rug
    bg += tv(150, 186, 1.0, cartoon_on_screen())
    bg += soft_shadow(360, 366, 100, 12)
    cx, cy, s = 362, 262, 0.96
    ch = kub(cx, cy, s, rot=-6, look=(-0.75, -0.1), eye_size=1.05, brows="up", mouth_kind="grin", cheeks=1.0,
             feet=((-46, -6, -14), (34, -4, 8)), feet_front=True,
             arms_front=[arm_front("L", (-30, 76), via=(-84, 100)), arm_front("R", (14, 80), via=(70, 104))])
    return vignette(w, h, bg) + ch + sparkle(256, 60, 0.8) + sparkle(300, 90, 0.5)


@scene("Img_Plushki", 407, 437)
def plushki(w, h):
    bg = halo(w, h, 204, 220, 240, 260, "#FFE6B8", "#FCEEDA")
    bg += soft_shadow(200, 405, 130, 14)
    cx, cy, s = 200, 214, 1.24
    plate = plate_of_buns(0, 118, 0.9, steam=False)
    ch = kub(cx, cy, s, look=(0, 0.75), eye_size=1.06, brows="up", mouth_kind="lick", cheeks=1.0,
             arms_back=[arm_parts("L", (-92, 136), via=(-130, 110))[0], arm_parts("R", (92, 136), via=(130, 110))[0]],
             front=plate + hand("mitt", -92, 136, -60) + hand("mitt", 92, 136, -120))
    return bg + ch + sparkle(60, 300, 0.7) + sparkle(350, 290, 0.6)


@scene("Img_Parashut", 440, 568)
def parashut(w, h):
    bg = sky_meadow(w, h, 500)
    bg += cloud(360, 300, 0.8, WHITE, stroke="#C9DCEA") + cloud(80, 470, 0.5, WHITE, stroke="#C9DCEA")
    bg += tree(150, 600, 1.0)
    cx, cy, s = 300, 400, 0.9
    lhx, lhy = at(cx, cy, s, -64, -106)
    rhx, rhy = at(cx, cy, s, 64, -106)
    canopy = parachute_canopy(300, 168, 0.95, r=14)
    lines = path(f"M 182 142 L {lhx} {lhy} M 250 156 L {lhx + 4} {lhy} M 340 178 L {rhx - 4} {rhy} M 416 196 L {rhx} {rhy}",
                 stroke=OUT, w=2.5)
    harness = path("M -88 56 Q 0 118 88 56", stroke="#4C6FB8", w=11)
    ch = kub(cx, cy, s, rot=8, look=(-0.1, 0.05), brows="up", mouth_kind="grin", cheeks=0.9,
             feet=((-30, -14, 16), (40, -20, -12)),
             arms_back=[arm("L", (-64, -106), via=(-120, -30), a=-80), arm("R", (64, -106), via=(120, -30), a=-100)],
             front=harness)
    leaves_over = circ(232, 120, 38, LEAF, w=5) + circ(212, 152, 26, LEAF, w=5)
    return vignette(w, h, bg + canopy + leaves_over) + lines + ch + sparkle(400, 90, 0.7)


@scene("Img_Trava", 310, 355)
def trava(w, h):
    bg = sky_meadow(w, h, 230, hill=False)
    fence = ""
    for i in range(9):
        x = 8 + i * 36
        fence += path(f"M {x} 250 L {x} 180 L {x + 13} 166 L {x + 26} 180 L {x + 26} 250 Z", fill="#E8C48F", stroke=WOOD_SH, w=4)
    fence += rect(-10, 196, w + 20, 12, "#D6A96E", stroke=WOOD_SH, w=3.5)
    bg += fence
    bg += path(f"M -10 244 Q {w / 2} 234 {w + 10} 246 L {w + 10} {h + 10} L -10 {h + 10} Z", fill=GRASS, stroke=None)
    bg += grass_tufts(6, w, 350, step=24, h=22) + grass_tufts(14, w, 300, step=40, h=16, col="#7DBF52")
    bg += flower(36, 292, 0.6, "#FFFFFF") + flower(274, 300, 0.6)
    bg += soft_shadow(150, 328, 90, 10)
    cx, cy, s = 150, 218, 0.98
    hx, hy = 34, 64
    bunch = (path(f"M {hx - 6} {hy} Q {hx - 20} {hy - 40} {hx - 34} {hy - 58} M {hx} {hy} Q {hx + 2} {hy - 40} {hx + 10} {hy - 66} "
                  f"M {hx + 6} {hy} Q {hx + 22} {hy - 30} {hx + 40} {hy - 44}", stroke=GRASS2, w=7)
             + path(f"M {hx - 4} {hy} Q {hx - 6} {hy - 30} {hx - 16} {hy - 46}", stroke="#A8DC7A", w=4))
    stalks = path("M -6 44 Q -20 54 -36 50 M 4 46 Q 10 60 6 72", stroke=GRASS2, w=5)
    ch = kub(cx, cy, s, rot=-4, eyes="closed", brows="up", mouth_kind="chew", mouth_at=(-2, 38), cheeks=1.0,
             arms_back=[arm("L", (-110, 80), via=(-118, 54), a=120)],
             arms_front=[arm_front("R", (hx, hy), via=(110, 110), a=-110)], front=bunch, face_extra=stalks)
    return vignette(w, h, bg) + ch + sparkle(262, 60, 0.7) + sparkle(40, 70, 0.6)


@scene("Img_V_okno", 513, 510)
def v_okno(w, h):
    wall = f'<rect x="0" y="0" width="{w}" height="{h}" fill="#C9D3E3"/>'
    for yy in (130, 290, 430):
        wall += path(f"M 0 {yy} L {w} {yy}", stroke="#AEB9CC", w=4)
    for xx in range(20, w, 60):
        for yy in (146, 306, 446):
            wall += circ(xx, yy, 4, "#AEB9CC", stroke=None)
    space = night_sky(w, h, seed=7, n=60, col_top="#1D2258", col_bot="#323C80")
    space += earth(250, 250, 64) + full_moon(120, 140, 22) + rocket(150, 300, 0.5, r=50)
    bg = wall + porthole(190, 220, 150, inside=space)
    cx, cy, s = 372, 346, 0.94
    ch = kub(cx, cy, s, rot=-5, look=(0.05, 0), brows="up", mouth_kind="grin", cheeks=0.95,
             arms_back=[arm("R", (100, 68), via=(146, 40), a=150)],
             arms_front=[arm_front("L", (-160, -44), via=(-140, 10), hand_kind="point", a=-150)])
    return vignette(w, h, bg) + ch + sparkle(470, 60, 0.8)


@scene("Img_Gulyat", 268, 483)
def gulyat(w, h):
    bg = halo(w, h, 134, 220, 170, 290, "#FFF0C9", "#FCF2DC")
    bg += soft_shadow(134, 466, 100, 10)
    cx, cy, s = 134, 168, 0.84
    length = (448 - cy) / s - 100 - 40
    sc = scroll(0, 100, 1.0, length=length, squiggles=6)
    ch = kub(cx, cy, s, rot=-4, eyes="closed", brows="up", mouth_kind="grin", cheeks=0.95,
             arms_back=[arm_parts("L", (-60, 100), via=(-130, 80))[0], arm_parts("R", (60, 100), via=(130, 80))[0]],
             front=sc + hand("mitt", -64, 100, -60) + hand("mitt", 64, 100, -120))
    return bg + ch + sparkle(228, 46, 0.9) + sparkle(36, 56, 0.7) + star(232, 250, 0.6, SUN) + star(36, 300, 0.5, SUN)


@scene("Img_Kamen", 224, 378)
def kamen(w, h):
    bg = night_sky(w, h, seed=5, n=26, col_top="#222B66", col_bot="#5A63A3")
    bg += moon_crescent(150, 64, 1.05, r=-20, bite="#2A3370")
    bg += path(f"M -10 300 Q {w / 2} 282 {w + 10} 304 L {w + 10} {h + 10} L -10 {h + 10} Z", fill="#4E8A45", stroke=None)
    bg += soft_shadow(104, 342, 70, 9, 0.25)
    cx, cy, s = 100, 266, 0.7
    hx, hy = 104, -92
    ch = kub(cx, cy, s, rot=-4, look=(0.55, -0.5), eyes="wide", brows="up", mouth_kind="o", cheeks=0.9,
             arms_back=[arm_parts("R", (hx, hy), via=(140, 10))[0], arm("L", (-110, 80), via=(-118, 54), a=120)],
             front=moon_stone(hx + 6, hy - 36, 1.15, r=10) + hand("mitt", hx, hy, 180))
    stx, sty = at(cx, cy, s, hx + 6, hy - 36)
    return vignette(w, h, bg, radius=30) + ch + sparkle(stx + 34, sty - 24, 0.6, MOONC) + sparkle(stx - 30, sty - 30, 0.4, MOONC)


@scene("Img_Duraki", 256, 255)
def duraki(w, h):
    bg = halo(w, h, 128, 128, 150, 150, "#E9E0FF", "#F0EBFA")
    cx, cy, s = 128, 152, 0.62
    sw = 1.2
    rings = (path(body_path(sw * 1.08), stroke=OUT, w=4, extra=' stroke-dasharray="16 12" opacity="0.45"')
             + path(body_path(sw * 1.16), stroke=OUT, w=3.5, extra=' stroke-dasharray="10 14" opacity="0.25"'))
    ch = kub(cx, cy, s, swell=sw, eyes="squeeze", brows="worried", mouth_kind="wobbly", cheeks=1.0, behind=rings,
             arms_back=[arm_parts("L", (-112, -14), via=(-150, 40))[0], arm_parts("R", (112, -14), via=(150, 40))[0]],
             front=hand("mitt", -112, -14, -60) + hand("mitt", 112, -14, -120))
    puff = (motion(cx - 98, cy - 86, 0.9, r=-50) + motion(cx + 98, cy - 86, 0.9, r=50))
    stars = star(40, 40, 0.7, SUN) + star(222, 46, 0.6, SUN) + star(30, 180, 0.5, SUN) + star(226, 170, 0.55, SUN)
    return bg + ch + puff + stars


@scene("Img_krokodil", 562, 511)
def krokodil(w, h):
    bg = sky_meadow(w, h, 330)
    bg += sun(470, 70, 0.8) + cloud(150, 70, 0.8, WHITE, stroke="#C9DCEA") + cloud(330, 110, 0.5, WHITE, stroke="#C9DCEA")
    bg += grass_tufts(10, w, 500, step=44, h=24)
    bg += flower(40, 470, 0.8) + flower(520, 460, 0.7, "#B59BFF")
    bg += soft_shadow(142, 452, 100, 13) + soft_shadow(380, 456, 150, 12)
    cx, cy, s = 142, 330, 1.04
    hx, hy = 134, 30
    hsx, hsy = at(cx, cy, s, hx, hy)
    cs = 1.12
    croc = g(crocodile(0, 0, 1.0, step=1), 366, 454, cs, sx=-cs)
    kx, ky = 366 + 40 * cs, 454 - 24 * cs
    leash = path(f"M {f(hsx)} {f(hsy)} Q {f((hsx + kx) / 2)} {f(max(hsy, ky) + 50)} {f(kx)} {f(ky)}", stroke=RED, w=5)
    ch = kub(cx, cy, s, rot=3, look=(0.75, 0.45), brows="up", mouth_kind="grin", cheeks=0.95,
             feet=((-44, 0, 0), (40, 14, -18)),
             arms_back=[arm("R", (hx, hy), via=(140, 20), hand_kind="fist", a=20), arm("L", (-112, 82), via=(-118, 54), a=120)])
    return vignette(w, h, bg) + croc + leash + ch + heart(520, 300, 0.6) + heart(488, 268, 0.4, r=15)


@scene("Img_Luna", 300, 402)
def luna(w, h):
    bg = night_sky(w, h, seed=11, n=40, col_top="#141a48", col_bot="#2C3578")
    bg += earth(62, 74, 30)
    ground = path(f"M -10 318 Q 80 300 160 314 Q 240 326 {w + 10} 306 L {w + 10} {h + 10} L -10 {h + 10} Z", fill="#D9D5C8", stroke=None)
    ground += ell(60, 350, 30, 8, "#B9B4A6", stroke=None) + ell(230, 366, 40, 10, "#B9B4A6", stroke=None) + ell(150, 390, 20, 5, "#B9B4A6", stroke=None)
    ground += ell(110, 330, 10, 4, "#B9B4A6", stroke=None) + ell(190, 338, 9, 3.5, "#B9B4A6", stroke=None)
    bg += ground + soft_shadow(150, 330, 54, 8, 0.25)
    cx, cy, s = 150, 196, 0.82
    ch = kub(cx, cy, s, rot=-8, eyes="happy", brows="up", mouth_kind="laugh", cheeks=1.0,
             feet=((-46, 16, -24), (46, 22, 24)),
             arms_back=[arm("L", (-134, -80), via=(-150, 0), a=-60), arm("R", (120, -104), via=(150, -20), a=-120)])
    bounce = motion(150, 300, 0.9, r=180, n=2)
    return vignette(w, h, bg, radius=34) + ch + bounce + star(262, 50, 0.8, SUN) + star(268, 200, 0.6, SUN)


@scene("Img_Spat", 352, 413)
def spat(w, h):
    bg = night_sky(w, h, seed=2, n=30, col_top="#2A3273", col_bot="#46508F")
    bg += moon_crescent(70, 70, 1.0, r=-20)
    bg += f'<rect x="0" y="330" width="{w}" height="{h - 330}" fill="#5B4C8C"/>'
    bg += soft_shadow(176, 372, 110, 13, 0.25)
    cx, cy, s = 176, 248, 1.02
    ch = kub(cx, cy, s, rot=-7, lid=0.62, lid_tilt=0.18, look=(0, 0.3), brows="worried", mouth_kind="yawn", cheeks=0.9,
             arms_back=[arm_parts("L", (-92, 104), via=(-130, 90))[0], arm_parts("R", (94, 110), via=(130, 96))[0]],
             front=pillow(0, 108, 1.0, r=4) + hand("mitt", -92, 104, -30) + hand("mitt", 94, 110, -150))
    zz = zee(250, 110, 1.0, "#BFD3FF") + zee(282, 76, 1.3, "#BFD3FF") + zee(318, 36, 1.6, "#BFD3FF")
    return vignette(w, h, bg, radius=34) + ch + zz


# ---- the icon -------------------------------------------------------------------------------------

def icon_figure():
    """Кубырка as on the icon: the plain friendly face, waving a little."""
    return kub(0, 0, 1.0, look=(0.05, 0), brows="up", mouth_kind="grin", cheeks=0.9,
               arms_back=[arm("L", (-124, 60), via=(-126, 40), a=120), arm("R", (128, -46), via=(146, 20), a=-150)])


# The pictures are licensed apart from the code that draws them.
SPDX_LINE = "<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->\n"


def icon_svg(w, h, vb):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f'{icon_figure()}</svg>\n')


def main():
    args = sys.argv[1:]
    if args and args[0] == "--list":
        for name, (w, h, _) in SCENES.items():
            print(name, w, h)
        return
    out = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, fn) in SCENES.items():
        reset_ids()
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(f"<!-- {name}: Кубырка, {w} x {h}; generated by scenes.py from kubyrka.py -->\n")
            fh.write(SPDX_LINE)
            fh.write(svg_doc(w, h, fn(w, h)))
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


if __name__ == "__main__":
    main()
