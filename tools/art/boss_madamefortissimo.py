"""Madame Fortissimo: an opera diva with a towering red beehive, a gold tiara and a great white ruff."""
import math
from cast import *

HAIR = ("#FF9AAA", "#FF3D5A", "#B0103E")
SKIN = ("#FFF4F0", "#FFD8CC", "#E6A6A0")
GOWN = ("#D08BFF", "#A23CF5", "#5A12A8")
GOLD = ("#FFF27A", "#FFC93A", "#D9861E")
RUFF = ("#FFFFFF", "#F4EEFF", "#C9B8EE")
SHADOW_EYE = "#B44CFF"
LIPS = "#E0184E"


def _hair(sc):
    return sc.lin("hair", [(0, HAIR[0]), (0.4, HAIR[1]), (1, HAIR[2])], 0, 0, 1, 1)


def head(sc, hurt, mouth=None):
    """mouth: None for the aria's "O", "closed" for a pursed smile between notes (rig parts)."""
    hair = _hair(sc)
    sk = skin(sc, "skin", *SKIN)
    gold = grad3(sc, "gold", *GOLD)
    # the plume and the beehive, leaning when hurt
    sc.push("rotate(-10 140 110)" if hurt else "rotate(0)")
    plume = Shape([(92, 56), (62, 40), (36, 12, 1), (70, 20), (100, 44)])
    sc.add(plume, WHITE, sil=True)
    for t in (0.3, 0.55, 0.8):
        x, y = 92 + (36 - 92) * t, 56 + (12 - 56) * t
        sc.stroke(Shape([(x, y), (x - 8, y + 8)], closed=False), RUFF[2], width=3)
    hive = Shape([(70, 132), (64, 96), (80, 66), (104, 50), (106, 40, 1), (104, 24), (122, 8), (150, 4), (176, 10),
                  (190, 26), (186, 42, 1), (194, 50), (216, 70), (228, 104), (222, 134)])
    sc.add(hive, hair, sil=True)
    sc.add(minus(hive, Poly(ellipse_pts(168, 70, 70, 76))), HAIR[2], opacity=0.4, evenodd=True)
    sc.stroke(Shape([(106, 42), (146, 48), (186, 42)], closed=False), OUTLINE, width=4)
    spiral = [(148 + r * math.cos(a), 24 + r * 0.8 * math.sin(a)) for a, r in
              ((0.4 * k, 2 + 1.3 * k) for k in range(16))]
    sc.stroke(Poly(spiral, closed=False), HAIR[2], width=4.5)
    for pts in (((92, 116), (98, 80), (124, 56)), ((206, 112), (200, 80), (172, 56)), ((150, 92), (150, 58))):
        sc.stroke(Shape(list(pts), closed=False), HAIR[2], width=4.5)
    gloss(sc, 130, 16, 9, 4, -20, 0.7)
    gloss(sc, 92, 78, 6, 10, 30, 0.45)
    # ringlets framing the face
    for x, y, r in ((80, 130, 15), (76, 156, 13), (80, 178, 11), (216, 124, 12), (218, 146, 10)):
        sc.add(circ(x, y, r), hair, sil=True)
        sc.stroke(Shape([(x - r * 0.5, y - r * 0.2), (x, y + r * 0.45), (x + r * 0.5, y - r * 0.1)], closed=False),
                  HAIR[2], width=3)
    sc.pop()
    # pearl drop earring, ear and face
    sc.add(ell(94, 138, 12, 16, -10), sk, sil=True)
    sc.stroke(Shape([(92, 152), (92, 164)], closed=False), GOLD[2], width=3)
    sc.add(ell(92, 172, 8, 10), WHITE, sil=True)
    face = Shape([(80, 118), (118, 96), (184, 96), (210, 118), (214, 146), (202, 172), (172, 190), (134, 190),
                  (104, 176), (86, 152)])
    sc.add(face, sk, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(162, 140, 66, 62))), SKIN[2], opacity=0.35, evenodd=True)
    sc.add(ell(124, 156, 15, 9), "#FF7A9A", opacity=0.45)
    sc.add(ell(200, 154, 8, 7), "#FF7A9A", opacity=0.45)
    sc.add(circ(118, 168, 3), OUTLINE)
    if hurt:
        for cx, cy, rx, ry in ((134, 132, 16, 18), (184, 128, 12, 16)):
            eye(sc, cx, cy, rx, ry, ("#C9A8FF", "#7A4CE0", "#3A1A7A"), look=(0, 0.15), pupil=0.4, iris_r=0.45)
            sc.add(clip(Poly(ellipse_pts(cx, cy, rx - 2, ry - 2)), halfplane((cx + 40, cy + ry * 0.35), (cx - 40, cy + ry * 0.35))),
                   "#7FF3FF", opacity=0.7)
        sc.stroke(Shape([(112, 108), (132, 106), (150, 98)], closed=False), HAIR[2], width=6)
        sc.stroke(Shape([(172, 96), (186, 102), (200, 104)], closed=False), HAIR[2], width=5)
        m = Shape([(156, 172), (170, 164), (186, 164), (198, 172), (186, 176), (170, 176)])
        sc.add(m, "#6A0E3E", line=LIPS, lw=5)
        sweat(sc, 226, 124, 10, 20)
        sweat(sc, 68, 110, 7, -20)
    else:
        # eyes closed in bliss under heavy lashes and lilac shadow
        for cx, cy, rx, s in ((134, 134, 17, 1.0), (184, 130, 13, 0.85)):
            sc.add(Poly([(cx + rx * math.cos(a), cy - 10 * s * math.sin(a)) for a in
                         [math.pi * i / 16 for i in range(17)]]), SHADOW_EYE, opacity=0.55)
            arc = Shape([(cx - rx, cy - 2), (cx, cy + 6 * s), (cx + rx, cy - 3)], closed=False)
            sc.stroke(arc, OUTLINE, width=6)
            for i in range(3):
                x = cx - rx * 0.5 + i * rx * 0.5
                sc.stroke(Shape([(x, cy + 4 * s), (x + 3, cy + 12 * s)], closed=False), OUTLINE, width=3.5)
        sc.stroke(Shape([(112, 108), (132, 100), (152, 106)], closed=False), HAIR[2], width=6)
        sc.stroke(Shape([(172, 104), (188, 96), (204, 102)], closed=False), HAIR[2], width=5)
        if mouth == "closed":
            lips = Shape([(164, 166), (172, 160), (180, 163), (188, 160), (198, 164), (188, 174), (174, 174)])
            sc.add(lips, LIPS, line=OUTLINE, lw=4)
            sc.stroke(Shape([(166, 166), (180, 168), (196, 164)], closed=False), OUTLINE, width=3)
            sc.add(ell(184, 163, 4, 1.8), WHITE, opacity=0.6)
        else:
            # an open "O" of an aria
            m = ell(180, 166, 14, 16, 0)
            sc.add(m, "#6A0E3E", line=LIPS, lw=6)
            sc.add(clip(Poly(ellipse_pts(180, 166, 11, 13)), Poly(ellipse_pts(180, 180, 12, 8))), "#FF6F91")
    # a swoop of hair over the forehead, the tiara on it
    sc.push("rotate(-10 140 110)" if hurt else "rotate(0)")
    swoop = Shape([(80, 126), (84, 100), (112, 84), (160, 82), (204, 92), (220, 114), (196, 106), (160, 100),
                   (132, 104), (104, 114)])
    sc.add(swoop, hair)
    sc.stroke(Shape([(80, 126), (104, 114), (132, 104), (160, 100), (196, 106), (220, 114)], closed=False), OUTLINE,
              width=5)
    sc.stroke(Shape([(100, 104), (140, 90), (190, 94)], closed=False), HAIR[0], width=3.5, opacity=0.7)
    tiara = Shape([(106, 92, 1), (116, 74, 1), (126, 82, 1), (142, 56, 1), (158, 80, 1), (170, 70, 1), (180, 88, 1)])
    sc.add(tiara, gold, line=OUTLINE, lw=4)
    sc.add(ell(142, 74, 6, 8), "#3FDDFF", line=OUTLINE, lw=3)
    sc.pop()


