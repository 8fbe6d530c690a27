"""Admiral Bellow: an old walrus harbour captain with a white cap, a grand moustache and tusks."""
from cast import *

HIDE = ("#F2C2AC", "#CC8E7C", "#8F5550")
TASH = ("#FFFFFF", "#F1E8F6", "#B9AED0")
IVORY = ("#FFFFFF", "#FFF4DC", "#DCC9A6")
NAVY = ("#4A5CC8", "#2A3588", "#161C52")
GOLD = ("#FFF27A", "#FFC93A", "#D9861E")
CAP = ("#FFFFFF", "#EEE8FA", "#B8AEDA")
NOSE = "#4A1A3A"


def _moustache(sc, hurt):
    droop = 10 if hurt else 0
    pts = [(130, 140), (150, 126), (176, 122), (200, 124), (224, 130), (240, 146), (238 - droop * 0.3, 168 + droop)]
    bottom = scallop(184, 158 + droop * 0.5, 52, 16, 6, 8, 10, 170, power=0.5).pts
    shape = Poly(Shape(pts, closed=False).poly(3) + bottom + [(128, 166 + droop)])
    t = sc.lin("tash", [(0, TASH[0]), (0.6, TASH[1]), (1, TASH[2])])
    sc.add(shape, t, sil=True)
    for x in (160, 184, 208):
        sc.stroke(Shape([(x, 146), (x - 2, 160 + droop * 0.6)], closed=False), TASH[2], width=3.5)


