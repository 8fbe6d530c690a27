"""The two stage characters as cut-out rigs: the player ("boy", microphone in hand) and the girl who sits
on a speaker behind the singers and cheers. Writes the SVG parts, the rig JSON (bones, slots, skins,
animations) and one full-figure shop picture per skin into assets/rigs/boy/ and assets/rigs/girl/.
Usage: characters.py [--preview OUTDIR]   (--preview also writes pose sheets as SVG for review)

Parts are drawn at 200 px per rig unit (a rig unit is a world unit; the stage shows 10 units of height,
so a part is drawn near the size it reaches on a 1920 px tall screen). Every limb part hangs straight
down from its joint in the setup pose; bone rotation 0 means "pointing down", 90 "pointing right"."""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast import Scene, Shape, Poly, ell, circ, clip, halfplane, minus, ellipse_pts, eye, squint, gloss  # noqa: E402
from cast import grad3, skin, sweat, star_pts, OUTLINE, WHITE  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
PX = 200.0

OUTER, INNER, DROP = 9, 5, (0, 5)

# Shared palette.

SKIN = ("#FFE6D2", "#FBC4A4", "#E0927E")
BLUSH = "#FF5A8A"
YELLOW = ("#FFF27A", "#FFD23F", "#F29A1F")
MIC = ("#FFFFFF", "#C9C2DA", "#6E6690")
MIC_BODY = ("#5A5280", "#3A3352", "#1E1A30")
MOUTH_IN = "#7A1230"
TONGUE = "#FF7A9A"


class Parts:
    """The SVG parts of one rig; each knows its size and joint in pixels, so the rig can place it."""

    def __init__(self, rig):
        self.rig = rig
        self.dir = os.path.join(ASSETS, "rigs", rig)
        self.info = {}     # file stem -> (w, h, pivot x, pivot y)
        self.text = {}     # file stem -> svg text (for composing pictures)
        os.makedirs(self.dir, exist_ok=True)

    def make(self, stem, w, h, pivot, draw, *args, outer=OUTER, inner=INNER, drop=DROP):
        sc = Scene(w, h, outer=outer, inner=inner, shadow=drop)
        draw(sc, *args)
        path = os.path.join(self.dir, stem + ".svg")
        sc.save(path)
        with open(path) as f:
            self.text[stem] = f.read()
        self.info[stem] = (w, h, pivot[0], pivot[1])
        return stem

    def attachment(self, stem):
        w, h, px, py = self.info[stem]
        return {"image": f"rigs/{self.rig}/{stem}.svg", "width": round(w / PX, 4), "height": round(h / PX, 4),
                "pivotX": round(px / w, 4), "pivotY": round(1 - py / h, 4)}


def capsule(x0, y0, x1, y1, r0, r1=None):
    """A limb: round ends of radius r0 at (x0, y0) and r1 at (x1, y1)."""
    r1 = r0 if r1 is None else r1
    a = math.atan2(y1 - y0, x1 - x0)
    pts = []
    for i in range(13):
        t = a + math.pi / 2 + math.pi * i / 12
        pts.append((x0 + r0 * math.cos(t), y0 + r0 * math.sin(t)))
    for i in range(13):
        t = a - math.pi / 2 + math.pi * i / 12
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    return Poly(pts)


def g3(sc, name, c):
    return sc.lin(name, [(0, c[0]), (0.5, c[1]), (1, c[2])])


def g3h(sc, name, c):
    return sc.lin(name, [(0, c[0]), (0.55, c[1]), (1, c[2])], 0, 0, 1, 0)


# The boy.
# The head is the portrait's (tools/art/player.py) drawn at 1.2x and mirrored: he faces -x, towards
# the opponent. Head parts share one 310x300 canvas so eyes, mouth and cap overlay it exactly.

BOY_HAIR = ("#E0A060", "#9A5A2A", "#4E2A14")
BOY_IRIS = ("#FFE3A0", "#D08A2A", "#7A4410")
HEAD_W, HEAD_H, HEAD_S = 310, 300, 1.2
HEAD_TF = f"translate({256 * HEAD_S:g} 0) scale({-HEAD_S:g} {HEAD_S:g})"
HEAD_PIVOT = (256 * HEAD_S - 158 * HEAD_S, 190 * HEAD_S)

BOY_SKINS = {
    "default": dict(cap=("#B8F6FF", "#3FDDFF", "#0A86C2"), brim=("#74DEFF", "#2A8CFF", "#1648B0"),
                    jacket=("#FF8FA0", "#FF3D5A", "#C0153A"), trim=("#FFF27A", "#FFD23F", "#F29A1F"),
                    tee=("#FFFFFF", "#EDE6FF"), note=YELLOW[1], pants=("#7A9CFF", "#4A5FD0", "#26328A"),
                    shoe=("#FFFFFF", "#E6E0F5", "#A89CC8"), shoe_acc=("#FF8FA0", "#FF3D5A", "#C0153A"),
                    badge="star", badge_col=YELLOW[1], mic_tint=None),
    "neon": dict(cap=("#FFB8E6", "#FF3EA5", "#B3145F"), brim=("#D89AFF", "#B44CFF", "#6A17C2"),
                 jacket=("#B8F8FF", "#19CFF5", "#0A86C2"), trim=("#FFE3F3", "#FF7AD0", "#FF3EA5"),
                 tee=("#2A2244", "#1E1A30"), note="#FF7AD0", pants=("#4A4470", "#2E2A4A", "#17142A"),
                 shoe=("#FFB8E6", "#FF3EA5", "#B3145F"), shoe_acc=("#B8F6FF", "#3FDDFF", "#0A86C2"),
                 badge="bolt", badge_col="#7FF3FF", mic_tint="FFB0E8"),
    "astro": dict(cap=("#FFFFFF", "#E4E0F2", "#9A92B8"), brim=("#FFB27A", "#FF7A3D", "#C74A1A"),
                  jacket=("#FFFFFF", "#DCD6EE", "#9A92B8"), trim=("#FFB27A", "#FF7A3D", "#C74A1A"),
                  tee=("#3A3352", "#26105C"), note="#FF7A3D", pants=("#B8B0D4", "#8A82AC", "#5E5680"),
                  shoe=("#FFB27A", "#FF7A3D", "#C74A1A"), shoe_acc=("#FFFFFF", "#E4E0F2", "#9A92B8"),
                  badge="planet", badge_col="#FF7A3D", mic_tint=None),
    "royal": dict(cap=("#FFF8C2", "#FFD23F", "#F29A1F"), brim=("#E6C8FF", "#B44CFF", "#6A17C2"),
                  jacket=("#C66BFF", "#8A2BE0", "#4E1296"), trim=("#FFF8C2", "#FFD23F", "#F29A1F"),
                  tee=("#FFF4C2", "#FFE38A"), note="#B44CFF", pants=("#5A2AA8", "#3C1A80", "#22104E"),
                  shoe=("#FFF8C2", "#FFD23F", "#F29A1F"), shoe_acc=("#C66BFF", "#8A2BE0", "#4E1296"),
                  badge="crown", badge_col="#FF3EA5", mic_tint="FFD870"),
}


def badge(sc, kind, x, y, r, col, lw=4):
    if kind == "star":
        sc.add(Shape(star_pts(x, y, r, r * 0.46, 5, -100)), col, line=OUTLINE, lw=lw)
    elif kind == "bolt":
        sc.add(Shape([(x + r * 0.2, y - r, 1), (x - r * 0.6, y + r * 0.15, 1), (x - r * 0.05, y + r * 0.1, 1),
                      (x - r * 0.25, y + r, 1), (x + r * 0.65, y - r * 0.2, 1), (x + r * 0.1, y - r * 0.15, 1)]),
               col, line=OUTLINE, lw=lw)
    elif kind == "planet":
        sc.add(circ(x, y, r * 0.7), col, line=OUTLINE, lw=lw)
        sc.stroke(Shape([(x - r * 1.2, y + r * 0.35), (x, y + r * 0.1), (x + r * 1.2, y - r * 0.45)], closed=False),
                  OUTLINE, width=lw * 2.2)
        sc.stroke(Shape([(x - r * 1.2, y + r * 0.35), (x, y + r * 0.1), (x + r * 1.2, y - r * 0.45)], closed=False),
                  "#FFD23F", width=lw * 0.9)
    elif kind == "crown":
        sc.add(Shape([(x - r, y + r * 0.6, 1), (x - r * 1.05, y - r * 0.6, 1), (x - r * 0.45, y, 1), (x, y - r, 1),
                      (x + r * 0.45, y, 1), (x + r * 1.05, y - r * 0.6, 1), (x + r, y + r * 0.6, 1)]),
               "#FFD23F", line=OUTLINE, lw=lw)
        sc.add(circ(x, y + r * 0.15, r * 0.2), col)


def boy_head(sc):
    sc.push(HEAD_TF)
    sk = skin(sc, "skin", *SKIN)
    hair = sc.lin("hair", [(0, BOY_HAIR[0]), (0.5, BOY_HAIR[1]), (1, BOY_HAIR[2])])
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
    sc.add(ell(136, 164, 12, 7), BLUSH, opacity=0.35)
    sc.add(ell(216, 160, 6, 6), BLUSH, opacity=0.3)
    sc.stroke(Shape([(212, 140), (220, 150), (210, 154)], closed=False), SKIN[2], width=4.5)
    sc.pop()


def boy_brows(sc, kind):
    col = BOY_HAIR[2]
    if kind == "worried":
        sc.stroke(Shape([(134, 110), (150, 106), (166, 114)], closed=False), col, width=7)
        sc.stroke(Shape([(186, 112), (198, 104), (212, 104)], closed=False), col, width=6)
    elif kind == "up":
        sc.stroke(Shape([(134, 104), (150, 96), (168, 100)], closed=False), col, width=7)
        sc.stroke(Shape([(184, 98), (198, 92), (212, 96)], closed=False), col, width=6)
    else:
        sc.stroke(Shape([(134, 112), (150, 104), (168, 110)], closed=False), col, width=7)
        sc.stroke(Shape([(184, 108), (198, 102), (212, 106)], closed=False), col, width=6)


def boy_eyes(sc, kind):
    sc.push(HEAD_TF)
    if kind in ("open", "up", "down"):
        look = {"open": (0.28, 0.05), "up": (0.2, -0.32), "down": (0.25, 0.3)}[kind]
        for cx, cy, rx, ry, t in ((152, 140, 16, 19, 6), (198, 136, 13, 17, -6)):
            eye(sc, cx, cy, rx, ry, BOY_IRIS, look=look, lid=(-0.78, t), low=(0.62, -t), iris_r=0.64,
                pupil=0.42, lash=1.8)
        boy_brows(sc, "up" if kind == "up" else "determined")
    elif kind == "blink":
        for cx, cy, r in ((152, 142, 15), (198, 138, 12)):
            sc.stroke(Shape([(cx - r, cy - 2), (cx, cy + 5), (cx + r, cy - 2)], closed=False), OUTLINE, width=7)
        boy_brows(sc, "determined")
    elif kind == "happy":
        for cx, cy, r in ((152, 144, 15), (198, 140, 12)):
            sc.stroke(Shape([(cx - r, cy + 4), (cx, cy - 9), (cx + r, cy + 4)], closed=False), OUTLINE, width=8)
        boy_brows(sc, "up")
    elif kind == "squint":
        squint(sc, 152, 138, 12, facing=1, width=8)
        squint(sc, 198, 136, 10, facing=-1, width=7)
        boy_brows(sc, "worried")
        sweat(sc, 238, 118, 10, 20)
    elif kind == "ko":
        for cx, cy, r in ((152, 140, 12), (198, 136, 10)):
            sc.stroke(Shape([(cx - r, cy - r, 1), (cx + r, cy + r, 1)], closed=False), OUTLINE, width=7)
            sc.stroke(Shape([(cx + r, cy - r, 1), (cx - r, cy + r, 1)], closed=False), OUTLINE, width=7)
        boy_brows(sc, "worried")
    sc.pop()


def open_mouth(sc, pts, tongue_at, teeth_y=None):
    mouth = Shape(pts)
    sc.add(mouth, MOUTH_IN, line=OUTLINE, lw=5)
    sc.add(clip(Poly(ellipse_pts(*tongue_at)), mouth), TONGUE)
    if teeth_y is not None:
        sc.add(clip(mouth, halfplane((400, teeth_y), (0, teeth_y))), WHITE)
    sc.add(mouth, "none", line=OUTLINE, lw=5)


def boy_mouth(sc, kind):
    sc.push(HEAD_TF)
    if kind == "smile":
        sc.stroke(Shape([(148, 162), (176, 172), (206, 158)], closed=False), OUTLINE, width=6)
        sc.stroke(Shape([(143, 157), (149, 164)], closed=False), OUTLINE, width=4.5)
    elif kind == "grin":
        mouth = Shape([(146, 160, 1), (176, 164), (210, 154, 1), (204, 176), (182, 190), (160, 184)])
        sc.add(mouth, MOUTH_IN, line=OUTLINE, lw=5)
        sc.add(clip(Poly(ellipse_pts(184, 194, 20, 10)), mouth), TONGUE)
        sc.add(clip(mouth, halfplane((230, 171), (120, 171))), WHITE)
        sc.stroke(Shape([(146, 160, 1), (176, 164), (210, 154, 1)], closed=False), OUTLINE, width=5)
    elif kind == "open":
        open_mouth(sc, [(150, 158), (180, 156), (210, 150), (214, 172), (198, 196), (172, 200), (154, 184)],
                   (182, 202, 22, 12), 166)
    elif kind == "oh":
        open_mouth(sc, [(164, 160), (184, 156), (202, 164), (204, 184), (190, 198), (170, 196), (160, 180)],
                   (184, 200, 14, 9), 166)
    elif kind == "miss":
        mouth = Shape([(150, 168, 1), (202, 160, 1), (206, 172), (198, 182, 1), (156, 186, 1), (148, 178)])
        sc.add(mouth, WHITE, line=OUTLINE, lw=5)
        sc.stroke(Shape([(150, 176), (204, 170)], closed=False), OUTLINE, width=3.5)
        for x in (164, 178, 192):
            sc.stroke(Shape([(x, 166), (x, 184)], closed=False), OUTLINE, width=3)
    elif kind == "ko":
        sc.stroke(Shape([(150, 176), (162, 168), (174, 176), (186, 168), (198, 176), (208, 168)], closed=False),
                  OUTLINE, width=6)
    sc.pop()


