"""Nana Thunder: a retired rock star grandma with a silver cloud of hair and pink star shades."""
import math
from cast import *

HAIR = ("#FFFFFF", "#DCD6F2", "#A59BC8")
SKIN = ("#FFE6D2", "#FBC4A4", "#E0927E")
PINK = ("#FF8BD0", "#FF3EA5", "#B3145F")
LEATHER = ("#5B2FA8", "#3A1A7A", "#1E0A4C")
BOLT = ("#FFF27A", "#FFD23F", "#F29A1F")
MOUTH = "#6A0E3E"
TONGUE = "#FF6F91"


def _hair(sc):
    return sc.lin("hair", [(0, HAIR[0]), (0.45, HAIR[1]), (1, HAIR[2])])


def _star_lens(cx, cy, r, sx=1.0, rot=0.0):
    pts = star_pts(0, 0, r, r * 0.55, 5, -90)
    pts = [(cx + x * sx, cy + y, 0) for x, y, _ in pts]
    pts = rot_pts(pts, rot, cx, cy)
    return Shape(pts, tension=0.45)


def head(sc, hurt, mouth=None):
    """mouth: None for the grin, "open" for a wide belt (rig parts)."""
    hair = _hair(sc)
    sk = skin(sc, "skin", *SKIN)
    # the cloud of hair behind the face
    if hurt:
        back = scallop(122, 92, 80, 50, 9, 14, rot=8, jitter=(1, 0.7, 1.1, 0.8))
    else:
        back = scallop(122, 80, 80, 56, 9, 18, rot=8)
    sc.add(back, hair, sil=True)
    sc.add(clip(back, halfplane((300, 110), (0, 100))), HAIR[2], opacity=0.45)
    if hurt:
        for pts in (((84, 44), (76, 26), (88, 20), (80, 6)), ((150, 36), (156, 18), (146, 12), (152, 0)),
                    ((196, 54), (212, 42), (208, 30), (222, 22))):
            sc.stroke(Shape([(x, y, 1) for x, y in pts], closed=False), OUTLINE, width=10, sil=True)
            sc.stroke(Shape([(x, y, 1) for x, y in pts], closed=False), HAIR[1], width=4)
    # ear with a bolt earring
    sc.add(ell(94, 132, 13, 17, -10), sk, sil=True)
    sc.stroke(Shape([(96, 124), (90, 132), (96, 140)], closed=False), SKIN[2], width=4)
    face = Shape([(96, 96), (134, 80), (184, 84), (206, 104), (210, 132), (200, 160), (172, 182), (136, 186),
                  (106, 172), (90, 146), (88, 118)])
    sc.add(face, sk, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(158, 122, 64, 66))), SKIN[2], opacity=0.35, evenodd=True)
    sc.add(Shape([(86, 150, 1), (98, 170, 1), (90, 172, 1), (100, 194, 1), (80, 166, 1), (90, 166, 1)]),
           grad3(sc, "bolt", *BOLT), line=OUTLINE, lw=4)
    # nose
    sc.add(ell(207, 134, 8, 8), sk, sil=True)
    sc.add(ell(205, 131, 3, 2.5), WHITE, opacity=0.6)
    # cheeks and laugh lines
    sc.stroke(Shape([(118, 158), (128, 170), (140, 176)], closed=False), SKIN[2], width=3.5)
    sc.stroke(Shape([(98, 112), (92, 106)], closed=False), SKIN[2], width=3)
    sc.stroke(Shape([(98, 122), (91, 122)], closed=False), SKIN[2], width=3)
    sc.add(ell(124, 150, 14, 8), PINK[1], opacity=0.35)
    sc.add(ell(196, 152, 7, 6), PINK[1], opacity=0.35)
    if hurt:
        # worried eyes peeking over the slipped shades
        for cx, cy, rx, ry in ((134, 118, 16, 18), (184, 116, 12, 17)):
            eye(sc, cx, cy, rx, ry, ("#C9A8FF", "#7A4CE0", "#3A1A7A"), look=(-0.05, 0.1), pupil=0.45, iris_r=0.5)
        sc.stroke(Shape([(116, 98), (132, 96), (148, 90)], closed=False), HAIR[2], width=7)
        sc.stroke(Shape([(174, 90), (186, 94), (198, 96)], closed=False), HAIR[2], width=6)
        glasses_dy, glasses_rot = -40, -10
    else:
        sc.stroke(Shape([(112, 86), (130, 78), (152, 82)], closed=False), HAIR[2], width=8)
        sc.stroke(Shape([(172, 80), (188, 72), (202, 80)], closed=False), HAIR[2], width=7)
        glasses_dy, glasses_rot = 0, 0
    # mouth
    if hurt:
        m = Shape([(144, 158), (196, 156), (198, 172), (148, 174)])
        sc.add(m, WHITE, line=OUTLINE)
        sc.stroke(Shape([(146, 165), (158, 161), (170, 167), (182, 161), (196, 164)], closed=False), OUTLINE, width=3.5)
        sweat(sc, 220, 84, 10, 15)
        sweat(sc, 70, 104, 7, -15)
    elif mouth == "open":
        m = Shape([(140, 146, 1), (170, 152), (204, 140, 1), (200, 172), (176, 196), (150, 184)])
        sc.add(m, MOUTH, line=OUTLINE)
        sc.add(clip(m, halfplane((0, 156), (300, 150))), WHITE)
        sc.add(clip(m, Poly(ellipse_pts(176, 198, 24, 14))), TONGUE)
        sc.add(Shape([(184, 147, 1), (192, 146, 1), (192, 153, 1), (184, 154, 1)]), BOLT[1], line=OUTLINE, lw=2)
    else:
        m = Shape([(140, 150, 1), (170, 154), (202, 146, 1), (194, 168), (172, 182), (150, 172)])
        sc.add(m, MOUTH, line=OUTLINE)
        sc.add(clip(m, halfplane((0, 158), (300, 154))), WHITE)
        sc.add(clip(m, Poly(ellipse_pts(176, 184, 22, 12))), TONGUE)
        sc.add(Shape([(182, 151, 1), (190, 150, 1), (190, 157, 1), (182, 158, 1)]), BOLT[1], line=OUTLINE, lw=2)
    # front fringe: a row of curls with a pink streak
    dy = 8 if hurt else 0
    fringe = Poly([(p[0], p[1] + dy) for p in
                   scallop(150, 60, 60, 22, 5, 14, 20, 160, power=0.55).pts] +
                  [(88, 70 + dy), (110, 46 + dy), (150, 38 + dy), (196, 46 + dy), (214, 70 + dy)])
    sc.add(fringe, hair)
    sc.stroke(Poly([(p[0], p[1] + dy) for p in scallop(150, 60, 60, 22, 5, 14, 20, 160, power=0.55).pts],
                   closed=False), OUTLINE, width=5)
    for x in (126, 150, 174):
        sc.stroke(Shape([(x + 6, 56 + dy), (x, 70 + dy), (x + 2, 80 + dy)], closed=False), HAIR[2], width=4)
    x, y = 150, 76 + dy
    sc.add(Shape([(x - 8, y - 26, 1), (x + 12, y - 28, 1), (x + 4, y - 14, 1), (x + 14, y - 12, 1), (x - 6, y + 12, 1),
                  (x - 2, y - 6, 1), (x - 12, y - 6, 1)]), PINK[1], line=OUTLINE, lw=3)
    gloss(sc, 110, 64 + dy, 9, 4, -30, 0.8)
    # star shades
    sc.push(f"translate(0 {glasses_dy}) rotate({glasses_rot} 160 116)")
    sc.stroke(Shape([(108, 114), (96, 124)], closed=False), OUTLINE, width=6)
    sc.stroke(Shape([(152, 112), (164, 110)], closed=False), OUTLINE, width=6)
    lens = sc.lin("lens", [(0, PINK[0]), (0.5, PINK[1]), (1, PINK[2])])
    for cx, cy, r, sx in ((132, 116, 30, 1.0), (184, 114, 23, 0.82)):
        l = _star_lens(cx, cy, r, sx)
        sc.add(l, lens, sil=True)
        sc.add(clip(l, halfplane((cx - 40, cy + 6), (cx + 40, cy - 14))), WHITE, opacity=0.28)
    gloss(sc, 124, 108, 5, 3, -30, 0.8)
    sc.pop()


