"""Mimi Nocturne: a moody cat idol with lilac fur, golden half-lidded eyes and a headset mic."""
from cast import *

FUR = ("#F4EEFF", "#C2B2F0", "#8672C8")
STRIPE = "#7A62BE"
MUZZLE = "#FFFFFF"
EAR = "#FF9AD2"
GOLD = ("#FFF6A8", "#FFD23F", "#D9861E")
PINK = ("#FF8BD0", "#FF3EA5", "#B3145F")
JACKET = ("#4A2196", "#2E1470", "#1A0842")


def _ear(sc, pts, inner, rot, pivot, fur):
    pts = rot_pts(pts, rot, *pivot)
    inner = rot_pts(inner, rot, *pivot)
    sc.add(Shape(pts, tension=0.8), fur, sil=True)
    sc.add(Shape(inner, tension=0.8), EAR, line=OUTLINE, lw=3.5)


def head(sc, hurt, mouth=None):
    """mouth: None for the smug "w", "open" for a singing mew (rig parts)."""
    fur = skin(sc, "fur", *FUR)
    if hurt:
        sc.push("translate(0 6)")
    # ears: pricked up, or flattened back when hurt
    r1, r2 = (-52, 46) if hurt else (0, 0)
    _ear(sc, [(64, 104), (70, 20, 1), (130, 70)], [(80, 88), (80, 42, 1), (114, 74)], r1, (96, 86), fur)
    _ear(sc, [(150, 70), (200, 16, 1), (214, 100)], [(164, 72), (196, 36, 1), (204, 90)], r2, (184, 80), fur)
    tufts = [(86, 190, 1), (80, 174), (62, 178, 1), (66, 158), (52, 150, 1), (62, 134)]
    if hurt:
        tufts = [(86, 192, 1), (76, 180), (50, 186, 1), (62, 162), (40, 154, 1), (58, 136)]
    face = Shape([(62, 120), (80, 84), (128, 64), (180, 66), (210, 90), (222, 124), (218, 158), (196, 184),
                  (150, 196), (110, 194)] + tufts)
    sc.add(face, fur, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(166, 124, 70, 70))), FUR[2], opacity=0.35, evenodd=True)
    # tabby stripes on the forehead
    for x, w in ((136, 7), (156, 8), (176, 6)):
        sc.add(Shape([(x - w, 66), (x + w, 66), (x + 1, 86, 1)]), STRIPE)
    sc.add(ell(188, 156, 32, 22, -6), MUZZLE)
    sc.add(ell(126, 160, 14, 8), PINK[1], opacity=0.35)
    if hurt:
        # teary eyes, brows knit
        for cx, cy, rx, ry in ((128, 122, 20, 22), (184, 118, 15, 20)):
            eye(sc, cx, cy, rx, ry, GOLD, look=(0.05, 0.1), pupil=0.3, iris_r=0.5)
            sc.add(clip(Poly(ellipse_pts(cx, cy, rx - 3, ry - 3)), halfplane((cx + 40, cy + ry * 0.35), (cx - 40, cy + ry * 0.35))),
                   "#7FF3FF", opacity=0.7)
        sc.stroke(Shape([(110, 96), (130, 94), (144, 86)], closed=False), OUTLINE, width=5)
        sc.stroke(Shape([(172, 84), (184, 90), (198, 92)], closed=False), OUTLINE, width=5)
        sc.add(Shape([(120, 142), (128, 140), (126, 160), (122, 170), (116, 160)]), "#7FF3FF", line=OUTLINE, lw=3)
        sweat(sc, 226, 82, 10, 20)
    else:
        for cx, cy, rx, ry, tilt in ((128, 122, 22, 24, 7), (184, 118, 16, 22, -7)):
            eye(sc, cx, cy, rx, ry, GOLD, look=(0.2, 0.1), lid=(-0.1, tilt), slit=True, iris_r=0.72, lash=1.8)
        sc.stroke(Shape([(106, 110), (98, 104)], closed=False), OUTLINE, width=6)
        sc.stroke(Shape([(198, 104), (206, 96)], closed=False), OUTLINE, width=5)
    # nose and mouth
    sc.add(Shape([(192, 136), (210, 134), (202, 146, 1)], tension=0.6), "#FF7AB8", line=OUTLINE, lw=3.5)
    if hurt:
        m = Shape([(176, 160), (190, 156), (208, 160), (212, 174), (194, 184), (178, 174)])
        sc.add(m, "#6A0E3E", line=OUTLINE)
        sc.add(clip(m, Poly(ellipse_pts(194, 186, 14, 9))), "#FF6F91")
        sc.add(Shape([(182, 161, 1), (190, 160, 1), (186, 170, 1)]), WHITE)
    elif mouth == "open":
        m = Shape([(178, 152), (192, 150), (206, 148), (214, 158), (208, 176), (194, 184), (180, 172)])
        sc.add(m, "#6A0E3E", line=OUTLINE)
        sc.add(clip(m, Poly(ellipse_pts(196, 188, 14, 10))), "#FF6F91")
        sc.add(Shape([(184, 153, 1), (192, 152, 1), (188, 163, 1)]), WHITE)
    else:
        sc.stroke(Shape([(202, 146), (200, 154), (190, 160), (180, 154)], closed=False), OUTLINE, width=4)
        sc.stroke(Shape([(200, 154), (208, 160), (218, 154)], closed=False), OUTLINE, width=4)
        sc.add(Shape([(190, 159, 1), (196, 158, 1), (193, 166, 1)]), WHITE, line=OUTLINE, lw=2)
    # whiskers
    for dy, a in ((-4, -6), (6, 4)):
        sc.stroke(Shape([(218, 148 + dy), (240, 142 + dy + a)], closed=False), OUTLINE, width=3)
    # headset mic and a star clip
    sc.stroke(Shape([(98, 150), (130, 184), (178, 184), (204, 172)], closed=False), OUTLINE, width=7)
    sc.stroke(Shape([(98, 150), (130, 184), (178, 184), (204, 172)], closed=False), "#E8E4FF", width=3)
    sc.add(ell(208, 170, 9, 8), grad3(sc, "pink", *PINK), line=OUTLINE, lw=4)
    sc.add(circ(96, 144, 12), grad3(sc, "pink", *PINK), line=OUTLINE, lw=4)
    clip_pts = star_pts(96, 62, 16, 7) if not hurt else star_pts(82, 82, 14, 6)
    sc.add(Shape(clip_pts), grad3(sc, "gold", *GOLD), line=OUTLINE, lw=3.5)
    gloss(sc, 96, 84, 10, 5, -30, 0.5)
    if hurt:
        sc.pop()