def _gown(sc):
    return sc.lin("gown", [(0, GOWN[0]), (0.5, GOWN[1]), (1, GOWN[2])])


def _ruff(sc, cx, cy, rx, ry):
    g = sc.lin("ruff", [(0, RUFF[0]), (0.6, RUFF[1]), (1, RUFF[2])])
    r = scallop(cx, cy, rx, ry, 16, ry * 0.35, power=0.5)
    sc.add(r, g, sil=True)
    for i in range(16):
        a = 2 * math.pi * i / 16
        sc.stroke(Shape([(cx + rx * 0.5 * math.cos(a), cy + ry * 0.5 * math.sin(a)),
                         (cx + rx * 1.05 * math.cos(a), cy + ry * 1.05 * math.sin(a))], closed=False), RUFF[2], width=3)


def bust(sc, hurt):
    gown = _gown(sc)
    gold = grad3(sc, "gold", *GOLD)
    sk = skin(sc, "skin", *SKIN)
    torso = Shape([(14, 262, 1), (18, 230), (46, 206), (106, 196), (200, 196), (228, 206), (248, 230), (250, 262, 1)])
    sc.add(torso, gown, sil=True)
    sc.stroke(Shape([(30, 238), (90, 212), (150, 226), (214, 212), (240, 238)], closed=False), GOLD[1], width=5)
    sc.add(ell(150, 244, 14, 12), gold, line=OUTLINE, lw=4)
    sc.add(ell(150, 244, 6, 6), "#3FDDFF")
    gloss(sc, 40, 226, 12, 5, -30, 0.45)
    _ruff(sc, 150, 196, 92, 24)
    sc.add(Shape([(130, 182, 1), (172, 182, 1), (170, 196, 1), (132, 196, 1)]), sk)


