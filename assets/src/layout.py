# layout.py: every picture's stored size and the places it is drawn: rectangle, scaling mode, drawn size.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The stored size is the size the screens were laid out with; the window computes the drawn sizes from
# it, so a 1x file keeps it exactly. A scene is composed in the shape it is drawn in (see canvas()), and
# render.sh checks the host's roundness at every place listed here.

import math

# name: (stored w, stored h, [(place, mode, drawn w, drawn h)]); mode "fit" keeps the proportions
# (Proportional, or Proportional and Stretch), "stretch" fills the rectangle exactly.
PICTURES = {
    # screens of the guessing loop
    "Img_privet": (563, 640, [("GrBx_priglashenie", "fit", 139, 159)]),
    "Img_animate": (138, 165, [("GrBx_zagadal_1", "fit", 138, 165)]),
    "Img_zagadyvaj": (398, 500, [("GrBx_zagadyvaj", "fit", 194, 243)]),
    "Image1": (308, 433, [("GrBx_igrat_dalshe", "fit", 170, 239)]),
    "Img_ugadal_da_net": (400, 500, [("GrBx_ugadal_da_net", "fit", 183, 229)]),
    "Img_vopros": (338, 391, [("GrBx_vopros", "fit", 178, 206)]),
    "Img_ugadal_1": (234, 390, [("GrBx_ugadal_1", "fit", 144, 241)]),
    "Img_devochka": (290, 400, [("GrBx_devochka", "stretch", 183, 256)]),
    "Img_zagadal_2__Img_Lugok": (150, 250, [("GrBx_zagadal_2", "fit", 150, 250),
                                            ("GrBx_K_Lugok", "stretch", 172, 272)]),
    # screens of giving up and learning
    "Img_sdayus": (371, 615, [("GrBx_sdayus", "stretch", 200, 316)]),
    "Img_neznayu": (384, 480, [("GrBx_neznayu", "fit", 225, 282)]),
    "Img_fantaser": (321, 358, [("GrBx_fantaser", "fit", 261, 292)]),
    "Img_kosmonavt": (356, 280, [("GrBx_kosmonavt", "fit", 247, 194)]),
    "Img_nu_i_ladno": (368, 699, [("GrBx_nu_i_ladno", "fit", 135, 258)]),
    "Img_pomogi": (456, 511, [("GrBx_pomogi", "fit", 194, 218)]),
    "Img_slovo2": (600, 429, [("GrBx_slovo2", "fit", 272, 194)]),
    "Img_proverka": (148, 177, [("GrBx_proverka", "stretch", 122, 154)]),
    "Img_kulak": (488, 511, [("GrBx_kulak", "fit", 185, 194)]),
    "Img_spasibo": (430, 541, [("GrBx_spasibo", "fit", 170, 215)]),
    # interludes
    "Img_dogdik": (264, 344, [("GrBx_K_dogdik", "stretch", 164, 207)]),
    "Img_multik": (479, 400, [("GrBx_K_multik", "stretch", 250, 211)]),
    "Img_Chitaet": (308, 433, [("GrBx_K_Chitaet", "stretch", 195, 248)]),
    "Img_Plushki": (407, 437, [("GrBx_K_Plushki", "stretch", 196, 227)]),
    "Img_Parashut": (440, 568, [("GrBx_K_Parashut", "stretch", 176, 225)]),
    "Img_Trava": (310, 355, [("GrBx_K_Trava", "stretch", 223, 248)]),
    "Img_V_okno": (513, 510, [("GrBx_K_V_okno", "stretch", 230, 251)]),
    "Img_Gulyat": (268, 483, [("GrBx_K_Gulyat", "stretch", 176, 269)]),
    "Img_Tupoy": (430, 541, [("GrBx_K_Tupoy", "stretch", 190, 234)]),
    "Img_Kamen": (224, 378, [("GrBx_K_Kamen", "stretch", 161, 235)]),
    "Img_Duraki": (256, 255, [("GrBx_K_Duraki", "stretch", 192, 190)]),
    "Img_krokodil": (562, 511, [("GrBx_K_krokodil", "stretch", 218, 218)]),
    "Img_Luna": (300, 402, [("GrBx_K_Luna", "stretch", 174, 251)]),
    "Img_Spat": (352, 413, [("GrBx_K_Spat", "stretch", 176, 218)]),
    "Img_Hvastun": (456, 511, [("GrBx_K_Hvastun", "stretch", 181, 221)]),
}

FACTORS = (1, 2, 3)     # the 1x file and its @2x and @3x variants, the same composition


def shape(name, use):
    """How much wider than high one stored pixel comes out at a place (1 where proportions are kept)."""
    w, h, _ = PICTURES[name]
    _, mode, dw, dh = use
    return (dw / w) / (dh / h) if mode == "stretch" else 1.0


def squeeze(name):
    """The width factor a scene is composed with: the geometric mean of its places' shapes, so a
    picture with one place is exactly round there and a shared one is equally near round in both."""
    uses = PICTURES[name][2]
    return math.exp(sum(math.log(shape(name, u)) for u in uses) / len(uses))


def tolerance(name):
    """How far out of round the host may come out at any place of the picture: 2 %, or for a
    shared picture whose two places differ in shape, the unavoidable half of that difference."""
    shapes = [shape(name, u) for u in PICTURES[name][2]]
    spread = max(shapes) / min(shapes)
    return max(0.02, math.sqrt(spread) - 1 + 0.005)


def drawn_scale(name):
    """Drawn pixels per unit of the composition (vertical), the geometric mean over the places."""
    w, h, uses = PICTURES[name]
    ks = [(u[3] / h) for u in uses]
    return math.exp(sum(math.log(k) for k in ks) / len(ks))