def bust(sc, hurt):
    jacket = sc.lin("jacket", [(0, JACKET[0]), (1, JACKET[2])])
    fur = skin(sc, "fur", *FUR)
    sc.add(Shape([(124, 176, 1), (174, 176, 1), (172, 214, 1), (126, 214, 1)]), fur, sil=True)
    torso = Shape([(18, 262, 1), (24, 228), (52, 202), (112, 192), (190, 192), (226, 204), (244, 230), (248, 262, 1)])
    sc.add(torso, jacket, sil=True)
    collar = Shape([(88, 198), (150, 250, 1), (212, 198), (236, 214), (214, 250), (150, 262, 1), (84, 250), (64, 214)])
    sc.add(collar, WHITE, line=OUTLINE)
    sc.stroke(Shape([(80, 214), (150, 254), (220, 214)], closed=False), PINK[1], width=4)
    bow = grad3(sc, "pink", *PINK)
    sc.add(Shape([(150, 222), (118, 204), (112, 236), (150, 228), (188, 236), (182, 204)], tension=0.8), bow, line=OUTLINE)
    sc.add(Shape([(144, 228, 1), (134, 262, 1), (150, 256, 1), (166, 262, 1), (156, 228, 1)]), bow, line=OUTLINE, lw=4)
    sc.add(circ(150, 224, 9), PINK[0], line=OUTLINE, lw=4)


