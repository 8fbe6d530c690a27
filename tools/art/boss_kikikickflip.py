"""Kiki Kickflip: a teenage skater with a sticker-covered yellow helmet and a bubble-gum bubble."""
from cast import *

SKIN = ("#EAB088", "#C07A4A", "#8A4E2E")
HAIR = ("#B8F8FF", "#19CFF5", "#0A86C2")
HELMET = ("#FFF6A8", "#FFD23F", "#F29A1F")
HOODIE = ("#FFB27A", "#FF7A3D", "#C74A1A")
GUM = ("#FFD3EC", "#FF7AD0", "#E0309A")
IRIS = ("#B8FFC8", "#2EE06A", "#0E7A38")
CYAN = "#3FDDFF"


def _helmet(sc, hurt):
    sc.push("rotate(-14 140 70) translate(-2 -2)" if hurt else "rotate(0)")
    g = sc.lin("helmet", [(0, HELMET[0]), (0.45, HELMET[1]), (1, HELMET[2])])
    dome = Shape([(58, 126), (54, 80), (82, 34), (140, 10), (196, 20), (226, 54), (230, 92, 1), (176, 90),
                  (124, 96), (88, 112)])
    sc.add(dome, g, sil=True)
    sc.add(minus(dome, Poly(ellipse_pts(156, 44, 84, 60))), HELMET[2], opacity=0.6, evenodd=True)
    sc.stroke(Shape([(62, 122), (90, 108), (124, 92), (176, 86), (228, 88)], closed=False), HELMET[2], width=6)
    for x0, x1 in ((118, 124), (148, 154), (178, 186)):
        sc.add(Shape([(x0, 20), (x0 + 7, 19), (x1 + 3, 40), (x1 - 4, 41)]), "#7A3A0A", opacity=0.5)
    # stickers: a pink heart and a cyan star
    heart = Shape([(94, 70, 1), (80, 58), (82, 46), (94, 50), (106, 44), (110, 56)])
    sc.add(heart, "#FF3EA5", line=WHITE, lw=4)
    sc.add(Shape(star_pts(200, 58, 15, 7, 5, -80)), CYAN, line=WHITE, lw=4)
    gloss(sc, 96, 32, 16, 6, -28, 0.7)
    sc.add(circ(124, 24, 3.5), WHITE, opacity=0.8)
    sc.pop()