def bust(sc, hurt):
    sk = skin(sc, "skin", *SKIN)
    leather = sc.lin("leather", [(0, LEATHER[0]), (1, LEATHER[2])])
    sc.add(Shape([(130, 170, 1), (176, 170, 1), (174, 210, 1), (132, 210, 1)]), sk, sil=True)
    torso = Shape([(16, 262, 1), (20, 230), (44, 204), (108, 192), (200, 192), (228, 206), (244, 232), (248, 262, 1)])
    sc.add(torso, leather, sil=True)
    top = Shape([(112, 196, 1), (196, 196, 1), (172, 262, 1), (132, 262, 1)])
    sc.add(top, PINK[1], line=OUTLINE)
    for lap in (Shape([(108, 194, 1), (132, 262, 1), (100, 262, 1), (92, 226, 1), (110, 222, 1), (92, 206, 1)]),
                Shape([(200, 194, 1), (172, 262, 1), (206, 262, 1), (214, 226, 1), (196, 222, 1), (214, 206, 1)])):
        sc.add(lap, LEATHER[0], line=OUTLINE)
    for i in range(7):
        t = i / 6
        x = 124 + 60 * t
        y = 204 + 18 * math.sin(math.pi * t)
        sc.add(circ(x, y, 5.5), WHITE, line=OUTLINE, lw=2.5)
    for x, y in ((40, 222), (58, 210), (78, 204), (226, 222), (208, 210)):
        sc.add(circ(x, y, 5), "#E8E4FF", line=OUTLINE, lw=2.5)
    gloss(sc, 40, 238, 10, 5, -30, 0.35)