def body(sc):
    jacket = sc.lin("jacket", [(0, JACKET[0]), (1, JACKET[2])])
    fur = skin(sc, "fur", *FUR)
    bow = grad3(sc, "pink", *PINK)
    # tail curling up behind
    tail = Shape([(210, 600), (120, 600), (84, 520), (104, 430), (140, 420), (128, 500), (150, 560), (214, 566)], closed=True)
    sc.add(tail, fur, sil=True)
    sc.add(clip(tail, halfplane((0, 470), (300, 450))), STRIPE)
    # legs in boots
    for x in (242, 322):
        sc.add(Shape([(x, 640, 1), (x + 40, 640, 1), (x + 38, 760, 1), (x + 2, 760, 1)]), fur, sil=True)
        sc.add(Shape([(x - 10, 740), (x + 50, 736), (x + 86, 810), (x + 88, 862, 1), (x - 12, 862, 1)]), WHITE, sil=True)
        sc.add(Shape([(x - 12, 842, 1), (x + 88, 842, 1), (x + 88, 862, 1), (x - 12, 862, 1)]), PINK[1], line=OUTLINE)
        sc.add(Shape(star_pts(x + 30, 790, 14, 6)), GOLD[1], line=OUTLINE, lw=3)
    # pleated skirt
    skirt = Shape([(214, 560, 1), (394, 560, 1), (440, 668, 1), (170, 668, 1)])
    sc.add(skirt, bow, sil=True)
    for x in (230, 272, 314, 356, 398):
        sc.stroke(Shape([(x + (x - 305) * 0.05, 570), (x + (x - 305) * 0.28, 664)], closed=False), PINK[2], width=5)
    sc.add(Shape([(170, 650, 1), (440, 650, 1), (440, 668, 1), (170, 668, 1)]), WHITE, line=OUTLINE)
    # jacket with the sailor collar and bow
    torso = Shape([(206, 400), (236, 354), (370, 354), (400, 400), (396, 576, 1), (210, 576, 1)])
    sc.add(torso, jacket, sil=True)
    sc.add(Shape([(236, 356), (304, 440, 1), (372, 356), (396, 380), (372, 440), (304, 470, 1), (232, 440), (212, 380)]),
           WHITE, line=OUTLINE)
    sc.add(Shape([(304, 420), (266, 398), (258, 440), (304, 430), (350, 440), (342, 398)], tension=0.8), bow, line=OUTLINE)
    sc.add(circ(304, 424, 12), PINK[0], line=OUTLINE, lw=5)
    # back arm on the hip, front paw up in a wave
    sc.add(Shape([(212, 404), (170, 470), (190, 540), (222, 520), (210, 470), (232, 430)]), jacket, sil=True)
    sc.add(circ(204, 540, 24), fur, sil=True)
    sc.add(Shape([(388, 404), (440, 430), (470, 350), (440, 340), (420, 400)]), jacket, sil=True)
    paw = Shape([(436, 336), (440, 296), (456, 284), (472, 296), (488, 290), (500, 306), (494, 340), (464, 352)])
    sc.add(paw, fur, sil=True)
    for x, y in ((454, 312), (474, 306), (488, 318)):
        sc.add(ell(x, y, 5, 6), EAR)
    sc.add(ell(470, 330, 10, 8), EAR)
    sc.push("translate(72 12) scale(1.74)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots (main: the fur, accent: bow, skirt and headset).
VARIANTS = {
    "Midnight": dict(FUR=("#A89EE0", "#5A509A", "#2E2660"), STRIPE="#2A2256", PINK=("#B8F6FF", "#3FDDFF", "#0A86C2")),
    "Calico": dict(FUR=("#FFF6E8", "#FFC890", "#D88A4A"), STRIPE="#B8602A", PINK=("#C8FFD8", "#2EE06A", "#128A40")),
    "Snow": dict(FUR=("#FFFFFF", "#EDEAFB", "#B4ACD8"), STRIPE="#B4ACD8", PINK=("#E6C8FF", "#B44CFF", "#6A17C2")),
    "Sakura": dict(FUR=("#FFF0F8", "#FFB8DC", "#D873A8"), STRIPE="#C45A92", PINK=("#FFF6A8", "#FFD23F", "#D9861E")),
}