def boy_cap(sc, p):
    sc.push(HEAD_TF)
    brim = Shape([(96, 80), (56, 80), (24, 94), (22, 110, 1), (70, 108), (104, 104)])
    sc.add(brim, grad3(sc, "brim", *p["brim"]), sil=True)
    sc.stroke(Shape([(30, 104), (64, 100), (98, 98)], closed=False), p["brim"][2], width=4)
    dome = Shape([(76, 108), (78, 66), (106, 32), (156, 20), (204, 34), (228, 70), (230, 100, 1), (182, 90),
                  (128, 92)])
    cap = p["cap"]
    sc.add(dome, sc.lin("cap", [(0, cap[0]), (0.45, cap[1]), (1, cap[2])]), sil=True)
    sc.add(minus(dome, Poly(ellipse_pts(150, 50, 84, 54))), cap[2], opacity=0.55, evenodd=True)
    sc.stroke(Shape([(156, 22), (150, 60), (134, 92)], closed=False), cap[2], width=4)
    sc.stroke(Shape([(156, 22), (190, 56), (206, 92)], closed=False), cap[2], width=4)
    sc.add(ell(156, 20, 9, 5), p["brim"][1], line=OUTLINE, lw=4)
    opening = Shape([(190, 94, 1), (196, 72), (212, 64), (224, 74), (228, 96, 1)])
    sc.add(opening, OUTLINE)
    hair = sc.lin("hair", [(0, BOY_HAIR[0]), (0.5, BOY_HAIR[1]), (1, BOY_HAIR[2])])
    sc.add(Shape([(194, 96, 1), (198, 70, 1), (206, 84, 1), (214, 58, 1), (218, 82, 1), (226, 66, 1),
                  (226, 96, 1)]), hair, line=OUTLINE, lw=4)
    sc.stroke(Shape([(186, 96), (230, 98)], closed=False), p["brim"][1], width=6)
    badge(sc, p["badge"], 112, 60, 14, p["badge_col"])
    gloss(sc, 120, 34, 18, 6, -24, 0.7)
    sc.add(circ(146, 28, 3.5), WHITE, opacity=0.8)
    sc.pop()


# Torso: 260x240, the waist (hip bone) at (130, 206); jacket open on the side he faces (-x).
TORSO_W, TORSO_H, TORSO_PIVOT = 260, 240, (130, 206)


def boy_torso(sc, p):
    sk = skin(sc, "skin", *SKIN)
    jk = g3(sc, "jacket", p["jacket"])
    sc.add(Shape([(98, 6, 1), (140, 6, 1), (138, 44, 1), (100, 44, 1)]), sk, sil=True)
    sc.stroke(Shape([(102, 30), (136, 34)], closed=False), SKIN[2], width=5, opacity=0.7)
    # jeans waist under the hem
    sc.add(Shape([(58, 180, 1), (200, 180, 1), (204, 226, 1), (54, 226, 1)]), g3(sc, "pants", p["pants"]), sil=True)
    body = Shape([(44, 214, 1), (40, 130), (50, 70), (76, 40), (118, 30), (166, 30), (204, 44), (226, 80),
                  (224, 150), (214, 214, 1)])
    sc.add(body, jk, sil=True)
    sc.add(minus(body, Poly(ellipse_pts(150, 100, 100, 110))), p["jacket"][2], opacity=0.45, evenodd=True)
    # the tee in the open front, with a note on it
    tee = Shape([(70, 44), (104, 56), (130, 44), (136, 120), (128, 214, 1), (66, 214, 1), (58, 120)])
    sc.add(tee, sc.lin("tee", [(0, p["tee"][0]), (1, p["tee"][1])]), line=OUTLINE)
    sc.add(ell(96, 150, 11, 8, -20), p["note"], line=OUTLINE, lw=4)
    sc.stroke(Shape([(105, 148), (108, 116), (122, 124)], closed=False), OUTLINE, width=5)
    # lapels
    sc.add(Shape([(66, 42), (84, 44), (70, 120), (62, 214, 1), (48, 214, 1), (50, 110)]), p["jacket"][2],
           line=OUTLINE, lw=4)
    sc.add(Shape([(132, 40), (150, 40), (146, 120), (140, 214, 1), (124, 214, 1), (134, 110)]), p["jacket"][2],
           line=OUTLINE, lw=4)
    # ribbed hem in the trim colour
    hem = Shape([(44, 196, 1), (214, 196, 1), (214, 222, 1), (44, 222, 1)])
    sc.add(hem, g3(sc, "trim", p["trim"]), line=OUTLINE)
    for x in range(60, 214, 16):
        sc.stroke(Shape([(x, 201), (x, 217)], closed=False), p["trim"][2], width=3, opacity=0.8)
    sc.stroke(Shape([(196, 60), (212, 100), (214, 150)], closed=False), p["trim"][1], width=7)
    gloss(sc, 184, 66, 18, 8, 30, 0.45)
    sc.add(circ(206, 92, 4), WHITE, opacity=0.6)


def sleeve_upper(sc, p, r=30, length=76):
    jk = g3h(sc, "sleeve", p["jacket"])
    cx, top = sc.w / 2, 34
    sh = capsule(cx, top, cx, top + length, r, r * 0.92)
    sc.add(sh, jk, sil=True)
    sc.stroke(Shape([(cx - r * 0.55, top - r * 0.3), (cx - r * 0.6, top + length * 0.7)], closed=False),
              WHITE, width=6, opacity=0.35)


def sleeve_lower(sc, p, r=26, length=62):
    jk = g3h(sc, "sleeve", p["jacket"])
    cx, top = sc.w / 2, 28
    sc.add(capsule(cx, top, cx, top + length, r, r * 0.95), jk, sil=True)
    cuff = Shape([(cx - r - 2, top + length - 8, 1), (cx + r + 2, top + length - 8, 1),
                  (cx + r, top + length + 16, 1), (cx - r, top + length + 16, 1)])
    sc.add(cuff, g3(sc, "trim", p["trim"]), line=OUTLINE)
    for dx in (-12, 0, 12):
        sc.stroke(Shape([(cx + dx, top + length - 3), (cx + dx, top + length + 11)], closed=False), p["trim"][2],
                  width=3)
    sc.stroke(Shape([(cx - r * 0.5, top), (cx - r * 0.55, top + length - 14)], closed=False), WHITE, width=5,
              opacity=0.3)


# Hands: 130x150, the wrist at (65, 22); the hand lies along +y of the picture (down the arm).
HAND_W, HAND_H, HAND_PIVOT = 130, 150, (65, 22)


def hand(sc, kind, sk_cols=SKIN):
    sk = skin(sc, "hand", *sk_cols)
    cx, cy = 65, 56
    if kind == "fist":
        sc.add(Shape([(cx - 28, cy - 22), (cx + 26, cy - 24), (cx + 32, cy + 8), (cx + 20, cy + 30),
                      (cx - 18, cy + 30), (cx - 32, cy + 6)]), sk, sil=True)
        for dy in (-2, 12):
            sc.stroke(Shape([(cx - 20, cy + dy), (cx + 14, cy + dy + 2)], closed=False), sk_cols[2], width=4)
        sc.add(ell(cx + 22, cy - 8, 11, 15, -20), sk, line=OUTLINE, lw=4)
    elif kind == "point":
        sc.add(Shape([(cx - 6, cy + 14, 1), (cx + 6, cy + 14, 1), (cx + 8, cy + 66), (cx, cy + 74), (cx - 8, cy + 66)]),
               sk, sil=True)
        sc.add(Shape([(cx - 28, cy - 22), (cx + 26, cy - 24), (cx + 32, cy + 8), (cx + 20, cy + 28),
                      (cx - 18, cy + 28), (cx - 32, cy + 6)]), sk, sil=True)
        sc.stroke(Shape([(cx - 22, cy + 8), (cx - 6, cy + 10)], closed=False), sk_cols[2], width=4)
        sc.add(ell(cx + 20, cy + 2, 10, 16, 10), sk, line=OUTLINE, lw=4)
    elif kind == "open":
        pts = []
        for a, l, r in ((-78, 26, 9.5), (-30, 36, 9.5), (-8, 40, 9.5), (14, 38, 9.5), (36, 30, 9)):
            ang = math.radians(90 + a)
            bx, by = cx + 14 * math.cos(ang), cy + 4 + 14 * math.sin(ang)
            tx, ty = cx + (14 + l) * math.cos(ang), cy + 4 + (14 + l) * math.sin(ang)
            sc.add(capsule(bx, by, tx, ty, r, r * 0.95), sk, sil=True)
        sc.add(ell(cx, cy + 4, 29, 27), sk, sil=True)
        sc.stroke(Shape([(cx - 12, cy + 14), (cx, cy + 20), (cx + 12, cy + 14)], closed=False), sk_cols[2], width=4)


def mic(sc, p):
    """The microphone in the front hand: along the hand (+y), tilted, its head past the fist."""
    ax, ay, bx, by = 70, 30, 52, 108
    g = sc.lin("mic", [(0, MIC_BODY[0]), (0.5, MIC_BODY[1]), (1, MIC_BODY[2])], 0, 0, 1, 0)
    sc.add(capsule(ax, ay, bx, by, 10, 13), g, sil=True)
    sc.add(capsule(bx + (ax - bx) * 0.08, by + (ay - by) * 0.08, bx + (ax - bx) * 0.16, by + (ay - by) * 0.16, 15),
           p["brim"][1], line=OUTLINE, lw=4)
    hx, hy = bx - 6, by + 22
    sc.add(circ(hx, hy, 24), sc.rad("micHead", [(0, MIC[0]), (0.6, MIC[1]), (1, MIC[2])], 0.38, 0.32, 0.72),
           sil=True)
    for k in (-9, 0, 9):
        sc.stroke(Shape([(hx - 17, hy + k - 3), (hx + 17, hy + k + 3)], closed=False), MIC[2], width=2.5,
                  opacity=0.8)
    gloss(sc, hx - 9, hy - 10, 7, 4, -30, 0.9)


def mic_fist(sc):
    sk = skin(sc, "hand", *SKIN)
    cx, cy = 66, 58
    sc.add(Shape([(cx - 26, cy - 24), (cx + 24, cy - 26), (cx + 32, cy + 4), (cx + 22, cy + 28),
                  (cx - 20, cy + 28), (cx - 30, cy + 4)]), sk, sil=True)
    for dy in (-4, 10):
        sc.stroke(Shape([(cx - 18, cy + dy), (cx + 16, cy + dy - 2)], closed=False), SKIN[2], width=4)
    sc.add(ell(cx - 20, cy - 10, 11, 15, 20), sk, line=OUTLINE, lw=4)


def leg_upper(sc, p, r=31, length=82):
    g = g3h(sc, "pants", p["pants"])
    cx, top = sc.w / 2, 32
    sc.add(capsule(cx, top, cx, top + length, r, r * 0.94), g, sil=True)
    sc.stroke(Shape([(cx - r * 0.5, top), (cx - r * 0.5, top + length * 0.8)], closed=False), WHITE, width=6,
              opacity=0.22)
    sc.stroke(Shape([(cx + r * 0.45, top + 10), (cx + r * 0.4, top + length)], closed=False), p["pants"][2],
              width=4, opacity=0.7)


def leg_lower(sc, p, r=28, length=82):
    g = g3h(sc, "pants", p["pants"])
    cx, top = sc.w / 2, 28
    sc.add(capsule(cx, top, cx, top + length, r, r * 1.04), g, sil=True)
    cuff = Shape([(cx - r - 4, top + length - 6, 1), (cx + r + 4, top + length - 6, 1),
                  (cx + r + 3, top + length + 14, 1), (cx - r - 3, top + length + 14, 1)])
    sc.add(cuff, p["pants"][0], line=OUTLINE)
    sc.stroke(Shape([(cx - r * 0.5, top), (cx - r * 0.5, top + length - 14)], closed=False), WHITE, width=6,
              opacity=0.22)


# Shoes: 200x110, the ankle at (118, 26); the toe points -x.
SHOE_W, SHOE_H, SHOE_PIVOT = 200, 110, (118, 26)


def shoe(sc, p):
    body = Shape([(140, 14), (156, 30), (160, 66, 1), (24, 66, 1), (18, 50), (34, 36), (76, 32), (92, 12)])
    sc.add(body, g3(sc, "shoe", p["shoe"]), sil=True)
    sole = Shape([(14, 56, 1), (166, 56, 1), (166, 78, 1), (22, 78, 1), (12, 70)])
    sc.add(sole, sc.lin("sole", [(0, p["shoe_acc"][0]), (1, p["shoe_acc"][2])]), sil=True)
    sc.stroke(Shape([(22, 66), (160, 66)], closed=False), WHITE, width=3, opacity=0.5)
    sc.add(Shape([(96, 14), (140, 12), (152, 30), (104, 44), (86, 34)]), g3(sc, "acc", p["shoe_acc"]),
           line=OUTLINE, lw=4)
    sc.add(Shape(star_pts(118, 44, 9, 4, 5, -90)), YELLOW[1], line=OUTLINE, lw=3)
    for x in (64, 78):
        sc.stroke(Shape([(x - 6, 34), (x + 8, 40)], closed=False), OUTLINE, width=4)
    gloss(sc, 44, 44, 12, 5, -15, 0.7)


def floor_shadow(sc):
    sc.add(ell(sc.w / 2, sc.h / 2, sc.w / 2 - 4, sc.h / 2 - 4), "#0A0320", opacity=0.45)