def body(sc):
    gown = _gown(sc)
    gold = grad3(sc, "gold", *GOLD)
    sk = skin(sc, "skin", *SKIN)
    # great bell of a skirt to the floor
    skirt = Shape([(220, 520), (380, 520), (430, 640), (480, 820), (470, 862, 1), (130, 862, 1), (120, 820),
                   (170, 640)])
    sc.add(skirt, gown, sil=True)
    sc.add(minus(skirt, Poly(ellipse_pts(330, 700, 140, 240))), GOWN[2], opacity=0.4, evenodd=True)
    sc.add(Shape([(124, 830, 1), (476, 830, 1), (472, 862, 1), (128, 862, 1)]), gold, line=OUTLINE)
    for x in (200, 260, 320, 380, 430):
        sc.stroke(Shape([(x + (x - 300) * -0.3, 560), (x, 826)], closed=False), GOWN[2], width=5)
    sc.add(Shape([(420, 850), (460, 844), (490, 862, 1), (420, 862, 1)]), GOLD[2], sil=True)
    # bodice
    bodice = Shape([(212, 410), (246, 370), (358, 370), (392, 410), (384, 530, 1), (300, 560, 1), (218, 530, 1)])
    sc.add(bodice, gown, sil=True)
    sc.stroke(Shape([(232, 470), (300, 500), (372, 470)], closed=False), GOLD[1], width=6)
    sc.add(ell(300, 440, 18, 16), gold, line=OUTLINE, lw=5)
    sc.add(ell(300, 440, 8, 8), "#3FDDFF")
    # one hand on the heart, the other flung out to the gods
    sc.add(Shape([(214, 420), (196, 480), (250, 500), (280, 470), (230, 466), (240, 430)]), gown, sil=True)
    sc.add(ell(280, 468, 20, 16, -20), sk, sil=True)
    sc.add(Shape([(380, 404), (440, 360), (490, 300), (508, 316), (460, 380), (400, 440)]), gown, sil=True)
    hand = Shape([(496, 300), (504, 268), (516, 262), (522, 276), (540, 268), (546, 282), (530, 310), (510, 318)])
    sc.add(hand, sk, sil=True)
    sc.add(scallop(492, 312, 20, 12, 6, 6, rot=-40), WHITE, line=OUTLINE, lw=4)
    sc.push("translate(42 -14) scale(1.72)")
    _ruff(sc, 150, 196, 92, 24)
    sc.pop()
    sc.push("translate(42 -14) scale(1.72)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots (main: the gown, accent: the hair).
VARIANTS = {
    "Emerald Opera": dict(GOWN=("#9AFFC0", "#1FA860", "#0A5A32"), HAIR=("#FFF6B0", "#FFD23F", "#C7811A")),
    "Sapphire": dict(GOWN=("#B8DCFF", "#2A6CE0", "#12308A"), HAIR=("#FFFFFF", "#DCD6F2", "#A59BC8")),
    "Rose": dict(GOWN=("#FFD3EC", "#FF7AD0", "#C0307A"), HAIR=("#8A7AE0", "#4A3A9A", "#22185A")),
    "Noir": dict(GOWN=("#6A5A9A", "#2E2460", "#140E30"), HAIR=("#FFE2C4", "#F59A5C", "#B4562A")),
}
