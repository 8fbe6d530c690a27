"""Flicker: a mint neon ghost from the haunted funfair, with a candle flame for a quiff."""
import math
from cast import *

GHOST = ("#F4FFF8", "#A8FFD6", "#3FD8A4", "#139A6A")
FLAME = ("#FFF4C2", "#FF7AD0", "#B44CFF")
PINK = ("#FF8BD0", "#FF3EA5", "#B3145F")
EYE = "#2B0B4A"


def _ghost(sc):
    return sc.rad("ghost", [(0, GHOST[0]), (0.55, GHOST[1]), (1, GHOST[2])], 0.6, 0.3, 0.8)


def _flame(sc, cx, by, h, small=False):
    """A flame rising from the crown, its tip curling back (the ghost moves toward the right)."""
    s = h / 70
    P = lambda pts: [(cx + x * s, by + y * s) + tuple(p) for x, y, *p in pts]
    outer = Shape(P([(-26, 0), (-30, -22), (-22, -44), (-34, -66, 1), (-8, -54), (0, -74, 1), (12, -46),
                     (26, -56, 1), (28, -28), (22, 0)]))
    sc.add(outer, sc.lin("flame", [(0, FLAME[1]), (1, FLAME[2])], 0, 1, 0, 0), sil=True)
    core = Shape(P([(-14, -2), (-16, -22), (-4, -44, 1), (8, -24), (10, -2)]))
    sc.add(core, FLAME[0])


def _spiral(sc, cx, cy, r, turns=2.2):
    pts = []
    k = 40
    for i in range(k + 1):
        t = i / k
        a = t * turns * 2 * math.pi
        rr = r * (0.15 + 0.85 * t)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    sc.stroke(Poly(pts, closed=False), EYE, width=5)


TAIL = [(236, 210), (238, 300), (214, 380), (176, 440), (196, 478, 1), (150, 458), (112, 400), (82, 320),
        (64, 250), (56, 200)]


def head(sc, hurt, full=False, mouth=None, flame=True):
    """mouth: None for the grin, "open" for a singing "oo"; flame False leaves the quiff off (rig parts)."""
    g = _ghost(sc)
    sc.add(circ(134, 130, 128), sc.rad("halo", [(0, GHOST[1], 0.35), (0.6, GHOST[1], 0.12), (0.96, GHOST[1], 0)]),
           back=True)
    dy = 18 if hurt else 8
    sc.push(f"translate(0 {dy})")
    if full:
        body = Shape([(52, 200), (56, 140), (74, 84), (116, 50), (160, 46), (204, 66), (226, 110),
                      (230, 160)] + TAIL)
    else:
        body = Shape([(44, 262, 1), (52, 200), (56, 140), (74, 84), (116, 50), (160, 46), (204, 66), (226, 110),
                      (230, 160), (236, 210), (240, 262, 1)])
    sc.add(body, g, sil=True)
    sc.add(minus(body, Poly(ellipse_pts(160, 140, 80, 120))), GHOST[2], opacity=0.45, evenodd=True)
    rim = Poly([(140 + (x - 140) * 0.93, 150 + (y - 150) * 0.95) for x, y in body.poly(4)], closed=not full)
    if not full:
        rim = Poly([p for p in rim.pts if p[1] < 240], closed=False)
    sc.stroke(rim, WHITE, width=3, opacity=0.55)
    if hurt:
        sc.add(scallop(92, 30, 14, 10, 5, 5), "#C9C2DA", line=OUTLINE, lw=4)
        sc.add(scallop(78, 12, 9, 7, 4, 4), "#C9C2DA", line=OUTLINE, lw=3.5)
        _flame(sc, 122, 56, 26)
    elif flame:
        _flame(sc, 124, 62, 62)
    gloss(sc, 96, 78, 16, 8, -40, 0.7)
    sc.add(circ(80, 100, 4), WHITE, opacity=0.7)
    sc.add(ell(118, 150, 14, 8), PINK[1], opacity=0.4)
    sc.add(ell(210, 144, 9, 7), PINK[1], opacity=0.4)
    if hurt:
        _spiral(sc, 134, 116, 17)
        _spiral(sc, 186, 112, 14)
        m = Shape([(146, 148), (158, 142), (172, 148), (186, 142), (200, 148), (196, 162), (172, 168), (150, 162)])
        sc.add(m, "#1A4A3A", line=OUTLINE)
        sc.add(Shape([(176, 160), (192, 158), (192, 178), (184, 186), (176, 178)]), "#FF6F91", line=OUTLINE, lw=4)
        sweat(sc, 230, 70, 10, 20)
    else:
        for cx, cy, rx, ry in ((134, 112, 17, 24), (186, 108, 14, 22)):
            e = ell(cx, cy, rx, ry)
            sc.add(e, EYE)
            sc.add(ell(cx - rx * 0.3, cy - ry * 0.35, rx * 0.42, ry * 0.34), WHITE)
            sc.add(circ(cx + rx * 0.35, cy + ry * 0.4, rx * 0.18), WHITE, opacity=0.9)
            sc.add(clip(e, Poly(ellipse_pts(cx, cy + ry, rx * 1.1, ry * 0.5))), "#3FDDFF", opacity=0.45)
        if mouth == "open":
            m = Shape([(150, 140), (176, 138), (202, 136), (204, 160), (180, 184), (156, 172)])
            sc.add(m, "#1A4A3A", line=OUTLINE)
            sc.add(clip(m, Poly(ellipse_pts(182, 186, 20, 13))), "#FF6F91")
        else:
            m = Shape([(146, 140, 1), (176, 146), (206, 136, 1), (198, 160), (176, 170), (156, 162)])
            sc.add(m, "#1A4A3A", line=OUTLINE)
            sc.add(clip(m, Poly(ellipse_pts(180, 172, 18, 12))), "#FF6F91")
    sc.pop()