def boy_parts():
    P = Parts("boy")
    att = {}

    def per_skin(key, stem, w, h, piv, draw, **kw):
        att[key] = {}
        for s, pal in BOY_SKINS.items():
            name = stem if s == "default" else f"{stem}_{s}"
            att[key][s] = P.make(name, w, h, piv, draw, pal, **kw)

    att["shadow"] = P.make("shadow", 300, 44, (150, 22), floor_shadow)
    att["head"] = P.make("head", HEAD_W, HEAD_H, HEAD_PIVOT, boy_head)
    att["eyes"] = {k: P.make(f"eyes_{k}", HEAD_W, HEAD_H, HEAD_PIVOT, boy_eyes, k)
                   for k in ("open", "up", "down", "blink", "happy", "squint", "ko")}
    att["mouth"] = {k: P.make(f"mouth_{k}", HEAD_W, HEAD_H, HEAD_PIVOT, boy_mouth, k)
                    for k in ("smile", "grin", "open", "oh", "miss", "ko")}
    per_skin("cap", "cap", HEAD_W, HEAD_H, HEAD_PIVOT, boy_cap)
    per_skin("torso", "torso", TORSO_W, TORSO_H, TORSO_PIVOT, boy_torso)
    per_skin("arm_upper", "arm_upper", 100, 150, (50, 34), sleeve_upper)
    per_skin("arm_lower", "arm_lower", 90, 140, (45, 28), sleeve_lower)
    per_skin("leg_upper", "leg_upper", 100, 150, (50, 32), leg_upper)
    per_skin("leg_lower", "leg_lower", 100, 150, (50, 28), leg_lower)
    per_skin("shoe", "shoe", SHOE_W, SHOE_H, SHOE_PIVOT, shoe)
    per_skin("mic", "mic", HAND_W, HAND_H + 30, HAND_PIVOT, mic)
    att["hand"] = {k: P.make(f"hand_{k}", HAND_W, HAND_H, HAND_PIVOT, hand, k) for k in ("fist", "point", "open")}
    att["hand_mic"] = P.make("hand_mic", HAND_W, HAND_H, HAND_PIVOT, mic_fist)
    return P, att


# Rig building: bones, forward and inverse kinematics, key poses.

def trs(x, y, r, sx=1.0, sy=1.0):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def mul(m, o):
    a, b, c, d, tx, ty = m
    return (a * o[0] + c * o[1], b * o[0] + d * o[1], a * o[2] + c * o[3], b * o[2] + d * o[3],
            a * o[4] + c * o[5] + tx, b * o[4] + d * o[5] + ty)


def apply(m, p):
    return (m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5])


def down_angle(v):
    """The bone rotation that points a limb (drawn hanging down) along v."""
    return math.degrees(math.atan2(v[0], -v[1]))


class Rig:
    def __init__(self, parts):
        self.parts = parts
        self.bones = []      # dicts: name, parent, x, y, rotation
        self.index = {}
        self.slots = []
        self.skins = {}
        self.anims = {}
        self.limbs = {}      # name -> (upper, lower, end, L1, L2, bend): two-bone chains for IK

    def bone(self, name, parent, x=0.0, y=0.0, r=0.0):
        self.index[name] = len(self.bones)
        self.bones.append(dict(name=name, parent=parent, x=x, y=y, rotation=r))

    def slot(self, name, bone, atts, show):
        self.slots.append(dict(name=name, bone=bone, attachment=show,
                               attachments={k: self.parts.attachment(v) for k, v in atts.items()}))

    # poses: name -> {x, y, r, sx, sy} added to (or multiplying) the setup
    def world(self, pose):
        out, rot = {}, {}
        for b in self.bones:
            p = pose.get(b["name"], {})
            m = trs(b["x"] + p.get("x", 0), b["y"] + p.get("y", 0), b["rotation"] + p.get("r", 0),
                    p.get("sx", 1), p.get("sy", 1))
            if b["parent"]:
                out[b["name"]] = mul(out[b["parent"]], m)
                rot[b["name"]] = rot[b["parent"]] + b["rotation"] + p.get("r", 0)
            else:
                out[b["name"]] = m
                rot[b["name"]] = b["rotation"] + p.get("r", 0)
        return out, rot

    def set_world_angle(self, pose, name, angle):
        _, rot = self.world(pose)
        b = self.bones[self.index[name]]
        parent = rot[b["parent"]] if b["parent"] else 0
        r = angle - parent - b["rotation"]
        r = (r + 180) % 360 - 180
        pose.setdefault(name, {})["r"] = r

    def reach(self, pose, chain, target, end_angle=None):
        """Two-bone IK: points the chain's upper and lower bones so its end bone sits at `target` (rig
        units), the middle joint bending to the chain's side; then turns the end bone to `end_angle`."""
        upper, lower, end, l1, l2, bend = self.limbs[chain]
        w, _ = self.world(pose)
        j = (w[upper][4], w[upper][5])
        v = (target[0] - j[0], target[1] - j[1])
        dist = max(1e-4, min(math.hypot(*v), (l1 + l2) * 0.999, ))
        dist = max(dist, abs(l1 - l2) + 1e-3)
        phi = down_angle(v)
        alpha = math.degrees(math.acos(max(-1, min(1, (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)))))
        a1 = phi + bend * alpha
        self.set_world_angle(pose, upper, a1)
        k = (j[0] + l1 * math.sin(math.radians(a1)), j[1] - l1 * math.cos(math.radians(a1)))
        u = (j[0] + v[0] / math.hypot(*v) * dist, j[1] + v[1] / math.hypot(*v) * dist)
        self.set_world_angle(pose, lower, down_angle((u[0] - k[0], u[1] - k[1])))
        if end_angle is not None:
            self.set_world_angle(pose, end, end_angle)

    def point(self, pose, bone, local):
        w, _ = self.world(pose)
        return apply(w[bone], local)

    def anim(self, name, duration, keys, loop=False, slots=None, colors=None):
        """keys: (time, resolved pose, curve to the next key). slots: slot -> [(time, attachment)];
        colors: slot -> [(time, 'RRGGBB', curve)]."""
        bones = {}
        for b in self.bones:
            n_ = b["name"]
            vals = [(t, pose.get(n_, {}), c) for t, pose, c in keys]
            track = {}
            if any(abs(v.get("x", 0)) > 1e-4 or abs(v.get("y", 0)) > 1e-4 for _, v, _ in vals):
                track["position"] = [dict(time=round(t, 4), x=round(v.get("x", 0), 4), y=round(v.get("y", 0), 4),
                                          curve=c) for t, v, c in vals]
            if any(abs(v.get("r", 0)) > 1e-3 for _, v, _ in vals):
                out, prev = [], None
                for t, v, c in vals:
                    r = v.get("r", 0)
                    if prev is not None:
                        while r - prev > 180:
                            r -= 360
                        while r - prev < -180:
                            r += 360
                    prev = r
                    out.append(dict(time=round(t, 4), value=round(r, 2), curve=c))
                track["rotation"] = out
            if any(abs(v.get("sx", 1) - 1) > 1e-4 or abs(v.get("sy", 1) - 1) > 1e-4 for _, v, _ in vals):
                track["scale"] = [dict(time=round(t, 4), x=round(v.get("sx", 1), 4), y=round(v.get("sy", 1), 4),
                                       curve=c) for t, v, c in vals]
            if track:
                for lst in track.values():
                    lst[-1].pop("curve", None)
                    for k in lst:
                        if k.get("curve") == "linear":
                            k.pop("curve")
                bones[n_] = track
        a = {"duration": duration, "loop": loop, "bones": bones}
        st = {}
        for s, ks in (slots or {}).items():
            st.setdefault(s, {})["attachment"] = [dict(time=round(t, 4), name=v) for t, v in ks]
        for s, ks in (colors or {}).items():
            st.setdefault(s, {})["color"] = [dict(time=round(t, 4), color=c) | ({} if cv == "linear" else {"curve": cv})
                                             for t, c, cv in ks]
        if st:
            a["slots"] = st
        self.anims[name] = a

    def json(self):
        bones = []
        for b in self.bones:
            e = {"name": b["name"]}
            if b["parent"]:
                e["parent"] = b["parent"]
            for k in ("x", "y", "rotation"):
                if abs(b[k]) > 1e-6:
                    e[k] = round(b[k], 4)
            bones.append(e)
        return {"bones": bones, "slots": self.slots, "skins": self.skins, "animations": self.anims}

    def save(self, path):
        with open(path, "w") as f:
            f.write(dumps(self.json()))


def dumps(obj, indent=0):
    """JSON with one key (or attachment, or bone) per line: short enough to read, diff and review."""
    pad = "  " * indent
    if isinstance(obj, dict) and obj and all(not isinstance(v, (dict, list)) for v in obj.values()):
        return json.dumps(obj, separators=(", ", ": "))
    if isinstance(obj, list) and obj and all(isinstance(v, dict) and all(not isinstance(x, (dict, list))
                                                                         for x in v.values()) for v in obj):
        if indent >= 5:
            return "[ " + ", ".join(json.dumps(v, separators=(", ", ": ")) for v in obj) + " ]"
        return "[\n" + ",\n".join(pad + "  " + json.dumps(v, separators=(", ", ": ")) for v in obj) + "\n" + pad + "]"
    if isinstance(obj, dict):
        if not obj:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        if not obj:
            return "[]"
        return "[\n" + ",\n".join(pad + "  " + dumps(v, indent + 1) for v in obj) + "\n" + pad + "]"
    return json.dumps(obj)


def merge(*poses):
    out = {}
    for p in poses:
        for k, v in p.items():
            if isinstance(v, dict):
                out.setdefault(k, {}).update(v)
            else:
                out[k] = v
    return out


# The boy's rig.

GREY_BLUE = ("8A94CC", "A7AEDC")  # the miss tint, pulsing between the two
MOUTH_LOCAL = (-0.12, 0.085)      # his mouth in the head bone's space


def boy_rig(P, att):
    R = Rig(P)
    R.bone("root", "")
    R.bone("hip", "root", 0, 1.06)
    R.bone("leg_b", "hip", 0.12, 0.0)
    R.bone("leg_b_lower", "leg_b", 0, -0.41)
    R.bone("foot_b", "leg_b_lower", 0, -0.41)
    R.bone("leg_f", "hip", -0.12, 0.0)
    R.bone("leg_f_lower", "leg_f", 0, -0.41)
    R.bone("foot_f", "leg_f_lower", 0, -0.41)
    R.bone("torso", "hip", 0, 0)
    R.bone("arm_b", "torso", -0.30, 0.70)
    R.bone("arm_b_lower", "arm_b", 0, -0.38)
    R.bone("hand_b", "arm_b_lower", 0, -0.355)
    R.bone("head", "torso", -0.055, 0.84)
    R.bone("cap", "head", 0, 0)
    R.bone("arm_f", "torso", 0.35, 0.68)
    R.bone("arm_f_lower", "arm_f", 0, -0.38)
    R.bone("hand_f", "arm_f_lower", 0, -0.355)
    R.limbs = {"leg_f": ("leg_f", "leg_f_lower", "foot_f", 0.41, 0.41, -1),
               "leg_b": ("leg_b", "leg_b_lower", "foot_b", 0.41, 0.41, -1),
               "arm_f": ("arm_f", "arm_f_lower", "hand_f", 0.38, 0.355, 1),
               "arm_b": ("arm_b", "arm_b_lower", "hand_b", 0.38, 0.355, 1)}
    d = lambda k: att[k]["default"]
    R.slot("shadow", "root", {"shadow": att["shadow"]}, "shadow")
    R.slot("arm_b_upper", "arm_b", {"sleeve": d("arm_upper")}, "sleeve")
    R.slot("arm_b_lower", "arm_b_lower", {"sleeve": d("arm_lower")}, "sleeve")
    R.slot("hand_b", "hand_b", {k: v for k, v in att["hand"].items()}, "fist")
    for side in ("b", "f"):
        R.slot(f"leg_{side}_upper", f"leg_{side}", {"leg": d("leg_upper")}, "leg")
        R.slot(f"leg_{side}_lower", f"leg_{side}_lower", {"leg": d("leg_lower")}, "leg")
        R.slot(f"shoe_{side}", f"foot_{side}", {"shoe": d("shoe")}, "shoe")
    R.slot("torso", "torso", {"jacket": d("torso")}, "jacket")
    R.slot("head", "head", {"head": att["head"]}, "head")
    R.slot("eyes", "head", att["eyes"], "open")
    R.slot("mouth", "head", att["mouth"], "smile")
    R.slot("cap", "cap", {"cap": d("cap")}, "cap")
    R.slot("arm_f_upper", "arm_f", {"sleeve": d("arm_upper")}, "sleeve")
    R.slot("arm_f_lower", "arm_f_lower", {"sleeve": d("arm_lower")}, "sleeve")
    R.slot("mic", "hand_f", {"mic": d("mic")}, "mic")
    R.slot("hand_f", "hand_f", {"fist": att["hand_mic"]}, "fist")

    skinned = {"cap": ("cap", "cap"), "torso": ("torso", "jacket"), "arm_b_upper": ("arm_upper", "sleeve"),
               "arm_f_upper": ("arm_upper", "sleeve"), "arm_b_lower": ("arm_lower", "sleeve"),
               "arm_f_lower": ("arm_lower", "sleeve"), "leg_b_upper": ("leg_upper", "leg"),
               "leg_f_upper": ("leg_upper", "leg"), "leg_b_lower": ("leg_lower", "leg"),
               "leg_f_lower": ("leg_lower", "leg"), "shoe_b": ("shoe", "shoe"), "shoe_f": ("shoe", "shoe"),
               "mic": ("mic", "mic")}
    for s, pal in BOY_SKINS.items():
        entry = {}
        if s != "default":
            for slot, (key, an) in skinned.items():
                entry[slot] = {"attachments": {an: {"image": f"rigs/boy/{att[key][s]}.svg"}}}
        if pal["mic_tint"]:
            entry.setdefault("mic", {})["tint"] = pal["mic_tint"]
        R.skins[s] = entry

    rest_feet = {"leg_f": (-0.27, 0.26), "leg_b": (0.25, 0.26)}

    def resolve(want):
        """A key pose from what it asks for: local offsets, 'aw' world angles, feet on targets (moved with the
        root), and the microphone brought to the mouth unless the front arm is posed by hand."""
        pose = {k: {f: v for f, v in e.items() if f != "aw"} for k, e in want.items() if not k.startswith("_")}
        for b in R.bones:
            e = want.get(b["name"], {})
            if "aw" in e:
                R.set_world_angle(pose, b["name"], e["aw"])
        root = want.get("root", {})
        if not want.get("_free_legs"):
            for leg, (fx, fy) in rest_feet.items():
                tx, ty = want.get("_feet", {}).get(leg, (fx, fy))
                R.reach(pose, leg, (tx + root.get("x", 0), ty + root.get("y", 0)),
                        want.get("_foot_angle", {}).get(leg, 0) + root.get("r", 0))
        if want.get("_mic", True):
            dx, dy, tilt = want.get("_mic_at", (-0.15, -0.1, 0))
            w, rot = R.world(pose)
            target = apply(w["head"], (MOUTH_LOCAL[0] + dx, MOUTH_LOCAL[1] + dy))
            phi = rot["head"] + 200 + tilt
            c, s_ = math.cos(math.radians(phi)), math.sin(math.radians(phi))
            m = (-0.095, -0.54)
            wrist = (target[0] - (m[0] * c - m[1] * s_), target[1] - (m[0] * s_ + m[1] * c))
            R.reach(pose, "arm_f", wrist, phi)
        return pose

    rest = {"arm_b": {"aw": -14}, "arm_b_lower": {"aw": -4}, "hand_b": {"aw": -2}}
    base = resolve(rest)
    for b in R.bones:
        p = base.get(b["name"], {})
        b["x"] += p.get("x", 0)
        b["y"] += p.get("y", 0)
        b["rotation"] += p.get("r", 0)
    R.resolve = resolve
    boy_animations(R, resolve)
    return R


