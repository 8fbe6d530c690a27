"""DJ Volt: a robot DJ with a screen for a face, a bolt antenna and big pink headphones."""
from cast import *

SHELL = ("#C8FAFF", "#3FDDFF", "#1A8CF0", "#0E4FA8")
PHONES = ("#FF8BD0", "#FF3EA5", "#B3145F")
BOLT = ("#FFF27A", "#FFD23F", "#F29A1F")
SCREEN = ("#26105C", "#120836", "#07031C")
LED = "#7FF3FF"
LED_CORE = "#E0FBFF"
BOLT_PTS = [(198, -12, 1), (164, 24, 1), (180, 26, 1), (164, 54, 1), (206, 14, 1), (188, 12, 1)]


def _shell(sc):
    return sc.lin("shell", [(0, SHELL[0]), (0.35, SHELL[1]), (1, SHELL[2])])


def head(sc, hurt, mouth=None):
    """mouth: None for the smirk, "open" for a singing LED mouth (rig parts)."""
    sc.push("translate(0 10)")
    tilt = "rotate(-7 128 170)" if hurt else None
    if tilt:
        sc.push(tilt)
    shell = _shell(sc)
    # headphone band behind the head
    band = Shape([(60, 100), (62, 50), (112, 30), (180, 34), (210, 60)], closed=False)
    sc.stroke(band, OUTLINE, width=22, sil=True)
    sc.stroke(band, PHONES[2], width=12)
    sc.stroke(band, PHONES[0], width=4, opacity=0.8)
    # side of the box head (we see the left side: the face turns right)
    side = Shape([(50, 70), (70, 50, 1), (96, 50, 1), (96, 156, 1), (70, 156, 1), (48, 136)])
    sc.add(side, sc.lin("shellside", [(0, SHELL[2]), (1, SHELL[3])]), sil=True)
    front = Shape([(78, 50), (200, 46), (216, 62), (216, 142), (202, 160), (84, 160), (70, 146), (70, 64)])
    sc.add(front, shell, sil=True)
    # cel shade along the bottom and gloss along the top
    sc.add(clip(front, halfplane((300, 138), (0, 144))), SHELL[2], opacity=0.5)
    sc.add(Shape([(92, 58), (196, 55), (204, 62), (96, 66)]), WHITE, opacity=0.45)
    # the screen
    scr = Shape([(94, 72), (194, 70), (202, 80), (202, 132), (192, 142), (96, 144), (86, 134), (86, 82)])
    sc.add(scr, sc.lin("screen", [(0, SCREEN[0]), (1, SCREEN[2])]), line=OUTLINE, lw=5)
    sc.add(Shape([(100, 78), (188, 76), (168, 86), (104, 90)]), WHITE, opacity=0.1)
    # antenna and its bolt, leaning forward
    if hurt:
        stem = Shape([(166, 54), (168, 38), (156, 26)], closed=False)
        bolt = rot_pts(BOLT_PTS, -75, 176, 24)
        bolt = [(x - 26, y + 4, c) for x, y, c in bolt]
    else:
        stem = Shape([(166, 54), (172, 38)], closed=False)
        bolt = BOLT_PTS
    sc.stroke(stem, OUTLINE, width=12, sil=True)
    sc.stroke(stem, "#C9C2DA", width=5)
    sc.add(Shape(bolt), grad3(sc, "bolt", *BOLT), sil=True)
    if not hurt:
        gloss(sc, 186, 6, 3, 7, 40, 0.7)
    if hurt:
        # > < eyes in warning pink, a wobbly mouth and a crack
        for cx, f, r in ((122, 1, 13), (170, -1, 12)):
            squint(sc, cx, 100, r, f, width=9, color="#FF3EA5")
            squint(sc, cx, 100, r, f, width=4, color="#FFE3F3")
        wob = Shape([(118, 126), (128, 120), (138, 126), (148, 120), (158, 126), (168, 120)], closed=False)
        sc.stroke(wob, "#FF3EA5", width=8)
        sc.stroke(wob, "#FFE3F3", width=3)
        sc.stroke(Shape([(186, 72, 1), (176, 92, 1), (188, 102, 1), (180, 118, 1)], closed=False), WHITE,
                  width=3, opacity=0.8)
        sweat(sc, 214, 48, 10, 15)
        sc.stroke(Shape([(226, 80, 1), (236, 74, 1)], closed=False), BOLT[1], width=5)
        sc.stroke(Shape([(228, 96, 1), (242, 96, 1)], closed=False), BOLT[1], width=5)
    else:
        # LED eyes: a confident, lidded look
        for cx, cy, rx, ry in ((126, 104, 16, 20), (170, 103, 13, 18)):
            sc.add(ell(cx, cy, rx + 6, ry + 6), LED, opacity=0.1)
            e = clip(Poly(ellipse_pts(cx, cy, rx, ry)), halfplane((cx + 30, cy - 6 - 3), (cx - 30, cy - 6 + 6)))
            sc.add(e, LED)
            sc.add(clip(Poly(ellipse_pts(cx - 2, cy + 2, rx * 0.55, ry * 0.5)), halfplane((cx + 30, cy - 9), (cx - 30, cy))), LED_CORE)
        # smirk and cheek LEDs
        if mouth == "open":
            _open_mouth(sc)
        else:
            smile = Shape([(116, 124), (142, 132), (170, 124), (180, 116)], closed=False)
            sc.stroke(smile, LED, width=12, opacity=0.2)
            sc.stroke(smile, LED, width=7)
            sc.stroke(smile, LED_CORE, width=2.5)
        for x, y in ((100, 122), (108, 122), (186, 120), (194, 120)):
            sc.add(circ(x, y, 3), PHONES[1])
    # headphone cups
    cup = ell(58, 108, 30, 36)
    sc.add(cup, grad3(sc, "phones", *PHONES), sil=True)
    sc.add(ell(60, 108, 17, 22), PHONES[2], line=OUTLINE, lw=4)
    sc.add(Shape(star_pts(60, 108, 11, 5)), BOLT[1])
    gloss(sc, 46, 90, 7, 12, 20, 0.6)
    sc.add(Shape([(204, 58), (218, 52), (226, 58), (222, 80), (208, 84)]), grad3(sc, "phones", *PHONES), sil=True)
    if tilt:
        sc.pop()
    sc.pop()


