"""Rico Velour: a lounge-crooner toucan with a slick quiff, a huge sunset beak and a velvet jacket."""
from cast import *

FEATHER = ("#6A5AB8", "#2E2460", "#140E30")
PATCH = ("#B8F6FF", "#3FDDFF", "#1A8CF0")
BIB = ("#FFFFFF", "#FFF4C2", "#FFD23F")
BEAK = ("#FFF27A", "#FFC53D", "#FF7A3D")
TIP = "#FF3D5A"
VELVET = ("#7FF3FF", "#19B8E0", "#0A5E9A")
GOLD = ("#FFF27A", "#FFC93A", "#D9861E")
ROSE = ("#FF8FA0", "#FF3D5A", "#C0153A")


def _feather(sc):
    return sc.rad("feather", [(0, FEATHER[0]), (0.5, FEATHER[1]), (1, FEATHER[2])], 0.35, 0.25, 0.85)


def _quiff(sc, hurt):
    f = _feather(sc)
    if hurt:
        q = Shape([(90, 74), (118, 50), (160, 46), (200, 66), (214, 96, 1), (196, 84), (172, 80), (130, 80)])
    else:
        q = Shape([(88, 74), (104, 38), (140, 16), (184, 12), (214, 26, 1), (196, 34), (176, 44), (164, 64), (130, 76)])
    sc.add(q, f, sil=True)
    sheen = (Shape([(112, 58), (130, 34), (164, 22), (186, 20)], closed=False) if not hurt else
             Shape([(112, 64), (140, 54), (176, 60), (200, 76)], closed=False))
    sc.stroke(sheen, "#B8A8FF", width=5, opacity=0.7)


def head(sc, hurt, mouth=None):
    """mouth: None for the closed smirk, "open" for the beak open in a croon (rig parts)."""
    sc.push("translate(-18 4)")
    f = _feather(sc)
    beak_g = sc.lin("beak", [(0, BEAK[0]), (0.5, BEAK[1]), (1, BEAK[2])])
    head_shape = Shape([(60, 132), (68, 86), (106, 58), (156, 54), (192, 70), (208, 100), (208, 140), (190, 176),
                        (150, 194), (104, 188), (72, 164)])
    sc.add(head_shape, f, sil=True)
    sc.add(clip(head_shape, Poly(ellipse_pts(90, 100, 40, 50, -20))), "#8A7AE0", opacity=0.35)
    sc.stroke(Shape([(76, 120), (80, 96), (96, 76)], closed=False), "#B8A8FF", width=5, opacity=0.6)
    # throat bib
    bib = Shape([(142, 150), (194, 128), (208, 160), (186, 194), (146, 196), (128, 176)])
    sc.add(bib, sc.lin("bib", [(0, BIB[0]), (0.5, BIB[1]), (1, BIB[2])]))
    # eye patch and the eye
    sc.add(ell(150, 106, 30, 27, -10), sc.lin("patch", [(0, PATCH[0]), (0.5, PATCH[1]), (1, PATCH[2])]),
           line=OUTLINE, lw=4)
    if hurt:
        squint(sc, 148, 106, 14, -1, width=8)
        sc.add(Shape([(134, 118), (140, 116), (140, 134), (136, 140), (132, 134)]), "#7FF3FF", line=OUTLINE, lw=3)
        sc.stroke(Shape([(126, 78), (146, 72), (166, 82)], closed=False), OUTLINE, width=6)
    else:
        eye(sc, 150, 108, 18, 20, ("#FFD27A", "#C7711A", "#5A2A10"), look=(0.3, 0.1), lid=(-0.15, -8), iris_r=0.7,
            lash=1.8)
        sc.stroke(Shape([(128, 80), (148, 72), (172, 78)], closed=False), OUTLINE, width=7)
    # the beak, closed in a smirk or open in a squawk
    if mouth == "open" and not hurt:
        upper = Shape([(176, 84), (214, 70), (250, 84), (266, 110), (264, 134, 1), (232, 116), (184, 120)])
        lower = Shape([(186, 124), (222, 136), (250, 162, 1), (224, 166), (188, 150)])
        sc.add(Shape([(182, 116), (230, 114), (250, 136), (226, 148), (186, 132)]), "#6A0E3E", line=OUTLINE)
        sc.add(Shape([(198, 130), (226, 128), (238, 142), (214, 144)]), "#FF6F91")
    elif hurt:
        upper = Shape([(178, 88), (212, 78), (242, 86), (254, 104), (252, 118, 1), (222, 112), (184, 118)])
        lower = Shape([(186, 124), (220, 134), (244, 156, 1), (220, 162), (188, 148)])
        sc.add(Shape([(184, 116), (222, 112), (240, 130), (222, 140), (186, 128)]), "#6A0E3E", line=OUTLINE)
        sc.add(Shape([(200, 126), (222, 124), (232, 136), (214, 138)]), "#FF6F91")
    else:
        upper = Shape([(176, 86), (214, 74), (250, 90), (264, 118), (260, 146, 1), (230, 126), (184, 124)])
        lower = Shape([(184, 122), (226, 128), (256, 146, 1), (228, 152), (188, 146)])
    sc.add(lower, sc.lin("beakl", [(0, BEAK[1]), (1, BEAK[2])]), sil=True)
    sc.add(clip(lower, halfplane((242, 0), (242, 300))), TIP)
    sc.add(upper, beak_g, sil=True)
    sc.add(clip(upper, halfplane((244, 0), (244, 300))), TIP)
    sc.add(clip(upper, halfplane((192, 300), (192, 0))), "#120836")
    gloss(sc, 214, 88, 16, 5, 12, 0.6)
    if not hurt and mouth != "open":
        sc.stroke(Shape([(196, 127), (226, 132), (246, 128)], closed=False), OUTLINE, width=4)
    _quiff(sc, hurt)
    if hurt:
        sc.add(Shape([(40, 56), (56, 40), (70, 44), (50, 64)], tension=0.7), f, line=OUTLINE, lw=4)
        sweat(sc, 70, 96, 9, -20)
        sweat(sc, 206, 44, 9, 20)
    sc.pop()