def body_slots(R):
    return [s["name"] for s in R.slots if s["name"] != "shadow"]


# Miss arms per lane, as world angles (flinch, sag): the pose's reach drooping or crumpling.
MISS_ARMS = {
    "left": {"arm_b": (-72, -52), "arm_b_lower": (-40, -20), "hand_b": (-30, -12)},
    "down": {"arm_b": (-24, -14), "arm_b_lower": (-8, 0), "hand_b": (0, 4)},
    "up": {"arm_b": (-168, -160), "arm_b_lower": (-110, -92), "hand_b": (-90, -70)},
    "right": {"arm_f": (62, 40), "arm_f_lower": (30, 14), "hand_f": (60, 40), "arm_b": (-70, -50),
              "arm_b_lower": (-40, -24), "hand_b": (-30, -16)},
}


def boy_animations(R, res):
    E, L = "ease", "linear"
    z = {}

    # idle: one bop on the beat, down-up-settle
    squash = {"hip": {"y": -0.09}, "torso": {"sx": 1.06, "sy": 0.93}, "head": {"r": -4, "y": -0.02},
              "cap": {"r": -3, "y": 0.015}, "arm_b": {"aw": -22}, "arm_b_lower": {"aw": 0},
              "_mic_at": (-0.15, -0.14, 5)}
    stretch = {"hip": {"y": 0.03}, "torso": {"sx": 0.97, "sy": 1.04}, "head": {"r": 3, "y": 0.01},
               "cap": {"r": 2, "y": -0.01}, "arm_b": {"aw": -8}, "arm_b_lower": {"aw": -12},
               "_mic_at": (-0.15, -0.08, -3)}
    settle = {"hip": {"y": -0.015}, "torso": {"sx": 1.01, "sy": 0.985}, "head": {"r": -1}, "cap": {"r": -0.5}}
    R.anim("idle", 0.5, [(0, res(z), E), (0.07, res(squash), E), (0.2, res(stretch), E), (0.34, res(settle), E),
                         (0.5, res(z), L)], loop=False, slots={"mouth": [(0, "smile")], "eyes": [(0, "open")]})

    # sing poses per lane: anticipation (also where the loop ends), overshoot, pose, hold wobble
    lanes = {
        "left": dict(
            pose={"hip": {"x": -0.08, "y": -0.05, "r": 5}, "torso": {"r": 7}, "head": {"r": 9},
                  "arm_b": {"aw": -108}, "arm_b_lower": {"aw": -106}, "hand_b": {"aw": -104},
                  "_feet": {"leg_f": (-0.38, 0.26)}, "_mic_at": (-0.2, -0.17, 10)},
            over={"hip": {"x": -0.11, "y": -0.07, "r": 7}, "torso": {"r": 10, "sx": 0.97, "sy": 1.04},
                  "head": {"r": 12}, "arm_b": {"aw": -118}, "arm_b_lower": {"aw": -117}, "hand_b": {"aw": -116},
                  "_feet": {"leg_f": (-0.38, 0.26)}},
            anti={"hip": {"x": -0.02, "y": -0.1, "r": 2}, "torso": {"r": 2, "sx": 1.05, "sy": 0.93},
                  "head": {"r": 2}, "arm_b": {"aw": -60}, "arm_b_lower": {"aw": -150}, "hand_b": {"aw": -150},
                  "_feet": {"leg_f": (-0.38, 0.26)}},
            hand="point", eyes="open"),
        "down": dict(
            pose={"hip": {"x": 0.02, "y": -0.3}, "torso": {"r": 12, "sx": 1.04, "sy": 0.96}, "head": {"r": 14},
                  "arm_b": {"aw": -36}, "arm_b_lower": {"aw": -28}, "hand_b": {"aw": -26},
                  "_feet": {"leg_f": (-0.36, 0.26), "leg_b": (0.33, 0.26)}, "_mic_at": (-0.2, -0.18, 14)},
            over={"hip": {"x": 0.02, "y": -0.37}, "torso": {"r": 15, "sx": 1.07, "sy": 0.92}, "head": {"r": 18},
                  "arm_b": {"aw": -30}, "arm_b_lower": {"aw": -18}, "hand_b": {"aw": -16},
                  "_feet": {"leg_f": (-0.36, 0.26), "leg_b": (0.33, 0.26)}},
            anti={"hip": {"y": 0.02}, "torso": {"r": 2, "sx": 0.97, "sy": 1.04}, "head": {"r": -4},
                  "arm_b": {"aw": -70}, "arm_b_lower": {"aw": -120}, "hand_b": {"aw": -120},
                  "_feet": {"leg_f": (-0.36, 0.26), "leg_b": (0.33, 0.26)}},
            hand="point", eyes="down"),
        "up": dict(
            pose={"root": {"y": 0.0}, "hip": {"y": 0.02, "r": -3}, "torso": {"r": -5, "sx": 0.96, "sy": 1.05},
                  "head": {"r": -16}, "arm_b": {"aw": -158}, "arm_b_lower": {"aw": -168}, "hand_b": {"aw": -170},
                  "_mic_at": (-0.19, -0.16, -4), "_feet": {"leg_f": (-0.25, 0.26)}},
            over={"root": {"y": 0.07}, "hip": {"y": 0.02, "r": -4}, "torso": {"r": -7, "sx": 0.93, "sy": 1.08},
                  "head": {"r": -20}, "arm_b": {"aw": -164}, "arm_b_lower": {"aw": -176}, "hand_b": {"aw": -178},
                  "_feet": {"leg_f": (-0.25, 0.26)}, "_foot_angle": {"leg_f": -12, "leg_b": -12}},
            anti={"hip": {"y": -0.12}, "torso": {"r": 4, "sx": 1.05, "sy": 0.93}, "head": {"r": 4},
                  "arm_b": {"aw": -120}, "arm_b_lower": {"aw": -200}, "hand_b": {"aw": -200},
                  "_feet": {"leg_f": (-0.25, 0.26)}},
            hand="point", eyes="up"),
        "right": dict(
            pose={"hip": {"x": 0.12, "y": -0.05, "r": -6}, "torso": {"r": -9}, "head": {"r": -10},
                  "arm_f": {"aw": 118}, "arm_f_lower": {"aw": 148}, "hand_f": {"aw": 168},
                  "arm_b": {"aw": -150}, "arm_b_lower": {"aw": -175}, "hand_b": {"aw": -175},
                  "_feet": {"leg_b": (0.36, 0.26)}, "_mic": False},
            over={"hip": {"x": 0.16, "y": -0.07, "r": -8}, "torso": {"r": -12, "sx": 0.97, "sy": 1.04},
                  "head": {"r": -13}, "arm_f": {"aw": 126}, "arm_f_lower": {"aw": 158}, "hand_f": {"aw": 176},
                  "arm_b": {"aw": -158}, "arm_b_lower": {"aw": -183}, "hand_b": {"aw": -183},
                  "_feet": {"leg_b": (0.36, 0.26)}, "_mic": False},
            anti={"hip": {"x": 0.03, "y": -0.1, "r": -2}, "torso": {"r": -2, "sx": 1.05, "sy": 0.93},
                  "head": {"r": -2}, "arm_f": {"aw": 50}, "arm_f_lower": {"aw": 150}, "hand_f": {"aw": 175},
                  "arm_b": {"aw": -100}, "arm_b_lower": {"aw": -200}, "hand_b": {"aw": -200},
                  "_feet": {"leg_b": (0.36, 0.26)}, "_mic": False},
            hand="fist", eyes="open"),
    }

    def wob(want, dr, dy):
        w = merge(want)
        w.setdefault("head", {})["r"] = want.get("head", {}).get("r", 0) + dr
        w.setdefault("hip", {})["y"] = want.get("hip", {}).get("y", 0) + dy
        t = w.setdefault("torso", {})
        t["sy"] = want.get("torso", {}).get("sy", 1) + dy * 0.6
        return w

    for lane, L_ in lanes.items():
        P_, O, A = L_["pose"], merge(L_["pose"], L_["over"]), merge(L_["pose"], L_["anti"])
        keys = [(0, res(A), L), (0.045, res(O), E), (0.1, res(P_), E), (0.24, res(wob(P_, 2.5, 0.012)), E),
                (0.38, res(wob(P_, -1.5, -0.01)), E), (0.5, res(wob(P_, 1.5, 0.006)), E), (0.6, res(A), L)]
        slots = {"mouth": [(0, "open"), (0.3, "oh"), (0.44, "open")], "eyes": [(0, L_["eyes"])],
                 "hand_b": [(0, "fist"), (0.04, L_["hand"])]}
        R.anim(f"sing_{lane}", 0.6, keys, loop=True, slots=slots)

        # the same pose gone wrong: a flinch away, shoulders up, the gesture wilting
        flinch = merge(P_, {"hip": {"x": P_.get("hip", {}).get("x", 0) * 0.5 + 0.05, "y": -0.1},
                            "torso": {"r": P_.get("torso", {}).get("r", 0) * 0.4 - 8, "sx": 1.05, "sy": 0.93},
                            "head": {"r": -16, "y": -0.05}, "_mic_at": (-0.05, -0.2, 30)})
        sag = merge(P_, {"hip": {"x": P_.get("hip", {}).get("x", 0) * 0.6 + 0.02, "y": -0.08},
                         "torso": {"r": P_.get("torso", {}).get("r", 0) * 0.5 - 3, "sx": 1.02, "sy": 0.96},
                         "head": {"r": P_.get("head", {}).get("r", 0) * 0.3 + 6, "y": -0.04},
                         "_mic_at": (-0.05, -0.24, 24)})
        # the gesture wilts: each lane's arm drops its own way, first in a start, then sagging
        for arm, (fa, sa) in MISS_ARMS[lane].items():
            flinch[arm] = {"aw": fa}
            sag[arm] = {"aw": sa}
        if lane == "right":
            flinch["_mic"] = sag["_mic"] = False
        shake_l = merge(sag, {"head": {"r": sag["head"]["r"] + 4}, "torso": {"r": sag["torso"]["r"] + 1.5}})
        shake_r = merge(sag, {"head": {"r": sag["head"]["r"] - 4}, "torso": {"r": sag["torso"]["r"] - 1.5}})
        keys = [(0, res(flinch), E), (0.06, res(merge(flinch, {"head": {"r": -20, "y": -0.06}})), E),
                (0.18, res(sag), E), (0.3, res(shake_l), E), (0.42, res(shake_r), E), (0.52, res(sag), E),
                (0.6, res(flinch), L)]
        colors = {s: [(0, GREY_BLUE[0], E), (0.3, GREY_BLUE[1], E), (0.6, GREY_BLUE[0], L)] for s in body_slots(R)}
        slots = {"mouth": [(0, "miss")], "eyes": [(0, "squint")], "hand_b": [(0, "open")]}
        R.anim(f"miss_{lane}", 0.6, keys, loop=True, slots=slots, colors=colors)

    # win: two hops with both arms up, a cheer
    crouch = {"hip": {"y": -0.16}, "torso": {"sx": 1.06, "sy": 0.93, "r": 4}, "head": {"r": 4},
              "arm_b": {"aw": -120}, "arm_b_lower": {"aw": -200}, "hand_b": {"aw": -200}}
    air = {"root": {"y": 0.3}, "hip": {"y": 0.0}, "torso": {"sx": 0.95, "sy": 1.07, "r": -4}, "head": {"r": -12},
           "arm_b": {"aw": -146}, "arm_b_lower": {"aw": -160}, "hand_b": {"aw": -160},
           "arm_f": {"aw": 140}, "arm_f_lower": {"aw": 152}, "hand_f": {"aw": 165}, "_mic": False,
           "_feet": {"leg_f": (-0.22, 0.36), "leg_b": (0.22, 0.34)}, "_foot_angle": {"leg_f": -18, "leg_b": -12}}
    peak = merge(air, {"root": {"y": 0.36}, "head": {"r": -8}, "arm_f": {"aw": 148}, "arm_f_lower": {"aw": 160},
                       "arm_b": {"aw": -154}, "arm_b_lower": {"aw": -168}})
    land = {"hip": {"y": -0.1}, "torso": {"sx": 1.05, "sy": 0.94}, "head": {"r": 2},
            "arm_b": {"aw": -150}, "arm_b_lower": {"aw": -178}, "hand_b": {"aw": -178}}
    keys = []
    for k in range(2):
        t0 = k * 0.6
        keys += [(t0, res(crouch), E), (t0 + 0.12, res(air), E), (t0 + 0.26, res(peak), E),
                 (t0 + 0.42, res(land), E)]
    keys.append((1.2, res(crouch), L))
    R.anim("win", 1.2, keys, loop=True, slots={"mouth": [(0, "grin"), (0.12, "open"), (0.42, "grin"),
                                                         (0.72, "open"), (1.02, "grin")],
                                               "eyes": [(0, "happy")], "hand_b": [(0, "fist")]})

    # lose: a hit, knees give way, and he topples forward onto the floor
    hit = {"hip": {"x": 0.06, "y": -0.04}, "torso": {"r": -10, "sx": 1.04, "sy": 0.95}, "head": {"r": -18},
           "arm_b": {"aw": -140}, "arm_b_lower": {"aw": -190}, "hand_b": {"aw": -190}, "_mic_at": (-0.05, -0.25, 40)}
    sag = {"hip": {"y": -0.28, "x": 0.02}, "torso": {"r": 16, "sx": 1.03, "sy": 0.96}, "head": {"r": 24, "y": -0.03},
           "arm_b": {"aw": -6}, "arm_b_lower": {"aw": 0}, "hand_b": {"aw": 0},
           "arm_f": {"aw": 10}, "arm_f_lower": {"aw": 4}, "hand_f": {"aw": 20}, "_mic": False}
    kneel = merge(sag, {"hip": {"y": -0.5, "x": -0.04, "r": 10}, "torso": {"r": 18}, "head": {"r": 18},
                        "_feet": {"leg_f": (-0.12, 0.26), "leg_b": (0.3, 0.22)}})
    tip = {"hip": {"y": -0.52, "x": -0.12, "r": 50}, "torso": {"r": 6}, "head": {"r": 6},
           "leg_f": {"r": -40}, "leg_f_lower": {"r": 70}, "leg_b": {"r": -30}, "leg_b_lower": {"r": 60},
           "arm_b": {"aw": -90}, "arm_b_lower": {"aw": -100}, "arm_f": {"aw": 10}, "arm_f_lower": {"aw": 50},
           "hand_f": {"aw": 110}, "_mic": False, "_free_legs": True, "cap": {"r": 10, "y": 0.06}}
    flat = {"hip": {"y": -0.6, "x": -0.2, "r": 86}, "torso": {"r": 2, "sx": 1.03, "sy": 0.97}, "head": {"r": -34},
            "leg_f": {"r": -8}, "leg_f_lower": {"r": 14}, "foot_f": {"r": 6}, "leg_b": {"r": -2},
            "leg_b_lower": {"r": 22}, "foot_b": {"r": 10},
            "arm_b": {"aw": -100}, "arm_b_lower": {"aw": -96}, "arm_f": {"aw": 30}, "arm_f_lower": {"aw": 84},
            "hand_f": {"aw": 150}, "_mic": False, "_free_legs": True, "cap": {"r": 26, "x": 0.06, "y": 0.26}}
    bounce = merge(flat, {"hip": {"y": -0.55, "r": 82}, "head": {"r": -42}, "leg_f_lower": {"r": 30},
                          "leg_b_lower": {"r": 40}, "cap": {"r": 34, "x": 0.08, "y": 0.3}})
    keys = [(0, res(z), E), (0.08, res(hit), E), (0.22, res(merge(hit, {"head": {"r": -22}})), E),
            (0.5, res(sag), E), (0.72, res(kneel), E), (0.92, res(tip), L), (1.06, res(flat), E),
            (1.2, res(bounce), E), (1.34, res(flat), E), (1.5, res(flat), L)]
    R.anim("lose", 1.5, keys, loop=False,
           slots={"eyes": [(0, "squint"), (0.72, "ko")], "mouth": [(0, "miss"), (0.72, "ko")],
                  "hand_b": [(0, "open")]})