def head(sc, hurt, mouth=None):
    """mouth: None for the gum bubble, "open" for a shout (rig parts)."""
    sk = skin(sc, "skin", *SKIN)
    hair = sc.lin("hair", [(0, HAIR[0]), (0.5, HAIR[1]), (1, HAIR[2])])
    # pigtail puffs under the helmet
    sc.add(scallop(56, 146, 24, 22, 6, 6), hair, sil=True)
    sc.add(scallop(48, 116, 18, 16, 5, 5), hair, sil=True)
    sc.add(ell(92, 138, 12, 16, -10), sk, sil=True)
    face = Shape([(78, 112), (120, 96), (190, 96), (214, 118), (216, 148), (200, 176), (166, 192), (126, 190),
                  (96, 174), (82, 146)])
    sc.add(face, sk, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(158, 136, 68, 66))), SKIN[2], opacity=0.25, evenodd=True)
    sc.add(ell(118, 160, 13, 8), "#FF5A8A", opacity=0.35)
    # fringe peeking under the helmet
    sc.add(Poly(scallop(150, 96, 64, 10, 6, 12, 10, 170, power=0.5).pts + [(84, 92), (216, 92)]), hair, line=OUTLINE)
    # freckles and a plaster
    for x, y in ((118, 152), (126, 158), (110, 160), (194, 150), (200, 156)):
        sc.add(circ(x, y, 2.4), "#FFC89A")
    sc.add(Shape(rot_pts([(192, 130, 1), (214, 130, 1), (214, 140, 1), (192, 140, 1)], -20, 203, 135)), "#FFE3C8",
           line=OUTLINE, lw=3)
    if hurt:
        for cx, cy, rx, ry in ((134, 130, 16, 18), (184, 126, 12, 16)):
            sc.add(ell(cx, cy, rx, ry), WHITE, line=OUTLINE, lw=4.5)
            sc.add(circ(cx + 2, cy + 1, 3.5), OUTLINE)
        sc.stroke(Shape([(116, 102), (134, 104), (150, 110)], closed=False), HAIR[2], width=6)
        sc.stroke(Shape([(172, 106), (186, 102), (198, 104)], closed=False), HAIR[2], width=5)
        # the bubble popped all over her face
        splat = Poly(scallop(186, 166, 30, 20, 7, 9, power=0.5, jitter=(1, 0.6, 1.2, 0.8, 1.1, 0.7, 1)).pts)
        sc.add(splat, sc.lin("gum", [(0, GUM[0]), (0.5, GUM[1]), (1, GUM[2])]), sil=True)
        for x, l in ((170, 22), (198, 16)):
            sc.add(Shape([(x - 5, 180), (x + 5, 180), (x + 4, 180 + l), (x, 184 + l), (x - 4, 180 + l)]), GUM[1],
                   line=OUTLINE, lw=3.5)
        gloss(sc, 176, 156, 8, 4, -20, 0.7)
        sweat(sc, 226, 128, 9, 20)
        sweat(sc, 74, 92, 8, -20)
    else:
        for cx, cy, rx, ry, t in ((134, 132, 19, 21, 5), (184, 128, 15, 19, -5)):
            eye(sc, cx, cy, rx, ry, IRIS, look=(0.25, 0.05), lid=(-0.2, t), iris_r=0.7, lash=1.8)
        sc.stroke(Shape([(114, 120), (108, 114)], closed=False), OUTLINE, width=5)
        sc.stroke(Shape([(114, 100), (132, 96), (150, 102)], closed=False), HAIR[2], width=6)
        sc.stroke(Shape([(172, 94), (186, 88), (200, 94)], closed=False), HAIR[2], width=5)
        if mouth == "open":
            m = Shape([(170, 162), (188, 164), (206, 158), (204, 174), (190, 186), (176, 180)])
            sc.add(m, "#6A0E3E", line=OUTLINE)
            sc.add(clip(m, halfplane((0, 168), (300, 164))), WHITE)
            sc.add(clip(m, Poly(ellipse_pts(190, 190, 14, 9))), "#FF6F91")
        else:
            # bubble gum bubble
            sc.stroke(Shape([(176, 168), (190, 170)], closed=False), OUTLINE, width=5)
            b = circ(214, 166, 30)
            sc.add(b, sc.rad("bubble", [(0, GUM[0]), (0.6, GUM[1]), (1, GUM[2])], 0.4, 0.35, 0.7), sil=True)
            gloss(sc, 204, 152, 10, 6, -30, 0.8)
            sc.add(circ(226, 150, 3.5), WHITE, opacity=0.8)
    # chin strap
    sc.stroke(Shape([(92, 118), (100, 160), (124, 188)], closed=False), OUTLINE, width=8)
    sc.stroke(Shape([(92, 118), (100, 160), (124, 188)], closed=False), "#3A3352", width=4)
    _helmet(sc, hurt)


def _hoodie(sc):
    return sc.lin("hoodie", [(0, HOODIE[0]), (0.5, HOODIE[1]), (1, HOODIE[2])])


def bust(sc, hurt):
    hood = _hoodie(sc)
    sk = skin(sc, "skin", *SKIN)
    sc.add(Shape([(126, 176, 1), (170, 176, 1), (168, 206, 1), (128, 206, 1)]), sk, sil=True)
    torso = Shape([(16, 262, 1), (20, 228), (48, 200), (106, 190), (196, 190), (226, 202), (246, 230), (250, 262, 1)])
    sc.add(torso, hood, sil=True)
    sc.add(Shape([(62, 200), (96, 186), (148, 210), (196, 186), (218, 200), (196, 222), (148, 230), (88, 222)]),
           HOODIE[2], line=OUTLINE)
    for x in (132, 166):
        sc.stroke(Shape([(x, 222), (x - 2, 250)], closed=False), OUTLINE, width=7)
        sc.stroke(Shape([(x, 222), (x - 2, 248)], closed=False), WHITE, width=3.5)
    sc.add(Shape(star_pts(212, 240, 13, 6)), CYAN, line=OUTLINE, lw=3.5)
    gloss(sc, 40, 222, 12, 5, -30, 0.45)