def head(sc, hurt, mouth=None):
    """mouth: None for the closed smile, "open" for a booming call (rig parts)."""
    hide = skin(sc, "hide", *HIDE)
    ivory = sc.lin("ivory", [(0, IVORY[1]), (1, IVORY[2])], 0, 0, 1, 0)
    head_shape = Shape([(60, 124), (72, 86), (106, 64), (152, 60), (194, 72), (216, 102), (224, 136), (214, 172),
                        (184, 194), (140, 200), (98, 190), (68, 164)])
    sc.add(head_shape, hide, sil=True)
    sc.add(minus(head_shape, Poly(ellipse_pts(162, 118, 72, 74))), HIDE[2], opacity=0.4, evenodd=True)
    # tusks first so the moustache covers their roots
    for x0, y0, x1, y1, w in ((150, 168, 142, 228, 11), (204, 166, 210, 218, 9)):
        tusk = Shape([(x0 - w, y0), (x0 + w, y0), (x1 + 3, y1 - 8), (x1, y1, 1), (x1 - 4, y1 - 10)])
        sc.add(tusk, ivory, sil=True)
        sc.stroke(Shape([(x0 - w * 0.3, y0 + 10), (x1 - 1, y1 - 16)], closed=False), WHITE, width=3, opacity=0.8)
    if hurt:
        m = Shape([(156, 174), (176, 168), (196, 174), (194, 198), (176, 204), (158, 196)])
        sc.add(m, "#6A0E3E", line=OUTLINE)
        sc.add(clip(m, Poly(ellipse_pts(176, 206, 14, 10))), "#FF6F91")
    elif mouth == "open":
        m = Shape([(150, 172), (176, 166), (202, 172), (202, 204), (176, 216), (152, 204)])
        sc.add(m, "#6A0E3E", line=OUTLINE)
        sc.add(clip(m, Poly(ellipse_pts(176, 218, 18, 12))), "#FF6F91")
    else:
        sc.stroke(Shape([(150, 184), (176, 192), (198, 184)], closed=False), OUTLINE, width=5)
    # eyes and bushy brows
    if hurt:
        squint(sc, 126, 112, 12, 1, width=8)
        squint(sc, 178, 108, 10, -1, width=7)
        brows = ((124, 88, 20, 8, 16), (180, 84, 16, 7, -16))
        sweat(sc, 58, 90, 9, -20)
        sweat(sc, 228, 96, 11, 20)
    else:
        eye(sc, 128, 114, 16, 18, ("#8FB8FF", "#2A5CC8", "#16206A"), look=(0.3, 0.0), lid=(-0.55, 4), iris_r=0.66)
        eye(sc, 178, 110, 13, 17, ("#8FB8FF", "#2A5CC8", "#16206A"), look=(0.3, 0.0), lid=(-0.6, -4), iris_r=0.66)
        brows = ((124, 90, 21, 8, -6), (180, 86, 17, 7, 8))
    tash = sc.lin("tash", [(0, TASH[0]), (0.6, TASH[1]), (1, TASH[2])])
    for cx, cy, rx, ry, rot in brows:
        b = Poly(rot_pts(scallop(cx, cy, rx, ry, 5, 5, 0, 360, power=0.6).pts, rot, cx, cy))
        sc.add(b, tash, line=OUTLINE, lw=4)
    _moustache(sc, hurt)
    nose = Shape([(172, 124), (188, 114), (206, 118), (204, 132), (188, 138), (174, 134)])
    sc.add(nose, NOSE, line=OUTLINE)
    gloss(sc, 184, 120, 6, 3, -10, 0.7)
    # captain's cap, set at a jaunty angle (knocked askew when hurt)
    sc.push("translate(20 -4) rotate(16 150 60)" if hurt else "translate(0 -12) rotate(-5 140 60)")
    capg = sc.lin("cap", [(0, CAP[0]), (0.6, CAP[1]), (1, CAP[2])])
    crown = Shape([(52, 58), (62, 30), (110, 14), (170, 14), (214, 30), (222, 54), (196, 66), (80, 68)])
    sc.add(crown, capg, sil=True)
    band = Shape([(72, 56, 1), (206, 52, 1), (204, 78, 1), (76, 80, 1)])
    sc.add(band, sc.lin("navy", [(0, NAVY[0]), (1, NAVY[2])]), sil=True)
    visor = Shape([(124, 76), (190, 70), (232, 76), (224, 88), (180, 88), (130, 86)])
    sc.add(visor, "#120836", sil=True)
    gloss(sc, 200, 80, 14, 3, 4, 0.35)
    sc.stroke(Shape([(110, 72), (160, 68), (210, 66)], closed=False), GOLD[1], width=4)
    anchor = [(162, 44), (162, 66)]
    sc.add(ell(162, 56, 15, 17), grad3(sc, "gold", *GOLD), line=OUTLINE, lw=4)
    sc.stroke(Shape(anchor, closed=False), OUTLINE, width=4)
    sc.stroke(Shape([(153, 58), (156, 66), (162, 68), (168, 66), (171, 58)], closed=False), OUTLINE, width=3.5)
    sc.stroke(Shape([(156, 50), (168, 50)], closed=False), OUTLINE, width=3.5)
    gloss(sc, 96, 30, 16, 6, -12, 0.8)
    sc.pop()


def _coat(sc, name="navy"):
    return sc.lin(name, [(0, NAVY[0]), (1, NAVY[2])])


def bust(sc, hurt):
    coat = _coat(sc)
    gold = grad3(sc, "gold", *GOLD)
    torso = Shape([(10, 262, 1), (14, 226), (44, 196), (110, 184), (200, 184), (230, 196), (250, 226), (252, 262, 1)])
    sc.add(torso, coat, sil=True)
    sc.add(Shape([(110, 186), (136, 262, 1), (188, 262, 1), (206, 186)]), NAVY[0], line=OUTLINE)
    sc.add(Shape([(130, 190), (158, 230, 1), (184, 190)]), WHITE, line=OUTLINE)
    sc.add(Shape([(146, 206), (158, 236, 1), (170, 206)]), "#FF3D5A", line=OUTLINE, lw=4)
    for x, y in ((128, 236), (188, 236)):
        sc.add(circ(x, y, 6), gold, line=OUTLINE, lw=3)
    for cx in (44, 218):
        sc.add(ell(cx, 206, 32, 14, -8 if cx < 100 else 8), gold, line=OUTLINE)
        for i in range(5):
            x = cx - 24 + i * 12
            sc.stroke(Shape([(x, 216), (x, 234)], closed=False), OUTLINE, width=7)
            sc.stroke(Shape([(x, 216), (x, 232)], closed=False), GOLD[1], width=3.5)
    gloss(sc, 36, 202, 10, 4, -10, 0.7)