def _jacket(sc):
    return sc.lin("velvet", [(0, VELVET[0]), (0.5, VELVET[1]), (1, VELVET[2])])


def _bowtie(sc, cx, cy, s=1.0):
    g = grad3(sc, "gold", *GOLD)
    sc.add(Shape([(cx, cy), (cx - 26 * s, cy - 14 * s), (cx - 26 * s, cy + 14 * s)], tension=0.6), g, line=OUTLINE, lw=4)
    sc.add(Shape([(cx, cy), (cx + 24 * s, cy - 13 * s), (cx + 24 * s, cy + 13 * s)], tension=0.6), g, line=OUTLINE, lw=4)
    sc.add(circ(cx, cy, 6 * s), GOLD[2], line=OUTLINE, lw=4)


def _rose(sc, cx, cy, r):
    sc.add(Shape([(cx - r * 0.2, cy + r), (cx - r * 1.2, cy + r * 1.8), (cx - r * 0.4, cy + r * 1.6)], tension=0.7),
           "#2EE06A", line=OUTLINE, lw=3)
    sc.add(scallop(cx, cy, r * 0.8, r * 0.8, 5, r * 0.3), grad3(sc, "rose", *ROSE), line=OUTLINE, lw=3.5)
    sc.stroke(Shape([(cx - r * 0.4, cy), (cx, cy - r * 0.4), (cx + r * 0.3, cy + r * 0.1)], closed=False), ROSE[2], width=3)


def bust(sc, hurt):
    jacket = _jacket(sc)
    torso = Shape([(14, 262, 1), (18, 226), (46, 198), (110, 186), (196, 186), (228, 198), (248, 226), (250, 262, 1)])
    sc.add(torso, jacket, sil=True)
    sc.add(Shape([(116, 188), (150, 262, 1), (190, 262, 1), (210, 188)]), WHITE, line=OUTLINE)
    for lap in (Shape([(110, 188, 1), (150, 262, 1), (120, 262, 1), (100, 226, 1), (116, 220, 1), (96, 202, 1)]),
                Shape([(212, 188, 1), (190, 262, 1), (222, 262, 1), (230, 226, 1), (214, 220, 1), (230, 202, 1)])):
        sc.add(lap, VELVET[2], line=OUTLINE)
    _rose(sc, 96, 226, 13)
    gloss(sc, 40, 214, 12, 5, -30, 0.45)