def _open_mouth(sc):
    m = Shape([(116, 118), (146, 120), (178, 112), (174, 130), (150, 142), (126, 136)])
    sc.add(m, LED, opacity=0.2, line=LED, lw=12)
    sc.add(m, SCREEN[2], line=LED, lw=6)
    for x, h in ((134, 8), (146, 13), (158, 10), (168, 6)):
        sc.stroke(Shape([(x, 132 - h * 0.4, 1), (x, 132 - h * 1.4, 1)], closed=False), LED_CORE, width=4)


def bust(sc, hurt):
    shell = _shell(sc)
    # neck
    sc.add(Shape([(112, 150, 1), (156, 150, 1), (154, 196, 1), (114, 196, 1)]), "#6B6490", sil=True)
    sc.stroke(Shape([(114, 170), (154, 170)], closed=False), OUTLINE, width=4)
    # shoulders and chest, cut by the frame
    torso = Shape([(20, 262, 1), (22, 226), (46, 196), (96, 184), (170, 184), (214, 196), (240, 226), (244, 262, 1)])
    sc.add(torso, sc.lin("jacket", [(0, "#5A2AA8"), (1, "#2E1470")]), sil=True)
    # collar and shoulder pads of the shell
    for pad in (Shape([(20, 240), (30, 206), (62, 190), (86, 200), (76, 232), (44, 250)]),
                Shape([(246, 240), (236, 206), (204, 190), (180, 200), (190, 232), (222, 250)])):
        sc.add(pad, shell, line=OUTLINE)
    sc.add(Shape([(96, 186), (130, 216, 1), (168, 186), (150, 182), (130, 198, 1), (114, 182)]), PHONES[1], line=OUTLINE)
    sc.add(circ(156, 238, 20), SCREEN[1], line=OUTLINE)
    sc.add(circ(156, 238, 11), SHELL[2], line=LED, lw=3)
    sc.add(circ(156, 238, 4), LED_CORE)
    gloss(sc, 40, 210, 9, 5, -30, 0.6)