# The girl.
# Front view, sitting on the speaker. Head parts share a 320x320 canvas, the neck at (160, 290).

GIRL_HEAD = (320, 320, (160, 290))
GIRL_IRIS = ("#E6C8FF", "#B44CFF", "#6A17C2")
GIRL_BROW = "#7A1E4E"
SPEAKER = ("#5A2AA8", "#35157A", "#1C0B46")

GIRL_SKINS = {
    "default": dict(hair=("#FFB8E6", "#FF5AB4", "#C0186E"), jacket=("#A8FFC0", "#2EE06A", "#139A47"),
                    rib=("#FFB8E6", "#FF3EA5", "#B3145F"), tee=("#FFFFFF", "#EDE6FF"),
                    shorts=("#8A5CF0", "#5A2AA8", "#35157A"), shoe=("#FFFFFF", "#E6E0F5", "#A89CC8"),
                    shoe_acc=("#FF8BD0", "#FF2F93", "#B3145F"), clip=("#FFF27A", "#FFD23F", "#F29A1F"),
                    sock="#FF3EA5", glow=("#E0FBFF", "#7FF3FF", "#3FDDFF"), patch="#FFD23F"),
    "sunset": dict(hair=("#FFD9A0", "#FF8A3D", "#C74A1A"), jacket=("#FF9AB0", "#FF3D5A", "#C0153A"),
                   rib=("#FFF27A", "#FFD23F", "#F29A1F"), tee=("#FFF4C2", "#FFE38A"),
                   shorts=("#C66BFF", "#8A2BE0", "#4E1296"), shoe=("#FFF8C2", "#FFD23F", "#F29A1F"),
                   shoe_acc=("#FF9AB0", "#FF3D5A", "#C0153A"), clip=("#FFFFFF", "#FFE3F3", "#FF7AD0"),
                   sock="#FF8A3D", glow=("#FFF4C2", "#FFD23F", "#FF8A3D"), patch="#B44CFF"),
    "cyber": dict(hair=("#B8F6FF", "#3FDDFF", "#0A86C2"), jacket=("#9A7AE8", "#5A3AB8", "#2E1470"),
                  rib=("#E0FBFF", "#3FDDFF", "#19CFF5"), tee=("#2A2244", "#1E1A30"),
                  shorts=("#4A4470", "#2E2A4A", "#17142A"), shoe=("#FFB8E6", "#FF3EA5", "#B3145F"),
                  shoe_acc=("#B8F6FF", "#3FDDFF", "#0A86C2"), clip=("#FFB8E6", "#FF3EA5", "#B3145F"),
                  sock="#3FDDFF", glow=("#FFE3F3", "#FF7AD0", "#FF3EA5"), patch="#3FDDFF"),
}


def hair_grad(sc, p):
    h = p["hair"]
    return sc.lin("hair", [(0, h[0]), (0.45, h[1]), (1, h[2])])


def girl_head(sc, p):
    sk = skin(sc, "skin", *SKIN)
    hair = hair_grad(sc, p)
    back = Shape([(160, 70), (236, 92), (266, 160), (262, 236), (238, 258, 1), (226, 210), (94, 210), (82, 258, 1),
                  (58, 236), (54, 160), (84, 92)])
    sc.add(back, hair, sil=True)
    for x, k in ((76, -1), (244, 1)):
        sc.add(ell(x, 204, 13, 17, 10 * k), sk, sil=True)
    face = Shape([(160, 106), (224, 116), (248, 168), (240, 226), (206, 264), (160, 278), (114, 264), (80, 226),
                  (72, 168), (96, 116)])
    sc.add(face, sk, sil=True)
    sc.add(minus(face, Poly(ellipse_pts(166, 176, 84, 94))), SKIN[2], opacity=0.22, evenodd=True)
    sc.add(ell(112, 236, 15, 9), BLUSH, opacity=0.38)
    sc.add(ell(208, 236, 15, 9), BLUSH, opacity=0.38)
    sc.stroke(Shape([(156, 224), (162, 228)], closed=False), SKIN[2], width=5)
    # side locks over the ears and the fringe, cut in points
    for k in (-1, 1):
        x = 160 + 92 * k
        sc.add(Shape([(x - 14 * k, 140), (x + 8 * k, 150), (x + 10 * k, 220), (x - 2 * k, 262, 1), (x - 16 * k, 224),
                      (x - 20 * k, 170)]), hair, line=OUTLINE)
    fringe = Shape([(70, 180, 1), (72, 128), (108, 88), (160, 74), (212, 88), (248, 128), (250, 180, 1),
                    (232, 144, 1), (220, 162, 1), (204, 134, 1), (184, 158, 1), (168, 130, 1), (150, 156, 1),
                    (134, 130, 1), (114, 160, 1), (100, 136, 1), (88, 166, 1)])
    sc.add(fringe, hair, line=OUTLINE)
    sc.stroke(Shape([(104, 104), (140, 88), (176, 86)], closed=False), WHITE, width=8, opacity=0.45)
    sc.add(circ(196, 92, 4), WHITE, opacity=0.6)


def girl_eyes(sc, kind):
    if kind in ("open", "left", "right", "up"):
        look = {"open": (0, 0.05), "left": (-0.32, 0.05), "right": (0.32, 0.05), "up": (0, -0.3)}[kind]
        for cx, t in ((124, 4), (196, -4)):
            eye(sc, cx, 196, 22, 27, GIRL_IRIS, look=look, lid=(-0.82, t), iris_r=0.72, pupil=0.4, lash=1.9)
            k = -1 if cx < 160 else 1
            sc.stroke(Shape([(cx + 14 * k, 176), (cx + 26 * k, 166)], closed=False), OUTLINE, width=5)
        brow_y = 158 if kind != "up" else 152
        sc.stroke(Shape([(108, brow_y + 4), (122, brow_y - 2), (138, brow_y + 2)], closed=False), GIRL_BROW, width=6)
        sc.stroke(Shape([(182, brow_y + 2), (198, brow_y - 2), (212, brow_y + 4)], closed=False), GIRL_BROW, width=6)
    elif kind == "blink":
        for cx in (124, 196):
            sc.stroke(Shape([(cx - 18, 198), (cx, 206), (cx + 18, 198)], closed=False), OUTLINE, width=7)
    elif kind == "happy":
        for cx in (124, 196):
            sc.stroke(Shape([(cx - 18, 204), (cx, 186), (cx + 18, 204)], closed=False), OUTLINE, width=8)
    elif kind == "wink":
        eye(sc, 124, 196, 22, 27, GIRL_IRIS, look=(0.2, 0.05), lid=(-0.82, 4), iris_r=0.72, pupil=0.4, lash=1.9)
        sc.stroke(Shape([(110, 176), (98, 166)], closed=False), OUTLINE, width=5)
        sc.stroke(Shape([(180, 196), (200, 204), (214, 192)], closed=False), OUTLINE, width=8)
        sc.add(Shape(star_pts(226, 168, 11, 5, 4, -90)), "#FFD23F", line=OUTLINE, lw=3)
    elif kind == "shut":
        squint(sc, 126, 198, 14, facing=1, width=8)
        squint(sc, 194, 198, 14, facing=-1, width=8)
        sc.stroke(Shape([(106, 160), (122, 164), (138, 158)], closed=False), GIRL_BROW, width=6)
        sc.stroke(Shape([(182, 158), (198, 164), (214, 160)], closed=False), GIRL_BROW, width=6)


def girl_mouth(sc, kind):
    if kind == "smile":
        sc.stroke(Shape([(140, 244), (160, 254), (180, 244)], closed=False), OUTLINE, width=6)
    elif kind == "cheer":
        open_mouth(sc, [(134, 240), (160, 238), (186, 240), (182, 258), (160, 272), (138, 258)], (160, 274, 20, 11),
                   246)
    elif kind == "oh":
        open_mouth(sc, [(148, 242), (160, 238), (172, 242), (176, 256), (160, 268), (144, 256)], (160, 270, 12, 8),
                   None)
    elif kind == "sad":
        sc.stroke(Shape([(140, 256), (150, 248), (160, 252), (170, 248), (180, 256)], closed=False), OUTLINE, width=6)


def girl_bun(sc, p, side):
    hair = hair_grad(sc, p)
    c = sc.w / 2
    sc.add(circ(c, c, 42), hair, sil=True)
    sc.stroke(Shape([(c - 28, c - 6), (c - 8, c - 22), (c + 18, c - 22)], closed=False), p["hair"][2], width=4)
    sc.stroke(Shape([(c - 22, c + 14), (c + 2, c - 2), (c + 26, c)], closed=False), p["hair"][2], width=4)
    sc.add(ell(c - 12, c - 18, 12, 6, -30), WHITE, opacity=0.5)
    k = -1 if side == "l" else 1
    sc.add(Shape(star_pts(c + 22 * k, c + 26, 22, 10, 5, -90 + 8 * k)), g3(sc, "clip", p["clip"]), line=OUTLINE,
           lw=5)
    sc.add(circ(c + 16 * k, c + 20, 4), WHITE, opacity=0.8)


GIRL_TORSO = (260, 220, (130, 190))


def girl_torso(sc, p):
    sk = skin(sc, "skin", *SKIN)
    sc.add(Shape([(112, 40, 1), (148, 40, 1), (146, 76, 1), (114, 76, 1)]), sk, sil=True)
    sc.add(Shape([(44, 168, 1), (216, 168, 1), (222, 204, 1), (38, 204, 1)]), g3(sc, "shorts", p["shorts"]), sil=True)
    jacket = Shape([(46, 182, 1), (40, 120), (42, 84), (62, 64), (104, 56), (156, 56), (198, 64), (218, 84),
                    (220, 120), (214, 182, 1)])
    sc.add(jacket, g3(sc, "jacket", p["jacket"]), sil=True)
    sc.add(minus(jacket, Poly(ellipse_pts(136, 108, 96, 100))), p["jacket"][2], opacity=0.45, evenodd=True)
    tee = Shape([(108, 60), (130, 84), (152, 60), (156, 120), (150, 178, 1), (110, 178, 1), (104, 120)])
    sc.add(tee, sc.lin("tee", [(0, p["tee"][0]), (1, p["tee"][1])]), line=OUTLINE)
    sc.add(Shape(star_pts(130, 128, 16, 7, 5, -90)), p["patch"], line=OUTLINE, lw=4)
    rib = g3(sc, "rib", p["rib"])
    sc.add(Shape([(96, 54), (130, 86), (164, 54), (172, 64), (130, 104), (88, 64)]), rib, line=OUTLINE)
    for k in (-1, 1):
        sc.add(Shape([(130 + 26 * k, 96), (130 + 34 * k, 98), (130 + 30 * k, 180, 1), (130 + 22 * k, 180, 1)]),
               "#FFF3FB", opacity=0.8)
    hem = Shape([(44, 164, 1), (216, 164, 1), (216, 190, 1), (44, 190, 1)])
    sc.add(hem, rib, line=OUTLINE)
    for x in range(58, 214, 14):
        sc.stroke(Shape([(x, 169), (x, 185)], closed=False), p["rib"][2], width=3, opacity=0.8)
    sc.add(Shape([(176, 110, 1), (204, 110, 1), (204, 130, 1), (176, 130, 1)]), p["patch"], line=OUTLINE, lw=4)
    gloss(sc, 66, 86, 14, 7, -40, 0.45)