def body(sc):
    sk = skin(sc, "skin", *SKIN)
    leather = sc.lin("leather", [(0, LEATHER[0]), (1, LEATHER[2])])
    # sneakers and striped leggings
    for x in (236, 318):
        leg = Shape([(x, 620, 1), (x + 48, 620, 1), (x + 46, 800, 1), (x + 4, 800, 1)])
        sc.add(leg, "#2E1470", sil=True)
        for y in range(640, 800, 34):
            sc.add(clip_all(leg, halfplane((600, y), (0, y)), halfplane((0, y + 16), (600, y + 16))), PINK[1])
        sc.add(Shape([(x - 10, 792), (x + 50, 780), (x + 94, 806), (x + 96, 860, 1), (x - 14, 860, 1)]), WHITE, sil=True)
        sc.add(Shape([(x - 14, 840, 1), (x + 96, 840, 1), (x + 96, 862, 1), (x - 14, 862, 1)]), PINK[1], line=OUTLINE)
        sc.stroke(Shape([(x + 20, 800), (x + 50, 796)], closed=False), PINK[1], width=5)
    # skirt and jacket
    sc.add(Shape([(206, 560), (396, 560), (420, 650, 1), (186, 650, 1)]), "#120836", sil=True)
    torso = Shape([(196, 400), (236, 350), (370, 350), (410, 400), (404, 590, 1), (200, 590, 1)])
    sc.add(torso, leather, sil=True)
    sc.add(Shape([(262, 352, 1), (344, 352, 1), (326, 590, 1), (280, 590, 1)]), PINK[1], line=OUTLINE)
    for i in range(7):
        t = i / 6
        sc.add(circ(270 + 66 * t, 366 + 22 * math.sin(math.pi * t), 7), WHITE, line=OUTLINE, lw=3)
    for lap in (Shape([(258, 350, 1), (290, 470, 1), (246, 470, 1), (232, 420, 1), (252, 414, 1), (232, 380, 1)]),
                Shape([(348, 350, 1), (316, 470, 1), (362, 470, 1), (374, 420, 1), (354, 414, 1), (374, 380, 1)])):
        sc.add(lap, LEATHER[0], line=OUTLINE)
    # back arm reaching to the guitar neck
    sc.add(Shape([(392, 390), (440, 440), (470, 470), (450, 494), (410, 460), (380, 420)]), leather, sil=True)
    sc.add(circ(470, 488, 22), sk, sil=True)
    # the star guitar across the hips, neck up to the right
    sc.add(Shape([(330, 560, 1), (520, 380, 1), (536, 396, 1), (348, 578, 1)]), "#8A4A2A", sil=True)
    sc.add(Shape([(516, 346, 1), (560, 330, 1), (566, 374, 1), (536, 398, 1), (514, 380, 1)]), PINK[1], sil=True)
    for i in range(4):
        sc.add(circ(528 + i * 10, 352 + (i % 2) * 8, 4), WHITE)
    gtr = Shape(rot_pts([(300 + x, 600 + y, 0) for x, y, _ in star_pts(0, 0, 96, 50, 5, -90)], 12, 300, 600),
                tension=0.45)
    sc.add(gtr, sc.lin("lens", [(0, PINK[0]), (0.5, PINK[1]), (1, PINK[2])]), sil=True)
    sc.add(ell(300, 600, 26, 26), "#120836", line=OUTLINE)
    for k in (-6, 0, 6):
        sc.stroke(Shape([(300 + k, 600 + k), (520 + k * 0.3, 392 + k * 0.3)], closed=False), "#FFF4C2", width=1.8,
                  opacity=0.8)
    sc.add(Shape([(222, 548, 1), (236, 560, 1), (228, 574, 1)]), BOLT[1])
    gloss(sc, 268, 560, 16, 8, -30, 0.5)
    # front arm strumming
    sc.add(Shape([(212, 400), (188, 480), (222, 560), (250, 540), (226, 476), (240, 420)]), leather, sil=True)
    sc.add(circ(246, 560, 24), sk, sil=True)
    sc.push("translate(82 -4) scale(1.72)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots (main: the hair, accent: shades, top and streak).
VARIANTS = {
    "Blue Rinse": dict(HAIR=("#FFFFFF", "#BFE6FF", "#6FA8DC"), PINK=("#FFF6A8", "#FFD23F", "#C7811A")),
    "Bubblegum": dict(HAIR=("#FFF0F8", "#FFB0DA", "#D5609E"), PINK=("#B8F6FF", "#19CFF5", "#0A6EA8")),
    "Copper": dict(HAIR=("#FFE2C4", "#F59A5C", "#B4562A"), PINK=("#C8FFD4", "#2EE06A", "#128A40")),
    "Midnight": dict(HAIR=("#D8D0FF", "#8E80D8", "#4E4296"), PINK=("#FFF27A", "#FFC93A", "#C7711A")),
}