def body(sc):
    hood = _hoodie(sc)
    sk = skin(sc, "skin", *SKIN)
    # skateboard under her feet
    deck = Shape([(150, 838), (170, 820, 1), (450, 820, 1), (476, 806), (484, 826), (456, 846, 1), (170, 846, 1)])
    sc.add(circ(206, 860, 16), "#FF3EA5", sil=True)
    sc.add(circ(410, 860, 16), "#FF3EA5", sil=True)
    sc.add(deck, sc.lin("deck", [(0, "#7FF3FF"), (1, "#0A86C2")]), sil=True)
    sc.add(Shape([(180, 826, 1), (440, 826, 1), (440, 832, 1), (180, 832, 1)]), WHITE, opacity=0.5)
    # legs, socks and sneakers
    for x in (234, 320):
        sc.add(Shape([(x + 2, 640, 1), (x + 44, 640, 1), (x + 42, 760, 1), (x + 4, 760, 1)]), sk, sil=True)
        sc.add(ell(x + 23, 690, 26, 20), "#FF3EA5", line=OUTLINE)
        sc.add(Shape([(x + 2, 740, 1), (x + 44, 740, 1), (x + 44, 780, 1), (x + 2, 780, 1)]), WHITE, line=OUTLINE)
        sc.add(Shape([(x - 6, 776), (x + 50, 770), (x + 88, 790), (x + 90, 818, 1), (x - 10, 818, 1)]), WHITE, sil=True)
        sc.add(Shape([(x - 10, 806, 1), (x + 90, 806, 1), (x + 90, 818, 1), (x - 10, 818, 1)]), CYAN, line=OUTLINE)
    # shorts and hoodie
    sc.add(Shape([(212, 560), (396, 560), (406, 660, 1), (316, 660, 1), (304, 620), (292, 660, 1), (204, 660, 1)]),
           "#2A3588", sil=True)
    torso = Shape([(196, 402), (228, 356), (378, 356), (410, 402), (414, 600, 1), (192, 600, 1)])
    sc.add(torso, hood, sil=True)
    sc.add(Shape([(230, 520, 1), (376, 520, 1), (366, 580, 1), (240, 580, 1)]), HOODIE[2], line=OUTLINE)
    sc.add(Shape([(236, 360), (302, 400), (370, 360), (388, 380), (302, 420), (220, 380)]), HOODIE[2], line=OUTLINE)
    for x in (286, 318):
        sc.stroke(Shape([(x, 404), (x - 2, 460)], closed=False), OUTLINE, width=9)
        sc.stroke(Shape([(x, 404), (x - 2, 458)], closed=False), WHITE, width=4.5)
    sc.add(Shape(star_pts(360, 470, 20, 9)), CYAN, line=OUTLINE, lw=4)
    # arms: one fist pumped up, one swinging back
    sc.add(Shape([(204, 410), (160, 470), (150, 540), (184, 546), (196, 480), (226, 440)]), hood, sil=True)
    sc.add(circ(168, 560, 22), sk, sil=True)
    sc.add(Shape([(396, 406), (440, 380), (468, 310), (440, 300), (416, 360), (384, 380)]), hood, sil=True)
    sc.add(ell(456, 290, 26, 24), sk, sil=True)
    sc.stroke(Shape([(444, 284), (468, 282)], closed=False), SKIN[2], width=4)
    sc.push("translate(70 12) scale(1.72)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots (main: the helmet, accent: the hoodie; some swap the hair too).
VARIANTS = {
    "Cherry": dict(HELMET=("#FFB0BC", "#FF3D5A", "#B0103E"), HOODIE=("#FFFFFF", "#E4E0F4", "#A8A0C8")),
    "Mint": dict(HELMET=("#D8FFE4", "#5AF08A", "#1FA050"), HOODIE=("#D8B0FF", "#A23CF5", "#5A12A8")),
    "Cosmic": dict(HELMET=("#E6C8FF", "#A23CF5", "#5A12A8"), HOODIE=("#B8F6FF", "#19CFF5", "#0A6EA8"),
                   HAIR=("#FFD3EC", "#FF7AD0", "#C0307A")),
    "Lemonade": dict(HELMET=("#FFE3F3", "#FF8BD0", "#D0408F"), HOODIE=("#FFF6A8", "#FFD23F", "#D9861E")),
}