def girl_sleeve_upper(sc, p):
    c = sc.w / 2
    sc.add(capsule(c, 32, c, 86, 30, 27), g3h(sc, "sleeve", p["jacket"]), sil=True)
    sc.stroke(Shape([(c - 14, 24), (c - 16, 70)], closed=False), WHITE, width=6, opacity=0.35)


def girl_sleeve_lower(sc, p):
    c = sc.w / 2
    sc.add(capsule(c, 26, c, 70, 25, 23), g3h(sc, "sleeve", p["jacket"]), sil=True)
    cuff = Shape([(c - 24, 66, 1), (c + 24, 66, 1), (c + 21, 90, 1), (c - 21, 90, 1)])
    sc.add(cuff, g3(sc, "rib", p["rib"]), line=OUTLINE)
    for dx in (-10, 0, 10):
        sc.stroke(Shape([(c + dx, 71), (c + dx, 85)], closed=False), p["rib"][2], width=3)


def girl_hand(sc, kind):
    sk = skin(sc, "hand", *SKIN)
    cx, cy = 60, 50
    if kind == "open":
        for a, l in ((-66, 22), (-26, 32), (-4, 35), (18, 32), (42, 25)):
            ang = math.radians(90 + a)
            bx, by = cx + 12 * math.cos(ang), cy + 6 + 12 * math.sin(ang)
            sc.add(capsule(bx, by, cx + (12 + l) * math.cos(ang), cy + 6 + (12 + l) * math.sin(ang), 8.5, 8), sk,
                   sil=True)
        sc.add(ell(cx, cy + 6, 24, 23), sk, sil=True)
        sc.stroke(Shape([(cx - 10, cy + 14), (cx, cy + 19), (cx + 10, cy + 14)], closed=False), SKIN[2], width=4)
    elif kind == "fist":
        sc.add(Shape([(cx - 24, cy - 18), (cx + 22, cy - 20), (cx + 27, cy + 8), (cx + 17, cy + 26),
                      (cx - 15, cy + 26), (cx - 27, cy + 6)]), sk, sil=True)
        for dy in (0, 12):
            sc.stroke(Shape([(cx - 16, cy + dy), (cx + 12, cy + dy + 2)], closed=False), SKIN[2], width=4)
    elif kind == "peace":
        for a in (-12, 12):
            ang = math.radians(90 + a)
            sc.add(capsule(cx + 8 * math.cos(ang), cy + 8 * math.sin(ang), cx + 58 * math.cos(ang),
                           cy + 58 * math.sin(ang), 8, 7.5), sk, sil=True)
        sc.add(Shape([(cx - 24, cy - 18), (cx + 22, cy - 20), (cx + 27, cy + 8), (cx + 17, cy + 24),
                      (cx - 15, cy + 24), (cx - 27, cy + 6)]), sk, sil=True)
        sc.stroke(Shape([(cx - 20, cy + 6), (cx - 4, cy + 10)], closed=False), SKIN[2], width=4)


def girl_thigh(sc, p):
    c = sc.w / 2
    sk = skin(sc, "skin", *SKIN)
    sc.add(ell(c, 66, 34, 28), sk, sil=True)
    shorts = Shape([(c - 42, 14, 1), (c + 42, 14, 1), (c + 44, 58), (c, 66), (c - 44, 58)])
    sc.add(shorts, g3(sc, "shorts", p["shorts"]), sil=True)
    sc.stroke(Shape([(c - 40, 54), (c, 62), (c + 40, 54)], closed=False), p["shorts"][0], width=4, opacity=0.7)
    sc.stroke(Shape([(c, 20), (c, 44)], closed=False), p["shorts"][2], width=3, opacity=0.7)
    gloss(sc, c - 14, 80, 9, 4, -10, 0.4)


def girl_shin(sc, p):
    c = sc.w / 2
    sk = skin(sc, "skin", *SKIN)
    sc.add(capsule(c, 24, c, 96, 23, 21), sk, sil=True)
    sock = Shape([(c - 23, 70, 1), (c + 23, 70, 1), (c + 22, 104, 1), (c - 22, 104, 1)])
    sc.add(sock, WHITE, line=OUTLINE)
    for y in (78, 90):
        sc.stroke(Shape([(c - 21, y), (c + 21, y)], closed=False), p["sock"], width=5)
    sc.stroke(Shape([(c - 12, 30), (c - 13, 60)], closed=False), WHITE, width=5, opacity=0.35)


def girl_shoe(sc, p):
    c = sc.w / 2
    body = Shape([(c - 30, 14), (c + 30, 14), (c + 44, 44), (c + 46, 70, 1), (c - 46, 70, 1), (c - 44, 44)])
    sc.add(body, g3(sc, "shoe", p["shoe"]), sil=True)
    sc.add(Shape([(c - 48, 62, 1), (c + 48, 62, 1), (c + 46, 82, 1), (c - 46, 82, 1)]),
           sc.lin("sole", [(0, p["shoe_acc"][0]), (1, p["shoe_acc"][2])]), sil=True)
    sc.add(ell(c, 56, 30, 12), g3(sc, "acc", p["shoe_acc"]), line=OUTLINE, lw=4)
    for y in (28, 40):
        sc.stroke(Shape([(c - 14, y), (c + 14, y + 2)], closed=False), OUTLINE, width=4)
    gloss(sc, c - 22, 34, 8, 5, -30, 0.7)


SPK_W, SPK_H = 440, 330
SPK_PIVOT = (220, 318)


def speaker(sc, p):
    for x in (110, 330):
        sc.add(Poly(rr_pts(x - 36, 296, 72, 24, 8)), "#120630", sil=True)
    sc.add(Poly(rr_pts(24, 24, 392, 282, 36)), sc.lin("spk", [(0, SPEAKER[0]), (0.5, SPEAKER[1]), (1, SPEAKER[2])]),
           sil=True)
    sc.add(Poly(rr_pts(44, 44, 352, 244, 24)), "#1C0B46", line="#8A5CF0", lw=4)
    for x, y in ((64, 64), (376, 64), (64, 268), (376, 268)):
        sc.add(circ(x, y, 9), "#C9C2DA", line=OUTLINE, lw=3)
    # a neon strip along the top edge in the cone's colour
    strip = Shape([(64, 31), (376, 31)], closed=False)
    sc.stroke(strip, p["glow"][2], width=14, opacity=0.3)
    sc.stroke(strip, p["glow"][1], width=6)
    sc.stroke(strip, p["glow"][0], width=2.5)
    sc.stroke(Shape([(34, 80), (34, 250)], closed=False), WHITE, width=6, opacity=0.18)


def rr_pts(x, y, w, h, r, k=6):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(k + 1):
            a = math.radians(a0 + 90 * i / k)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def cone(sc, p):
    c = sc.w / 2
    g = p["glow"]
    sc.add(circ(c, c, 102), "#1E1A30", sil=True)
    sc.add(circ(c, c, 86), sc.rad("cone", [(0, "#4A4470"), (0.7, "#2A2244"), (1, "#120630")], 0.45, 0.4, 0.6),
           line=OUTLINE, lw=4)
    for r, op in ((95, 1.0),):
        sc.stroke(Poly(ellipse_pts(c, c, r, r, 0, 72)), g[2], width=16, opacity=0.35)
        sc.stroke(Poly(ellipse_pts(c, c, r, r, 0, 72)), g[1], width=7, opacity=op)
        sc.stroke(Poly(ellipse_pts(c, c, r, r, 0, 72)), g[0], width=3)
    sc.stroke(Poly(ellipse_pts(c, c, 60, 60, 0, 60)), "#5E5680", width=4, opacity=0.7)
    sc.add(circ(c, c, 33), sc.rad("cap", [(0, g[0]), (0.5, g[1]), (1, g[2])], 0.4, 0.35, 0.7), line=OUTLINE, lw=4)
    gloss(sc, c - 10, c - 12, 10, 6, -30, 0.8)
    gloss(sc, c - 40, c - 52, 22, 8, -40, 0.25)


def cone_glow(sc, p):
    c = sc.w / 2
    g = p["glow"]
    sc.add(circ(c, c, c - 2), sc.rad("glow", [(0, g[1], 0.75), (0.45, g[2], 0.4), (1, g[2], 0)], 0.5, 0.5, 0.5))


def girl_parts():
    P = Parts("girl")
    att = {}

    def per_skin(key, stem, w, h, piv, draw, *extra):
        att[key] = {}
        for s, pal in GIRL_SKINS.items():
            name = stem if s == "default" else f"{stem}_{s}"
            att[key][s] = P.make(name, w, h, piv, draw, pal, *extra)

    hw, hh, hp = GIRL_HEAD
    per_skin("speaker", "speaker", SPK_W, SPK_H, SPK_PIVOT, speaker)
    per_skin("cone", "cone", 240, 240, (120, 120), cone)
    per_skin("glow", "cone_glow", 360, 360, (180, 180), cone_glow)
    per_skin("head", "head", hw, hh, hp, girl_head)
    per_skin("bun_l", "bun_l", 150, 150, (75, 75), girl_bun, "l")
    per_skin("bun_r", "bun_r", 150, 150, (75, 75), girl_bun, "r")
    per_skin("torso", "torso", *GIRL_TORSO, girl_torso)
    per_skin("arm_upper", "arm_upper", 100, 130, (50, 32), girl_sleeve_upper)
    per_skin("arm_lower", "arm_lower", 90, 110, (45, 26), girl_sleeve_lower)
    per_skin("thigh", "thigh", 120, 110, (60, 30), girl_thigh)
    per_skin("shin", "shin", 90, 124, (45, 24), girl_shin)
    per_skin("shoe", "shoe", 120, 100, (60, 22), girl_shoe)
    att["eyes"] = {k: P.make(f"eyes_{k}", hw, hh, hp, girl_eyes, k)
                   for k in ("open", "left", "right", "up", "blink", "happy", "wink", "shut")}
    att["mouth"] = {k: P.make(f"mouth_{k}", hw, hh, hp, girl_mouth, k) for k in ("smile", "cheer", "oh", "sad")}
    att["hand"] = {k: P.make(f"hand_{k}", 120, 130, (60, 20), girl_hand, k) for k in ("open", "fist", "peace")}
    return P, att



# The girl's rig.

EYE_LOCAL = {"l": (-0.18, 0.47), "r": (0.18, 0.47)}


def girl_rig(P, att):
    R = Rig(P)
    R.bone("root", "")
    R.bone("speaker", "root", 0, 0)
    R.bone("cone", "speaker", 0, 0.5)
    R.bone("hip", "root", 0, 1.47)
    R.bone("leg_l", "hip", -0.15, -0.05)
    R.bone("shin_l", "leg_l", 0, -0.16)
    R.bone("foot_l", "shin_l", 0, -0.31)
    R.bone("leg_r", "hip", 0.15, -0.05)
    R.bone("shin_r", "leg_r", 0, -0.16)
    R.bone("foot_r", "shin_r", 0, -0.31)
    R.bone("torso", "hip", 0, 0)
    R.bone("head", "torso", 0, 0.66)
    R.bone("bun_l", "head", -0.44, 1.08)
    R.bone("bun_r", "head", 0.44, 1.08)
    R.bone("arm_l", "torso", -0.38, 0.55)
    R.bone("arm_l_lower", "arm_l", 0, -0.27)
    R.bone("hand_l", "arm_l_lower", 0, -0.27)
    R.bone("arm_r", "torso", 0.38, 0.55)
    R.bone("arm_r_lower", "arm_r", 0, -0.27)
    R.bone("hand_r", "arm_r_lower", 0, -0.27)
    R.limbs = {"arm_l": ("arm_l", "arm_l_lower", "hand_l", 0.27, 0.27, -1),
               "arm_r": ("arm_r", "arm_r_lower", "hand_r", 0.27, 0.27, 1)}
    d = lambda k: att[k]["default"]
    R.slot("speaker", "speaker", {"speaker": d("speaker")}, "speaker")
    R.slot("cone_glow", "cone", {"glow": d("glow")}, "glow")
    R.slot("cone", "cone", {"cone": d("cone")}, "cone")
    R.slot("arm_l_upper", "arm_l", {"sleeve": d("arm_upper")}, "sleeve")
    R.slot("arm_r_upper", "arm_r", {"sleeve": d("arm_upper")}, "sleeve")
    R.slot("bun_l", "bun_l", {"bun": d("bun_l")}, "bun")
    R.slot("bun_r", "bun_r", {"bun": d("bun_r")}, "bun")
    R.slot("torso", "torso", {"jacket": d("torso")}, "jacket")
    for side in "lr":
        R.slot(f"thigh_{side}", f"leg_{side}", {"leg": d("thigh")}, "leg")
    for side in "lr":
        R.slot(f"shin_{side}", f"shin_{side}", {"leg": d("shin")}, "leg")
    for side in "lr":
        R.slot(f"shoe_{side}", f"foot_{side}", {"shoe": d("shoe")}, "shoe")
    R.slot("head", "head", {"head": d("head")}, "head")
    R.slot("eyes", "head", att["eyes"], "open")
    R.slot("mouth", "head", att["mouth"], "smile")
    for side in "lr":
        R.slot(f"arm_{side}_lower", f"arm_{side}_lower", {"sleeve": d("arm_lower")}, "sleeve")
        R.slot(f"hand_{side}", f"hand_{side}", att["hand"], "open")
    R.slots[1]["color"] = "FFFFFFB0"
    for s in R.slots:
        if s["name"].startswith("hand_"):
            s["attachment"] = "fist"

    skinned = {"speaker": ("speaker", "speaker"), "cone_glow": ("glow", "glow"), "cone": ("cone", "cone"),
               "arm_l_upper": ("arm_upper", "sleeve"), "arm_r_upper": ("arm_upper", "sleeve"),
               "bun_l": ("bun_l", "bun"), "bun_r": ("bun_r", "bun"), "torso": ("torso", "jacket"),
               "thigh_l": ("thigh", "leg"), "thigh_r": ("thigh", "leg"), "shin_l": ("shin", "leg"),
               "shin_r": ("shin", "leg"), "shoe_l": ("shoe", "shoe"), "shoe_r": ("shoe", "shoe"),
               "head": ("head", "head"), "arm_l_lower": ("arm_lower", "sleeve"),
               "arm_r_lower": ("arm_lower", "sleeve")}
    tints = {"sunset": {"speaker": "FFD8E8"}, "cyber": {"speaker": "B8C8FF"}}
    for s in GIRL_SKINS:
        entry = {}
        if s != "default":
            for slot, (key, an) in skinned.items():
                if att[key][s] != att[key]["default"]:
                    entry[slot] = {"attachments": {an: {"image": f"rigs/girl/{att[key][s]}.svg"}}}
        for slot, t in tints.get(s, {}).items():
            entry.setdefault(slot, {})["tint"] = t
        R.skins[s] = entry

    def resolve(want):
        pose = {k: {f: v for f, v in e.items() if f != "aw"} for k, e in want.items() if not k.startswith("_")}
        for b in R.bones:
            e = want.get(b["name"], {})
            if "aw" in e:
                R.set_world_angle(pose, b["name"], e["aw"])
        for side, tilt in want.get("_cover", {}).items():
            w, rot = R.world(pose)
            eye_ = apply(w["head"], EYE_LOCAL[side])
            phi = rot["head"] + 180 + tilt
            c, s_ = math.cos(math.radians(phi)), math.sin(math.radians(phi))
            m = (0, -0.17)
            R.reach(pose, f"arm_{side}", (eye_[0] - (m[0] * c - m[1] * s_), eye_[1] - (m[0] * s_ + m[1] * c)), phi)
        return pose

    rest = {"arm_l": {"aw": -16}, "arm_l_lower": {"aw": -6}, "hand_l": {"aw": -4},
            "arm_r": {"aw": 16}, "arm_r_lower": {"aw": 6}, "hand_r": {"aw": 4}}
    base = resolve(rest)
    for b in R.bones:
        b["rotation"] += base.get(b["name"], {}).get("r", 0)
    girl_animations(R, resolve)
    return R