def body(sc):
    shell = _shell(sc)
    jacket = sc.lin("jacket", [(0, "#5A2AA8"), (1, "#2E1470")])
    joint = "#6B6490"
    # legs and chunky boots
    for x in (232, 320):
        sc.add(Shape([(x + 6, 600, 1), (x + 50, 600, 1), (x + 48, 790, 1), (x + 8, 790, 1)]), joint, sil=True)
        sc.stroke(Shape([(x + 8, 700), (x + 48, 700)], closed=False), OUTLINE, width=5)
        sc.add(Shape([(x - 8, 786), (x + 52, 774), (x + 92, 800), (x + 96, 862, 1), (x - 12, 862, 1)]), shell, sil=True)
        sc.add(Shape([(x - 12, 836, 1), (x + 96, 836, 1), (x + 96, 862, 1), (x - 12, 862, 1)]), PHONES[1], line=OUTLINE)
        gloss(sc, x + 14, 796, 12, 6, -10, 0.6)
    sc.add(Shape([(270, 300, 1), (336, 300, 1), (334, 366, 1), (272, 366, 1)]), joint, sil=True)
    # hips and torso
    sc.add(Shape([(214, 556), (392, 556), (388, 630), (218, 630)]), "#3A3352", sil=True)
    torso = Shape([(186, 400), (226, 352), (380, 352), (420, 400), (404, 596, 1), (200, 596, 1)])
    sc.add(torso, jacket, sil=True)
    sc.add(clip(torso, halfplane((0, 560), (600, 560))), "#1E0A4C", opacity=0.6)
    sc.add(Shape([(258, 354), (306, 420, 1), (354, 354), (332, 350), (306, 386, 1), (280, 350)]), PHONES[1], line=OUTLINE)
    sc.add(circ(336, 476, 44), SCREEN[1], line=OUTLINE)
    sc.add(circ(336, 476, 27), SHELL[2], line=LED, lw=5)
    sc.add(circ(336, 476, 9), LED_CORE)
    sc.add(Shape([(198, 576, 1), (406, 576, 1), (406, 598, 1), (198, 598, 1)]), BOLT[1], line=OUTLINE)
    # back arm hanging, front arm raised with a finger pointing up: "drop the beat"
    sc.add(Shape([(196, 404), (150, 470), (140, 560), (176, 570), (200, 480)]), shell, sil=True)
    sc.add(circ(156, 588, 30), "#E8E4FF", sil=True)
    sc.add(Shape([(394, 400), (440, 446), (476, 380), (452, 364), (430, 400)]), shell, sil=True)
    sc.add(ell(470, 348, 30, 32), "#E8E4FF", sil=True)
    sc.add(Shape([(468, 326), (478, 266), (494, 266), (490, 330)]), "#E8E4FF", sil=True)
    for x, y in ((426, 368), (500, 310)):
        sc.add(Shape([(x, y - 14, 1), (x + 6, y - 4, 1), (x + 16, y, 1), (x + 6, y + 4, 1), (x, y + 14, 1),
                      (x - 6, y + 4, 1), (x - 16, y, 1), (x - 6, y - 4, 1)]), BOLT[0])
    # shoulder pads over the arms
    for pad in (Shape([(172, 440), (180, 390), (220, 364), (248, 380), (230, 430), (200, 452)]),
                Shape([(430, 440), (424, 390), (386, 364), (360, 380), (376, 430), (404, 452)])):
        sc.add(pad, shell, line=OUTLINE)
    gloss(sc, 196, 398, 12, 6, -40, 0.6)
    sc.push("translate(72 4) scale(1.78)")
    head(sc, False)
    sc.pop()

# Recolours for the extra boss slots: name -> colour constants to swap (main: the shell, accent: the headphones).
VARIANTS = {
    "Ultraviolet": dict(SHELL=("#EAD2FF", "#C66BFF", "#8A2BE0", "#4E1296"), PHONES=("#D6FF9A", "#7BE03A", "#3A8A1A")),
    "Solar": dict(SHELL=("#FFF8C2", "#FFD23F", "#F29A1F", "#B0560A"), PHONES=("#B8F6FF", "#3FDDFF", "#0A86C2")),
    "Chrome": dict(SHELL=("#FFFFFF", "#D8D2EA", "#9A92B8", "#5E5680"), PHONES=("#FF8FA0", "#FF3D5A", "#C0153A")),
    "Glitch": dict(SHELL=("#D4FFE4", "#2EE06A", "#139A47", "#0A5E2A"), PHONES=("#E6C8FF", "#B44CFF", "#6A17C2")),
}