def bust(sc, hurt):
    dy = 18 if hurt else 8
    g = _ghost(sc)
    sc.push(f"translate(0 {dy})")
    # stubby arms: one waving, one sagging when hurt
    if hurt:
        sc.add(Shape([(40, 220), (14, 246), (26, 262), (62, 240)]), g, sil=True)
        sc.add(Shape([(226, 200), (250, 236), (236, 250), (214, 228)]), g, sil=True)
    else:
        sc.add(Shape([(48, 210), (18, 220), (14, 240), (58, 238)]), g, sil=True)
        sc.add(Shape([(222, 180), (244, 146), (256, 150), (250, 186), (232, 206)]), g, sil=True)
    sc.pop()


def bowtie(sc, cx, cy, s=1.0):
    bow = grad3(sc, "pink", *PINK)
    sc.add(Shape([(cx, cy), (cx - 24 * s, cy - 14 * s), (cx - 26 * s, cy + 14 * s)], tension=0.6), bow, line=OUTLINE, lw=4)
    sc.add(Shape([(cx, cy), (cx + 20 * s, cy - 13 * s), (cx + 22 * s, cy + 13 * s)], tension=0.6), bow, line=OUTLINE, lw=4)
    sc.add(circ(cx, cy, 7 * s), PINK[0], line=OUTLINE, lw=4)


def front(sc, hurt):
    sc.push(f"translate(0 {18 if hurt else 8})")
    bowtie(sc, 168, 204)
    sc.pop()


def body(sc):
    g = _ghost(sc)
    # a circle, so the bounding-box radius meets its edge in every renderer
    sc.add(circ(300, 440, 300), sc.rad("halo", [(0, GHOST[1], 0.35), (0.6, GHOST[1], 0.12), (0.96, GHOST[1], 0)]),
           back=True)
    # arms: the back one waves, the front one holds a neon mic
    sc.add(Shape([(180, 470), (116, 440), (96, 400), (120, 392), (190, 430)]), g, sil=True)
    sc.push("translate(68 14) scale(1.72)")
    head(sc, False, full=True)
    sc.pop()
    bowtie(sc, 352, 394, 1.6)
    sc.add(Shape([(404, 500, 1), (440, 456, 1), (452, 466, 1), (414, 512, 1)]), "#3A3352", sil=True)
    sc.add(circ(452, 452, 22), sc.lin("flame", [(0, FLAME[1]), (1, FLAME[2])]), sil=True)
    gloss(sc, 446, 444, 7, 5, -30, 0.7)
    sc.add(Shape([(410, 460), (450, 480), (460, 520), (420, 530), (400, 500)]), g, sil=True)

# Recolours for the extra boss slots (main: the ghost, accent: the flame; the bow tie follows where noted).
VARIANTS = {
    "Blue Moon": dict(GHOST=("#F0FCFF", "#A8EEFF", "#3FB8E8", "#1A70A8"), FLAME=("#FFF4C2", "#FFD23F", "#FF7A3D")),
    "Pumpkin": dict(GHOST=("#FFF6E6", "#FFC98A", "#F08A3D", "#B0561A"), FLAME=("#F0FFE0", "#8CFFA8", "#2EA04A"),
                    PINK=("#C8A8FF", "#8B3DFF", "#4A1A9A")),
    "Bubblegum": dict(GHOST=("#FFF2FA", "#FFB8E2", "#F070C0", "#B03A8A"), FLAME=("#E0FBFF", "#7FF3FF", "#19A8E0"),
                      PINK=("#FFF6A8", "#FFD23F", "#D9861E")),
    "Grape": dict(GHOST=("#F6F0FF", "#D6BCFF", "#A070F0", "#6A3AC0"), FLAME=("#FFFBD0", "#C8FF5A", "#5AC02A")),
}