def front(sc, hurt):
    _bowtie(sc, 168, 200)


def body(sc):
    jacket = _jacket(sc)
    f = _feather(sc)
    # trousers and two-tone shoes
    for x in (240, 322):
        sc.add(Shape([(x - 4, 600, 1), (x + 50, 600, 1), (x + 48, 800, 1), (x, 800, 1)]), "#1E0A4C", sil=True)
        sc.add(Shape([(x - 8, 792), (x + 52, 784), (x + 92, 806), (x + 94, 860, 1), (x - 12, 860, 1)]), WHITE, sil=True)
        sc.add(Shape([(x + 40, 796), (x + 92, 808), (x + 94, 860, 1), (x + 46, 860, 1)]), "#120836", line=OUTLINE)
    # jacket
    torso = Shape([(196, 400), (230, 356), (376, 356), (410, 400), (418, 630, 1), (188, 630, 1)])
    sc.add(torso, jacket, sil=True)
    sc.add(Shape([(262, 358), (300, 560, 1), (344, 358)]), WHITE, line=OUTLINE)
    for lap in (Shape([(256, 358, 1), (300, 560, 1), (262, 560, 1), (236, 460, 1), (258, 450, 1), (232, 390, 1)]),
                Shape([(350, 358, 1), (300, 560, 1), (340, 560, 1), (366, 460, 1), (344, 450, 1), (370, 390, 1)])):
        sc.add(lap, VELVET[2], line=OUTLINE)
    for y in (580, 610):
        sc.add(circ(306, y, 7), grad3(sc, "gold", *GOLD), line=OUTLINE, lw=3)
    _rose(sc, 242, 420, 18)
    # the microphone stand
    sc.add(Shape([(468, 420, 1), (480, 420, 1), (482, 856, 1), (466, 856, 1)]), "#C9C2DA", sil=True)
    sc.add(ell(474, 858, 50, 12), "#3A3352", sil=True)
    mic = Shape([(452, 318), (474, 296), (498, 318), (496, 370), (474, 392), (452, 370)])
    sc.add(mic, sc.lin("chrome", [(0, "#FFFFFF"), (0.5, "#C9C2DA"), (1, "#6B6490")], 0, 0, 1, 0), sil=True)
    for y in (324, 340, 356, 372):
        sc.stroke(Shape([(456, y), (494, y)], closed=False), "#6B6490", width=3)
    sc.add(Shape([(462, 392, 1), (486, 392, 1), (482, 424, 1), (466, 424, 1)]), "#3A3352", sil=True)
    # wings: the back one spread in a croon, the front one on the mic
    sc.add(Shape([(200, 410), (136, 450), (100, 440), (90, 470), (140, 500), (208, 470)]), jacket, sil=True)
    sc.add(Shape([(100, 440), (60, 420, 1), (72, 446), (46, 452, 1), (74, 468), (62, 486, 1), (96, 478)]), f, sil=True)
    sc.add(Shape([(398, 410), (440, 380), (462, 350), (484, 366), (456, 410), (410, 450)]), jacket, sil=True)
    sc.add(Shape([(452, 344), (476, 330, 1), (490, 348), (480, 374), (458, 372)]), f, sil=True)
    sc.push("translate(68 4) scale(1.72)")
    head(sc, False)
    sc.pop()
    sc.push("translate(68 4) scale(1.72)")
    _bowtie(sc, 168, 200)
    sc.pop()

# Recolours for the extra boss slots (main: the velvet jacket, accent: the eye patch).
VARIANTS = {
    "Ruby Room": dict(VELVET=("#FF9AAA", "#D0204A", "#700A28"), PATCH=("#FFF6A8", "#FFD23F", "#D9861E")),
    "Emerald": dict(VELVET=("#9AFFC0", "#1FA860", "#0A5A32"), PATCH=("#FFD3EC", "#FF7AD0", "#C0307A")),
    "Amethyst": dict(VELVET=("#E0B8FF", "#9A3AE8", "#4E1296"), PATCH=("#C8FFD8", "#2EE06A", "#128A40")),
    "Tuxedo": dict(VELVET=("#FFFFFF", "#E4E0F4", "#A8A0C8"), PATCH=("#FF8FA0", "#FF3D5A", "#C0153A")),
}