def body(sc):
    coat = _coat(sc)
    gold = grad3(sc, "gold", *GOLD)
    hide = skin(sc, "hide", *HIDE)
    # boots
    for x in (224, 330):
        sc.add(Shape([(x, 700, 1), (x + 56, 700, 1), (x + 54, 800, 1), (x + 2, 800, 1)]), "#120836", sil=True)
        sc.add(Shape([(x - 8, 790), (x + 56, 780), (x + 96, 810), (x + 98, 862, 1), (x - 12, 862, 1)]), "#1E0A4C", sil=True)
        gloss(sc, x + 20, 800, 16, 6, -8, 0.35)
    # big round coat with tails
    sc.add(Shape([(196, 620), (410, 620), (430, 740, 1), (176, 740, 1)]), coat, sil=True)
    belly = Shape([(170, 480), (210, 370), (300, 340), (390, 370), (434, 480), (420, 640), (300, 700), (186, 640)])
    sc.add(belly, coat, sil=True)
    sc.add(Shape([(256, 350), (300, 700, 1), (348, 350)]), NAVY[0], line=OUTLINE)
    for y in (430, 500, 570, 640):
        for x in (272, 330):
            sc.add(circ(x + (y - 430) * 0.02, y, 9), gold, line=OUTLINE, lw=4)
    sc.add(Shape([(176, 600, 1), (428, 600, 1), (426, 626, 1), (178, 626, 1)]), "#120836", line=OUTLINE)
    sc.add(Shape([(288, 598, 1), (316, 598, 1), (316, 628, 1), (288, 628, 1)]), gold, line=OUTLINE, lw=4)
    # back flipper on the hip; front flipper holding a brass speaking trumpet
    sc.add(Shape([(196, 400), (150, 470), (160, 560), (196, 540), (212, 470)]), coat, sil=True)
    sc.add(ell(170, 568, 26, 22, 20), hide, sil=True)
    trumpet = Shape([(430, 382, 1), (548, 300, 1), (586, 380, 1), (448, 414, 1)])
    sc.add(trumpet, grad3(sc, "gold", *GOLD), sil=True)
    sc.add(ell(566, 340, 22, 44, -28), GOLD[2], line=OUTLINE)
    sc.add(ell(566, 340, 12, 30, -28), "#8A4A1A")
    gloss(sc, 490, 350, 30, 5, -34, 0.6)
    sc.add(Shape([(400, 400), (440, 460), (476, 420), (446, 380)]), coat, sil=True)
    sc.add(ell(452, 410, 28, 24, -20), hide, sil=True)
    for cx in (218, 384):
        sc.add(ell(cx, 380, 44, 18, -10 if cx < 300 else 10), gold, line=OUTLINE)
        for i in range(6):
            x = cx - 34 + i * 13.6
            sc.stroke(Shape([(x, 392), (x, 416)], closed=False), OUTLINE, width=8)
            sc.stroke(Shape([(x, 392), (x, 414)], closed=False), GOLD[1], width=4)
    sc.push("translate(62 -4) scale(1.78)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots (main: the coat and cap band, accent: the braid and badges).
VARIANTS = {
    "Crimson Fleet": dict(NAVY=("#FF8FA0", "#C0153A", "#6A0A24"), GOLD=("#FFFFFF", "#D8D2EA", "#8E87A3")),
    "Evergreen": dict(NAVY=("#8CFFB0", "#1F9A56", "#0E4E2C"), GOLD=("#FFD8B0", "#E08A4A", "#9A4A1A")),
    "Arctic": dict(NAVY=("#E8FBFF", "#8FD0F0", "#3A78B8"), GOLD=("#B8F6FF", "#3FDDFF", "#0A86C2"),
                   HIDE=("#ECE8F4", "#B4ACCC", "#6E6690")),
    "Royal": dict(NAVY=("#D8A8FF", "#7A2AD0", "#3A0E80"), GOLD=("#FFD3EC", "#FF7AD0", "#C0307A")),
}
