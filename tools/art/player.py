"""The player, a young singer: a backwards cyan cap over spiky hair, a microphone and a wide grin.
Draws the health bar portrait pair into assets/art/player/ (icon.svg, icon_die.svg).
Usage: player.py

The figure is drawn facing right in the bosses' framing, then mirrored: the player sits on the right of
the bar and looks left at the opponent."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "player")
PORTRAIT = 256

SKIN = ("#FFE6D2", "#FBC4A4", "#E0927E")
HAIR = ("#E0A060", "#9A5A2A", "#4E2A14")
CAP = ("#B8F6FF", "#3FDDFF", "#0A86C2")
BRIM = ("#74DEFF", "#2A8CFF", "#1648B0")
JACKET = ("#FF8FA0", "#FF3D5A", "#C0153A")
IRIS = ("#FFE3A0", "#D08A2A", "#7A4410")
MIC = ("#FFFFFF", "#C9C2DA", "#6E6690")
YELLOW = "#FFD23F"


def _cap(sc, hurt):
    # knocked back and askew when he is losing
    sc.push("rotate(-12 150 70) translate(-4 -4)" if hurt else "rotate(0)")
    brim = Shape([(96, 80), (56, 80), (24, 94), (22, 110, 1), (70, 108), (104, 104)])
    sc.add(brim, grad3(sc, "brim", *BRIM), sil=True)
    sc.stroke(Shape([(30, 104), (64, 100), (98, 98)], closed=False), BRIM[2], width=4)
    dome = Shape([(76, 108), (78, 66), (106, 32), (156, 20), (204, 34), (228, 70), (230, 100, 1), (182, 90),
                  (128, 92)])
    sc.add(dome, sc.lin("cap", [(0, CAP[0]), (0.45, CAP[1]), (1, CAP[2])]), sil=True)
    sc.add(minus(dome, Poly(ellipse_pts(150, 50, 84, 54))), CAP[2], opacity=0.55, evenodd=True)
    # seams to the button, and the snap strap's opening over the forehead with the fringe poking through
    sc.stroke(Shape([(156, 22), (150, 60), (134, 92)], closed=False), CAP[2], width=4)
    sc.stroke(Shape([(156, 22), (190, 56), (206, 92)], closed=False), CAP[2], width=4)
    sc.add(ell(156, 20, 9, 5), BRIM[1], line=OUTLINE, lw=4)
    opening = Shape([(190, 94, 1), (196, 72), (212, 64), (224, 74), (228, 96, 1)])
    sc.add(opening, OUTLINE)
    hair = sc.lin("hair", [(0, HAIR[0]), (0.5, HAIR[1]), (1, HAIR[2])])
    sc.add(Shape([(194, 96, 1), (198, 70, 1), (206, 84, 1), (214, 58, 1), (218, 82, 1), (226, 66, 1),
                  (226, 96, 1)]), hair, line=OUTLINE, lw=4)
    sc.stroke(Shape([(186, 96), (230, 98)], closed=False), BRIM[1], width=6)
    sc.add(Shape(star_pts(112, 60, 14, 6.5, 5, -100)), YELLOW, line=OUTLINE, lw=4)
    gloss(sc, 120, 34, 18, 6, -24, 0.7)
    sc.add(circ(146, 28, 3.5), WHITE, opacity=0.8)
    sc.pop()


def head(sc, hurt):
    sk = skin(sc, "skin", *SKIN)
    hair = sc.lin("hair", [(0, HAIR[0]), (0.5, HAIR[1]), (1, HAIR[2])])
    # spikes behind the ear and over the brow, under the cap
    back = Shape([(96, 96, 1), (60, 104, 1), (84, 116, 1), (56, 130, 1), (84, 138, 1), (64, 158, 1),
                  (100, 154, 1), (104, 110, 1)])
    sc.add(back, hair, sil=True)
    sc.add(ell(100, 142, 13, 17, -10), sk, sil=True)
    sc.stroke(Shape([(104, 134), (98, 142), (104, 150)], closed=False), SKIN[2], width=4)
    face = Shape([(96, 104), (136, 90), (196, 92), (222, 116), (224, 150), (208, 180), (174, 196), (134, 194),
                  (108, 178), (96, 146)])
    sc.add(face, sk, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(166, 136, 66, 64))), SKIN[2], opacity=0.25, evenodd=True)
    fringe = Shape([(120, 94, 1), (150, 90, 1), (176, 90, 1), (200, 92, 1), (244, 100, 1), (212, 110, 1),
                    (224, 128, 1), (192, 116, 1), (176, 126, 1), (164, 110, 1), (146, 120, 1), (138, 104, 1)])
    sc.add(fringe, hair, line=OUTLINE)
    sc.add(ell(136, 164, 12, 7), "#FF5A8A", opacity=0.35)
    sc.add(ell(216, 160, 6, 6), "#FF5A8A", opacity=0.3)
    # nose
    sc.stroke(Shape([(212, 140), (220, 150), (210, 154)], closed=False), SKIN[2], width=4.5)
    if hurt:
        squint(sc, 152, 138, 12, facing=1, width=8)
        squint(sc, 198, 136, 10, facing=-1, width=7)
        sc.stroke(Shape([(134, 118), (150, 112), (166, 116)], closed=False), HAIR[2], width=7)
        sc.stroke(Shape([(186, 116), (198, 110), (210, 112)], closed=False), HAIR[2], width=6)
        # gritted teeth, pulled to one side
        mouth = Shape([(150, 166, 1), (202, 160, 1), (206, 172), (198, 182, 1), (156, 184, 1), (148, 176)])
        sc.add(mouth, WHITE, line=OUTLINE, lw=5)
        sc.stroke(Shape([(150, 174), (204, 170)], closed=False), OUTLINE, width=3.5)
        for x in (164, 178, 192):
            sc.stroke(Shape([(x, 164), (x, 182)], closed=False), OUTLINE, width=3)
        sweat(sc, 238, 122, 10, 20)
        sweat(sc, 84, 86, 8, -20)
    else:
        for cx, cy, rx, ry, t in ((152, 140, 16, 19, 6), (198, 136, 13, 17, -6)):
            eye(sc, cx, cy, rx, ry, IRIS, look=(0.28, 0.05), lid=(-0.78, t), low=(0.62, -t), iris_r=0.64, pupil=0.42, lash=1.8)
        # determined brows, low at the nose
        sc.stroke(Shape([(134, 112), (150, 104), (168, 110)], closed=False), HAIR[2], width=7)
        sc.stroke(Shape([(184, 108), (198, 102), (212, 106)], closed=False), HAIR[2], width=6)
        # a wide, lopsided grin with a row of teeth
        mouth = Shape([(146, 160, 1), (176, 164), (210, 154, 1), (204, 176), (182, 190), (160, 184)])
        sc.add(mouth, "#7A1230", line=OUTLINE, lw=5)
        sc.add(clip(Poly(ellipse_pts(184, 194, 20, 10)), mouth), "#FF7A9A")
        sc.add(clip(mouth, halfplane((230, 171), (120, 171))), WHITE)
        sc.stroke(Shape([(146, 160, 1), (176, 164), (210, 154, 1)], closed=False), OUTLINE, width=5)
        sc.stroke(Shape([(142, 156), (148, 162)], closed=False), OUTLINE, width=4.5)
    _cap(sc, hurt)


def bust(sc, hurt):
    sk = skin(sc, "skin", *SKIN)
    jacket = grad3(sc, "jacket", *JACKET)
    sc.add(Shape([(138, 178, 1), (180, 178, 1), (178, 208, 1), (140, 208, 1)]), sk, sil=True)
    torso = Shape([(14, 262, 1), (18, 230), (46, 202), (108, 190), (200, 190), (230, 202), (248, 230), (252, 262, 1)])
    sc.add(torso, jacket, sil=True)
    # white tee in the open jacket, with a yellow note on it
    sc.add(Shape([(122, 194), (158, 212), (196, 194), (186, 262, 1), (132, 262, 1)]), WHITE, line=OUTLINE)
    sc.add(Shape([(116, 192), (136, 262, 1), (112, 262, 1), (98, 200)]), JACKET[2], line=OUTLINE, lw=4)
    sc.add(Shape([(202, 192), (222, 200), (206, 262, 1), (182, 262, 1)]), JACKET[2], line=OUTLINE, lw=4)
    sc.add(ell(152, 244, 9, 7, -20), YELLOW, line=OUTLINE, lw=3.5)
    sc.stroke(Shape([(160, 242), (162, 218), (172, 224)], closed=False), OUTLINE, width=4)
    gloss(sc, 44, 224, 12, 5, -30, 0.45)


def front(sc, hurt):
    """The microphone in his fist, held up to sing (lowered when he is losing)."""
    sc.push("rotate(18 206 244) translate(0 14)" if hurt else "rotate(0)")
    g = sc.lin("mic", [(0, "#5A5280"), (0.5, "#3A3352"), (1, "#1E1A30")], 0, 0, 1, 0)
    sc.add(Shape([(204, 214, 1), (220, 212, 1), (214, 262, 1), (196, 262, 1)]), g, sil=True)
    sc.add(Shape([(200, 206, 1), (224, 204, 1), (222, 216, 1), (202, 218, 1)]), CAP[1], line=OUTLINE, lw=4)
    head_ = circ(212, 190, 19)
    sc.add(head_, sc.rad("micHead", [(0, MIC[0]), (0.6, MIC[1]), (1, MIC[2])], 0.38, 0.32, 0.72), sil=True)
    for y in (182, 190, 198):
        sc.stroke(Shape([(198, y), (226, y - 2)], closed=False), MIC[2], width=2.5, opacity=0.8)
    gloss(sc, 204, 180, 6, 4, -30, 0.9)
    # fist around the handle
    sc.add(Shape([(190, 226), (206, 218), (224, 220), (230, 236), (222, 252), (198, 254), (188, 242)]), sk(sc),
           sil=True)
    for y in (230, 240):
        sc.stroke(Shape([(206, y), (226, y)], closed=False), SKIN[2], width=3.5)
    sc.pop()


def sk(sc):
    return skin(sc, "skin", *SKIN)


def portrait(hurt, path):
    sc = Scene(PORTRAIT, PORTRAIT, outer=9, inner=5, shadow=(0, 6))
    sc.push(f"translate({PORTRAIT} 0) scale(-1 1)")
    bust(sc, hurt)
    head(sc, hurt)
    front(sc, hurt)
    sc.pop()
    sc.save(path)


def make(out=OUT):
    os.makedirs(out, exist_ok=True)
    portrait(False, os.path.join(out, "icon.svg"))
    portrait(True, os.path.join(out, "icon_die.svg"))


if __name__ == "__main__":
    make()