def girl_animations(R, res):
    E, L = "ease", "linear"
    z = {}
    thump = {"cone": {"sx": 1.1, "sy": 1.1}}

    def glow(*ks):
        return {"cone_glow": [(t, c, E) for t, c in ks]}

    down = {"torso": {"sx": 1.06, "sy": 0.92}, "head": {"y": -0.05, "r": -2}, "bun_l": {"y": -0.04, "r": 8},
            "bun_r": {"y": -0.04, "r": -8}, "shin_l": {"r": 16}, "shin_r": {"r": -6}, "foot_l": {"r": -8},
            "arm_l": {"aw": -22}, "arm_r": {"aw": 22}, **thump}
    up = {"torso": {"sx": 0.98, "sy": 1.04}, "head": {"y": 0.02, "r": 2}, "bun_l": {"y": 0.04, "r": -5},
          "bun_r": {"y": 0.04, "r": 5}, "shin_l": {"r": -8}, "shin_r": {"r": 14}, "foot_r": {"r": 8},
          "arm_l": {"aw": -12}, "arm_r": {"aw": 12}, "cone": {"sx": 0.98, "sy": 0.98}}
    settle = {"torso": {"sy": 0.99, "sx": 1.01}, "bun_l": {"y": -0.01}, "bun_r": {"y": -0.01}, "shin_l": {"r": 4},
              "shin_r": {"r": 3}}
    R.anim("idle", 0.5, [(0, res(z), E), (0.07, res(down), E), (0.2, res(up), E), (0.34, res(settle), E),
                         (0.5, res(z), L)], loop=False,
           colors=glow((0, "FFFFFFB0"), (0.07, "FFFFFFFF"), (0.3, "FFFFFFB0")))

    lanes = {
        "left": dict(
            pose={"hip": {"x": -0.03}, "torso": {"r": 11}, "head": {"r": 8}, "arm_l": {"aw": -138},
                  "arm_l_lower": {"aw": -140}, "hand_l": {"aw": -146}, "arm_r": {"aw": 118},
                  "arm_r_lower": {"aw": -172}, "hand_r": {"aw": -168}, "shin_l": {"r": -24}, "foot_l": {"r": -10},
                  "bun_l": {"r": 10}, "bun_r": {"r": 10}},
            over={"torso": {"r": 14, "sx": 0.97, "sy": 1.04}, "head": {"r": 11}, "arm_l": {"aw": -130},
                  "arm_l_lower": {"aw": -130}, "arm_r_lower": {"aw": -162}, "shin_l": {"r": -30}, "bun_l": {"r": 16},
                  "bun_r": {"r": 16}},
            anti={"torso": {"r": 3, "sx": 1.05, "sy": 0.93}, "head": {"r": 0, "y": -0.03}, "arm_l": {"aw": -60},
                  "arm_l_lower": {"aw": -160}, "arm_r": {"aw": 80}, "arm_r_lower": {"aw": 160},
                  "shin_l": {"r": -6}, "bun_l": {"r": 0}, "bun_r": {"r": 0}},
            wave=("arm_l_lower", 14), hands=("open", "open"), eyes="left", mouth=("cheer", "oh")),
        "down": dict(
            pose={"hip": {"y": -0.03}, "torso": {"sx": 1.08, "sy": 0.9}, "head": {"y": -0.07},
                  "arm_l": {"aw": -74}, "arm_l_lower": {"aw": 8}, "hand_l": {"aw": 12},
                  "arm_r": {"aw": 74}, "arm_r_lower": {"aw": -8}, "hand_r": {"aw": -12},
                  "shin_l": {"sy": 0.8, "r": 6}, "shin_r": {"sy": 0.8, "r": -6}, "foot_l": {"sx": 1.08, "sy": 1.08},
                  "foot_r": {"sx": 1.08, "sy": 1.08}, "bun_l": {"y": -0.06, "r": 12}, "bun_r": {"y": -0.06, "r": -12},
                  **thump},
            over={"hip": {"y": -0.05}, "torso": {"sx": 1.11, "sy": 0.86}, "head": {"y": -0.1},
                  "arm_l": {"aw": -80}, "arm_l_lower": {"aw": 18}, "arm_r": {"aw": 80}, "arm_r_lower": {"aw": -18},
                  "bun_l": {"y": -0.08, "r": 16}, "bun_r": {"y": -0.08, "r": -16}},
            anti={"hip": {"y": 0.03}, "torso": {"sx": 0.96, "sy": 1.05}, "head": {"y": 0.03},
                  "arm_l": {"aw": -80}, "arm_l_lower": {"aw": -150}, "arm_r": {"aw": 80},
                  "arm_r_lower": {"aw": 150}, "shin_l": {"sy": 1, "r": -8}, "shin_r": {"sy": 1, "r": 8},
                  "bun_l": {"y": 0.03, "r": -6}, "bun_r": {"y": 0.03, "r": 6}, "cone": {"sx": 1, "sy": 1}},
            wave=("torso", 0), hands=("fist", "fist"), eyes="happy", mouth=("cheer", "cheer")),
        "up": dict(
            pose={"hip": {"y": 0.03}, "torso": {"sx": 0.95, "sy": 1.07}, "head": {"y": 0.03},
                  "arm_l": {"aw": -154}, "arm_l_lower": {"aw": -164}, "hand_l": {"aw": -166},
                  "arm_r": {"aw": 154}, "arm_r_lower": {"aw": 164}, "hand_r": {"aw": 166},
                  "shin_l": {"r": -16}, "shin_r": {"r": 16}, "bun_l": {"y": 0.05}, "bun_r": {"y": 0.05}},
            over={"hip": {"y": 0.07}, "torso": {"sx": 0.92, "sy": 1.1}, "head": {"y": 0.05},
                  "arm_l": {"aw": -162}, "arm_l_lower": {"aw": -172}, "arm_r": {"aw": 162}, "arm_r_lower": {"aw": 172},
                  "bun_l": {"y": 0.08}, "bun_r": {"y": 0.08}},
            anti={"hip": {"y": -0.03}, "torso": {"sx": 1.06, "sy": 0.92}, "head": {"y": -0.04},
                  "arm_l": {"aw": -90}, "arm_l_lower": {"aw": -170}, "arm_r": {"aw": 90}, "arm_r_lower": {"aw": 170},
                  "shin_l": {"r": 4}, "shin_r": {"r": -4}, "bun_l": {"y": -0.04}, "bun_r": {"y": -0.04}},
            wave=("arm_l_lower", 8), hands=("open", "open"), eyes="up", mouth=("oh", "cheer")),
        "right": dict(
            pose={"hip": {"x": 0.03}, "torso": {"r": -11}, "head": {"r": -9}, "arm_r": {"aw": 126},
                  "arm_r_lower": {"aw": 146}, "hand_r": {"aw": 150}, "arm_l": {"aw": -52}, "arm_l_lower": {"aw": 44},
                  "hand_l": {"aw": 40}, "shin_r": {"r": 24}, "foot_r": {"r": 10}, "bun_l": {"r": -10},
                  "bun_r": {"r": -10}},
            over={"torso": {"r": -14, "sx": 0.97, "sy": 1.04}, "head": {"r": -12}, "arm_r": {"aw": 118},
                  "arm_r_lower": {"aw": 136}, "shin_r": {"r": 30}, "bun_l": {"r": -16}, "bun_r": {"r": -16}},
            anti={"torso": {"r": -3, "sx": 1.05, "sy": 0.93}, "head": {"r": 0, "y": -0.03}, "arm_r": {"aw": 60},
                  "arm_r_lower": {"aw": 170}, "shin_r": {"r": 6}, "bun_l": {"r": 0}, "bun_r": {"r": 0}},
            wave=("arm_r_lower", -10), hands=("fist", "peace"), eyes="wink", mouth=("cheer", "smile")),
    }
    for lane, L_ in lanes.items():
        P_, O, A = L_["pose"], merge(L_["pose"], L_["over"]), merge(L_["pose"], L_["anti"])
        bone, amp = L_["wave"]

        def wob(k):
            w = merge(P_)
            if amp:
                w[bone] = {"aw": P_[bone]["aw"] + amp * k}
            t = w.setdefault("torso", {})
            t["sy"] = P_.get("torso", {}).get("sy", 1) + 0.015 * k
            h = w.setdefault("head", {})
            h["y"] = P_.get("head", {}).get("y", 0) + 0.012 * k
            return w
        keys = [(0, res(A), L), (0.045, res(O), E), (0.1, res(P_), E), (0.24, res(wob(1)), E),
                (0.38, res(wob(-1)), E), (0.5, res(wob(0.6)), E), (0.6, res(A), L)]
        hl, hr = L_["hands"]
        m0, m1 = L_["mouth"]
        slots = {"eyes": [(0, L_["eyes"])], "mouth": [(0, m0), (0.32, m1), (0.46, m0)],
                 "hand_l": [(0, hl)], "hand_r": [(0, hr)]}
        R.anim(f"cheer_{lane}", 0.6, keys, loop=True, slots=slots,
               colors=glow((0, "FFFFFFC0"), (0.05, "FFFFFFFF"), (0.3, "FFFFFFB0"), (0.6, "FFFFFFC0")))

    # win: bouncing on the speaker, arms waving in turn
    sq = {"hip": {"y": -0.04}, "torso": {"sx": 1.07, "sy": 0.92}, "head": {"y": -0.04},
          "arm_l": {"aw": -110}, "arm_l_lower": {"aw": -150}, "arm_r": {"aw": 110}, "arm_r_lower": {"aw": 150},
          "bun_l": {"y": -0.05, "r": 10}, "bun_r": {"y": -0.05, "r": -10}, "shin_l": {"r": 14}, "shin_r": {"r": -14},
          **thump}

    def hop(side):
        k = 1 if side == "l" else -1
        return {"hip": {"y": 0.14}, "torso": {"sx": 0.95, "sy": 1.07, "r": 6 * k}, "head": {"y": 0.03, "r": 5 * k},
                "arm_l": {"aw": -165 if k > 0 else -125}, "arm_l_lower": {"aw": -175 if k > 0 else -110},
                "arm_r": {"aw": 125 if k > 0 else 165}, "arm_r_lower": {"aw": 110 if k > 0 else 175},
                "bun_l": {"y": 0.06, "r": -6}, "bun_r": {"y": 0.06, "r": 6}, "shin_l": {"r": -22}, "shin_r": {"r": 22},
                "foot_l": {"r": -10}, "foot_r": {"r": 10}, "cone": {"sx": 0.98, "sy": 0.98}}
    keys = []
    for k, side in enumerate("lr"):
        t0 = k * 0.6
        top = merge(hop(side), {"hip": {"y": 0.18}})
        keys += [(t0, res(sq), E), (t0 + 0.14, res(hop(side)), E), (t0 + 0.28, res(top), E),
                 (t0 + 0.44, res(merge(sq, {"torso": {"sx": 1.03, "sy": 0.96}})), E)]
    keys.append((1.2, res(sq), L))
    R.anim("win", 1.2, keys, loop=True,
           slots={"eyes": [(0, "happy")], "mouth": [(0, "cheer")], "hand_l": [(0, "open")], "hand_r": [(0, "open")]},
           colors=glow((0, "FFFFFFFF"), (0.3, "FFFFFFA0"), (0.6, "FFFFFFFF"), (0.9, "FFFFFFA0"), (1.2, "FFFFFFFF")))

    # lose: a start, a slump, and both hands over her eyes, sobbing
    start = {"torso": {"sx": 0.96, "sy": 1.05}, "head": {"y": 0.03}, "arm_l": {"aw": -50}, "arm_l_lower": {"aw": -80},
             "arm_r": {"aw": 50}, "arm_r_lower": {"aw": 80}, "bun_l": {"y": 0.04}, "bun_r": {"y": 0.04}}
    slump = {"hip": {"y": -0.04}, "torso": {"sx": 1.05, "sy": 0.9}, "head": {"y": -0.06, "r": 0},
             "bun_l": {"y": -0.05, "r": 14}, "bun_r": {"y": -0.05, "r": -14}, "shin_l": {"r": 6}, "shin_r": {"r": -6},
             "_cover": {"l": 12, "r": -12}}
    over = merge(slump, {"head": {"y": -0.09}, "torso": {"sy": 0.87, "sx": 1.07}})
    sob_a = merge(slump, {"head": {"y": -0.05, "r": 3}, "torso": {"sy": 0.92}})
    sob_b = merge(slump, {"head": {"y": -0.07, "r": -3}, "torso": {"sy": 0.89}})
    keys = [(0, res(z), E), (0.1, res(start), E), (0.36, res(over), E), (0.5, res(slump), E), (0.68, res(sob_a), E),
            (0.84, res(sob_b), E), (1.0, res(sob_a), E), (1.2, res(slump), L)]
    R.anim("lose", 1.2, keys, loop=False,
           slots={"eyes": [(0, "open"), (0.1, "shut")], "mouth": [(0, "oh"), (0.3, "sad")], "hand_l": [(0, "open")],
                  "hand_r": [(0, "open")]},
           colors=glow((0, "FFFFFFB0"), (0.5, "FFFFFF40"), (1.2, "FFFFFF30")))


# Pictures composed from the parts (shop pictures, review sheets).

def curve(c, t):
    if c == "stepped":
        return 0.0 if t < 1 else 1.0
    if c == "ease":
        return t * t * (3 - 2 * t)
    return t


def sample(keys, t, fields, none):
    """The rig runtime's sampling: hold before the first key and after the last, blend in between."""
    if not keys:
        return none
    i = -1
    for j, k in enumerate(keys):
        if k["time"] <= t:
            i = j
    if i < 0 or i + 1 >= len(keys) or keys[i + 1]["time"] <= keys[i]["time"]:
        k = keys[max(i, 0)]
        return tuple(k.get(f, d) for f, d in zip(fields, none))
    a, b = keys[i], keys[i + 1]
    f = curve(a.get("curve", "linear"), (t - a["time"]) / (b["time"] - a["time"]))
    return tuple(a.get(x, d) + (b.get(x, d) - a.get(x, d)) * f for x, d in zip(fields, none))


def hexmul(col, tint):
    c = [int(col[i:i + 2], 16) for i in (0, 2, 4)]
    k = [int(tint[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(a * b / 255):02X}" for a, b in zip(c, k))


def pose_at(R, anim, t):
    """Bone offsets, attachments and colours of an animation at time t, read back from its JSON."""
    a = R.anims[anim] if anim else {"bones": {}, "slots": {}}
    pose = {}
    for bone, tr in a["bones"].items():
        e = {}
        if "position" in tr:
            e["x"], e["y"] = sample(tr["position"], t, ("x", "y"), (0, 0))
        if "rotation" in tr:
            e["r"], = sample(tr["rotation"], t, ("value",), (0,))
        if "scale" in tr:
            e["sx"], e["sy"] = sample(tr["scale"], t, ("x", "y"), (1, 1))
        pose[bone] = e
    shown, colour = {}, {}
    for s in R.slots:
        shown[s["name"]] = s["attachment"]
        colour[s["name"]] = "FFFFFF"
    for s, tr in a.get("slots", {}).items():
        for k in tr.get("attachment", []):
            if k["time"] <= t:
                shown[s] = k["name"]
        if "color" in tr:
            ks = tr["color"]
            i = max([j for j, k in enumerate(ks) if k["time"] <= t] or [0])
            colour[s] = ks[i]["color"][:6]
    return pose, shown, colour


def compose(R, pose, shown, colour, skin_name, scale, origin, prefix="p", coarse=False):
    """An SVG of the rig in a pose, built only from nanosvg-safe pieces: each part's shapes inside a
    group with one matrix, its gradient ids made unique, and tints multiplied into its colours."""
    world, _ = R.world(pose)
    skin_ = R.skins.get(skin_name, {})
    defs, body = [], []
    for i, s in enumerate(R.slots):
        an = shown.get(s["name"], "")
        if not an:
            continue
        att = dict(s["attachments"][an])
        over = skin_.get(s["name"], {})
        if an in over.get("attachments", {}):
            att.update(over["attachments"][an])
        tint = hexmul(colour.get(s["name"], "FFFFFF"), over.get("tint", "FFFFFF"))
        stem = os.path.splitext(os.path.basename(att["image"]))[0]
        text = R.parts.text[stem]
        pw, ph, px, py = R.parts.info[stem]
        pid = f"{prefix}{i}_"
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="{pid}{m.group(1)}"', text)
        text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{pid}{m.group(1)})', text)
        if coarse:
            # whole pixels of the part are a fraction of a pixel in the picture: keeps it under 60 KB
            whole = lambda m: 'd="' + re.sub(r"\d+\.\d", lambda q: str(round(float(q.group(0)))), m.group(1)) + '"'
            text = re.sub(r'd="([^"]*)"', whole, text)
        if tint != "FFFFFF":
            text = re.sub(r'#([0-9A-Fa-f]{6})', lambda m: "#" + hexmul(m.group(1).upper(), tint), text)
        dm = re.search(r"<defs>\n(.*?)\n</defs>\n", text, re.S)
        if dm:
            defs.append(dm.group(1))
        inner = text.split("</defs>\n")[-1] if dm else text.split(">\n", 2)[-1]
        inner = inner[inner.index("<", 0):].rsplit("</svg>", 1)[0]
        if not dm:
            inner = inner.split("\n", 1)[1] if inner.startswith("<svg") else inner
        att_m = (1 / PX, 0, 0, -1 / PX, -px / PX, py / PX)
        canvas = (scale, 0, 0, -scale, origin[0], origin[1])
        m = mul(canvas, mul(world[s["bone"]], att_m))
        body.append(f'<g transform="matrix({" ".join(f"{v:.4f}" for v in m)})">\n{inner.strip()}\n</g>')
    return defs, body


def svg_doc(w, h, defs, body, bg=None):
    head = (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
    d = "<defs>\n" + "\n".join(defs) + "\n</defs>\n" if defs else ""
    b = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="{bg}"/>'] if bg else []
    return head + d + "\n".join(b + body) + "\n</svg>\n"


def shop_picture(R, skin_name, path, height_units):
    w, h = 512, 640
    scale = (h - 52) / (height_units + 0.25)
    pose, shown, colour = pose_at(R, None, 0)
    defs, body = compose(R, pose, shown, colour, skin_name, scale, (w / 2, h - 36), coarse=True)
    with open(path, "w") as f:
        f.write(svg_doc(w, h, defs, body))


def sheet(R, items, path, cell=(360, 560), scale=170, origin=(180, 520), cols=6, bg="#26105C"):
    """items: (animation, time, skin) per cell."""
    rows = (len(items) + cols - 1) // cols
    W, H = cell[0] * cols, cell[1] * rows
    defs, body = [], []
    for k, (anim, t, sk) in enumerate(items):
        cx, cy = (k % cols) * cell[0], (k // cols) * cell[1]
        pose, shown, colour = pose_at(R, anim, t)
        d, b = compose(R, pose, shown, colour, sk, scale, (cx + origin[0], cy + origin[1]), prefix=f"c{k}_")
        defs += d
        body.append(f'<rect x="{cx + 4}" y="{cy + origin[1]}" width="{cell[0] - 8}" height="3" fill="#7A52D6"/>')
        body += b
    with open(path, "w") as f:
        f.write(svg_doc(W, H, defs, body, bg))



BOY_NOTES = {
    "idle": "one bop on the beat: squash, stretch, settle; not looping, the game replays it on beats",
    "sing_left": "leans towards the opponent and points at them",
    "sing_down": "crouches low and points at the floor, eyes down",
    "sing_up": "stretches up on his toes and points at the sky, eyes up",
    "sing_right": "leans back to the right, holding the microphone out to the crowd, fist up",
    "miss_left": "the point wilts; a flinch, gritted teeth, grey-blue tint",
    "miss_down": "the crouch sags; a flinch, gritted teeth, grey-blue tint",
    "miss_up": "the reach crumples; a flinch, gritted teeth, grey-blue tint",
    "miss_right": "the microphone drops; a flinch, gritted teeth, grey-blue tint",
    "win": "two hops with both arms up and a grin",
    "lose": "a hit, the knees give way, he topples forward flat on the floor and stays there (last frame held)",
}
GIRL_NOTES = {
    "idle": "one bop: head and shoulders dip, buns bounce, legs swing, the cone thumps and glows",
    "cheer_left": "leans left, both hands waving to the left, eyes left",
    "cheer_down": "squashes down pumping both fists at her sides, happy eyes",
    "cheer_up": "both arms up in a V, stretched tall",
    "cheer_right": "leans right with a peace sign up, a wink, the other hand on her hip",
    "win": "bounces on the speaker, waving one arm and then the other",
    "lose": "starts, slumps and covers her eyes with both hands, sobbing (last frame held); the cone dims",
}


def readme(R, path, title, intro, notes, skins_text):
    lines = [f"# {title}", "", intro, "",
             "Written by `tools/art/characters.py` (run `python3 tools/art/characters.py`); change the generator, "
             "not the files. Lengths are rig units (world units at scale 1, y up), angles degrees.", "",
             "## Bones", "", "| Bone | Parent | Setup position |", "|---|---|---|"]
    for b in R.bones:
        lines.append(f"| `{b['name']}` | {('`' + b['parent'] + '`') if b['parent'] else '-'} | "
                     f"({b['x']:.2f}, {b['y']:.2f}) |")
    lines += ["", "## Slots and parts (draw order, back to front)", "", "| Slot | Bone | Pictures |", "|---|---|---|"]
    for s in R.slots:
        pics = ", ".join(f"`{k}`" + (" (setup)" if k == s["attachment"] else "") for k in s["attachments"])
        files = ", ".join(sorted({os.path.basename(a['image']) for a in s["attachments"].values()}))
        lines.append(f"| `{s['name']}` | `{s['bone']}` | {pics}: {files} |")
    lines += ["", "## Animations", "", "| Name | Seconds | Loops | What it shows |", "|---|---|---|---|"]
    for name, a in R.anims.items():
        lines.append(f"| `{name}` | {a['duration']:g} | {'yes' if a['loop'] else 'no'} | {notes[name]} |")
    lines += ["", "Looping animations end exactly where they start. Sing and cheer poses are struck by 0.1 s "
              "(anticipation at 0, overshoot at 0.045, pose at 0.1) and then wobble.", "",
              "## Skins", "", skins_text, "",
              "Each skin has a 512x640 shop picture, `shop_<skin>.svg`, composed from the parts in the setup pose.",
              ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


SHEET = {"boy": 165, "girl": 140}


def main():
    args = sys.argv[1:]
    preview = args[args.index("--preview") + 1] if "--preview" in args else None
    P, att = boy_parts()
    boy = boy_rig(P, att)
    boy.save(os.path.join(P.dir, "boy.rig.json"))
    for s in BOY_SKINS:
        shop_picture(boy, s, os.path.join(P.dir, f"shop_{s}.svg"), 2.95)
    readme(boy, os.path.join(P.dir, "README.md"), "The player (boy)",
           "The player's stage character: a cut-out rig facing -x (towards the opponent), origin between his "
           "feet on the floor, about 2.95 units tall and 1.3 wide in the setup pose. He holds a microphone in "
           "his front hand; the head parts are the health bar portrait's (`assets/art/player/icon.svg`).",
           BOY_NOTES,
           "| Skin | Look | How |\n|---|---|---|\n"
           "| `default` | cyan cap, red jacket, blue jeans, white sneakers | the slots' own pictures |\n"
           "| `neon` | pink cap, electric cyan jacket with pink trim, black jeans, pink sneakers, pink microphone | "
           "`*_neon.svg` overrides, microphone tint |\n"
           "| `astro` | white cap with an orange brim and a planet badge, white space jacket, grey trousers, "
           "orange boots | `*_astro.svg` overrides |\n"
           "| `royal` | gold cap with a crown, royal purple jacket with gold trim, gold sneakers, gold microphone | "
           "`*_royal.svg` overrides, microphone tint |")
    rigs = [("boy", boy)]
    if "girl_parts" in globals():
        G, gatt = girl_parts()
        girl = girl_rig(G, gatt)
        girl.save(os.path.join(G.dir, "girl.rig.json"))
        for s in GIRL_SKINS:
            shop_picture(girl, s, os.path.join(G.dir, f"shop_{s}.svg"), 3.45)
        readme(girl, os.path.join(G.dir, "README.md"), "The girl on the speaker",
               "The background character: she sits on a big speaker and cheers the player on. Front view; the "
               "rig's origin is the bottom centre of the speaker (placed at (0, -1.35), drawn at scale 0.78). "
               "Speaker and girl together are about 3.5 units tall and 2.1 wide. Twin buns with star clips, a "
               "bomber jacket, shorts and sneakers; the speaker's cone glows and thumps on the beat "
               "(`cone` bone scale, `cone_glow` colour alpha).",
               GIRL_NOTES,
               "| Skin | Look | How |\n|---|---|---|\n"
               "| `default` | pink hair, mint bomber with pink ribbing, cyan cone | the slots' own pictures |\n"
               "| `sunset` | orange hair, coral bomber with yellow ribbing, gold cone | `*_sunset.svg` overrides, "
               "speaker tint |\n"
               "| `cyber` | cyan hair, violet bomber with neon cyan ribbing, pink cone | `*_cyber.svg` overrides, "
               "speaker tint |")
        rigs.append(("girl", girl))
    if preview:
        os.makedirs(preview, exist_ok=True)
        for name, R in rigs:
            for anim, a in R.anims.items():
                n_ = 8
                items = [(anim, a["duration"] * i / (n_ - 1), "default") for i in range(n_)]
                sheet(R, items, os.path.join(preview, f"{name}_{anim}.svg"), cols=8, scale=SHEET[name])
            keys = [(an, 0.1 if an.startswith(("sing", "cheer")) else 0.2, "default") for an in R.anims]
            sheet(R, keys, os.path.join(preview, f"{name}_poses.svg"), cols=7, scale=SHEET[name])
            skins = [(None, 0, s) for s in R.skins]
            sheet(R, skins, os.path.join(preview, f"{name}_skins.svg"), cols=4, scale=SHEET[name])


if __name__ == "__main__":
    main()
